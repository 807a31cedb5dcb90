/*
 * Turns the summary of an audio file's metadata into a flat list of heading and value rows.
 * ShowDocument() rebuilds the whole list on each call, and every value row keeps its summary key
 * in a role that is not displayed, by which ValueOf() finds it again.
 */
#include "gui/backstage/TInfoMetaDataView.h"

#include "gui/backstage/InfoMetaDataSummary.h"
#include "model/document/TWave.h"

#include <QHeaderView>

namespace {

constexpr int kKeyRole = Qt::UserRole + 1;

} // namespace

TInfoMetaDataView::TInfoMetaDataView(QWidget* parent) : QTreeWidget(parent)
{
  setObjectName(QStringLiteral("m_metaDataView"));
  setColumnCount(2);
  setHeaderLabels({tr("Metadata"), tr("Value")});
  header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  header()->setStretchLastSection(true);
  setRootIsDecorated(false);
  setWordWrap(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TInfoMetaDataView::ShowDocument(TDocument* document)
{
  clear();
  auto* wave = AudioFileOf(document);
  if (!wave) {
    // With no document at all the view stays empty, without a message.
    if (document)
      addTopLevelItem(new QTreeWidgetItem({tr("The metadata of this kind of document is not shown yet.")}));
    return;
  }
  const QList<TMetaDataSummaryRow> rows = MetaDataSummary(wave->GetFileType());
  if (rows.isEmpty()) {
    addTopLevelItem(new QTreeWidgetItem({tr("The file holds no metadata.")}));
    return;
  }
  QString section;
  for (const TMetaDataSummaryRow& row : rows) {
    // A heading appears when the section differs from the row before, so the summary must deliver
    // its sections in one piece: A, A, B gives two headings, but A, B, A gives three.
    if (row.section != section) {
      section = row.section;
      auto* heading = new QTreeWidgetItem({section});
      QFont font = heading->font(0);
      font.setBold(true);
      heading->setFont(0, font);
      heading->setFirstColumnSpanned(false);
      addTopLevelItem(heading);
    }
    auto* item = new QTreeWidgetItem({row.label, row.value});
    item->setData(0, kKeyRole, row.key);
    item->setToolTip(1, row.value);
    addTopLevelItem(item);
  }
}

// The first row with the key wins. Headings and message rows carry no key, so an empty key matches
// them.
QString TInfoMetaDataView::ValueOf(const QByteArray& key) const
{
  for (int i = 0; i < topLevelItemCount(); ++i)
    if (topLevelItem(i)->data(0, kKeyRole).toByteArray() == key)
      return topLevelItem(i)->text(1);
  return QString();
}
