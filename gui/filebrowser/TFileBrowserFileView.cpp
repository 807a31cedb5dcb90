/*
 * Shows the file list as a flat, sortable, drag-only tree and manages its header. Column widths
 * come from sizeHintForColumn, which sets a lower limit from sample texts; setModel and
 * ResetHeader apply it to the visible columns. The header menu is rebuilt whenever the sort
 * indicator changes, and its actions map to columns purely by their position in the action group.
 */
#include "gui/filebrowser/TFileBrowserFileView.h"

#include "gui/filebrowser/AudioColumns.h"
#include "gui/filebrowser/TFileSystemModel.h"

#include <QActionGroup>
#include <QDateTime>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QStyle>

namespace {

// Typical values of the file-system model's columns: no column is made
// narrower than its sample.
const char* const kColumnSamples[] = {
    "wwwwwwwwwwwwwwwwwwwwwwwwww",
    "128.88wGB",
    "Typew",
    "10/29/81w02:02PM",
    "44w000w",
    "Bitsww",
    "BwRatew",
    "140 mn 25 s",
    "Chw",
};
// Columns past the last sample get the plain QTreeView hint.
constexpr int kSampleCount = int(sizeof(kColumnSamples) / sizeof(kColumnSamples[0]));

} // namespace

TFileBrowserFileView::TFileBrowserFileView(QWidget* parent) : QTreeView(parent)
{
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setSortingEnabled(true);
  setTextElideMode(Qt::ElideMiddle);
  setEditTriggers(QAbstractItemView::EditKeyPressed);
  setContextMenuPolicy(Qt::CustomContextMenu);
  setDragDropMode(QAbstractItemView::DragOnly);

  QHeaderView* head = header();
  head->setSortIndicator(0, Qt::AscendingOrder);
  // Without stretching, the last column keeps the width it is given.
  head->setStretchLastSection(false);
  head->setContextMenuPolicy(Qt::ActionsContextMenu);
  // With 0, Qt measures only the visible rows, so sizing a column does not slow down with the
  // length of the folder.
  head->setResizeContentsPrecision(0);
  connect(head, &QHeaderView::sortIndicatorChanged, this, &TFileBrowserFileView::RebuildHeaderMenu);
}

void TFileBrowserFileView::setModel(QAbstractItemModel* model)
{
  QTreeView::setModel(model);
  ResetHeader();
}

void TFileBrowserFileView::ResetHeader()
{
  header()->reset();
  ResizeSectionsToHints();
}

// Uses the column hint alone, whereas ResizeColumnsToContents goes through Qt's method, which also
// makes room for the header text.
void TFileBrowserFileView::ResizeSectionsToHints()
{
  if (!model())
    return;
  const int columns = model()->columnCount(QModelIndex());
  for (int column = 0; column < columns; ++column)
    if (!header()->isSectionHidden(column))
      header()->resizeSection(column, sizeHintForColumn(column));
}

void TFileBrowserFileView::ResizeColumnsToContents()
{
  if (!model())
    return;
  const int columns = model()->columnCount(QModelIndex());
  for (int column = 0; column < columns; ++column)
    if (!header()->isSectionHidden(column))
      resizeColumnToContents(column);
}

int TFileBrowserFileView::sizeHintForColumn(int column) const
{
  if (column < 0 || column >= kSampleCount)
    return QTreeView::sizeHintForColumn(column);
  const QFontMetrics metrics = fontMetrics();
  int sample = metrics.horizontalAdvance(QString::fromLatin1(kColumnSamples[column]));
  // Size and date come from the file-system model, in the system locale's
  // forms, which can be longer than the samples ("1,023.99 KiB").
  for (const QString& typical : TypicalBaseTexts(column))
    sample = qMax(sample, metrics.horizontalAdvance(typical));
  // The cell draws its text inside a margin on each side.
  const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
  // With a frame margin of 2 the margins are 2 * (2 + 1) = 6, so a 60 pixel sample gives at least
  // 66.
  return qMax(QTreeView::sizeHintForColumn(column), sample + margins);
}

QStringList TFileBrowserFileView::TypicalBaseTexts(int column)
{
  const QLocale locale = QLocale::system();
  QStringList texts;
  // Just below the next step of 1024, where the number in front of the unit has the most digits.
  if (column == kColumnSize)
    texts << TFileSystemModel::SizeText(qint64(1023.99 * 1024 * 1024 * 1024));
  // Day 28 exists in every month and has two digits.
  if (column == kColumnDateModified)
    for (int month = 1; month <= 12; ++month) // month names differ in width
      texts << locale.toString(QDateTime(QDate(1981, month, 28), QTime(14, 2, 2)), QLocale::ShortFormat);
  return texts;
}

void TFileBrowserFileView::startDrag(Qt::DropActions supportedActions)
{
  // Sent first because the base call runs the drag and returns only when it has ended.
  emit SignalUserStartsDragging();
  QAbstractItemView::startDrag(supportedActions);
}

void TFileBrowserFileView::RebuildHeaderMenu()
{
  if (!m_headerActions) {
    m_headerActions = new QActionGroup(this);
    m_headerActions->setExclusive(false);
    connect(m_headerActions, &QActionGroup::triggered, this, &TFileBrowserFileView::_ShowFilesTreeViewHeader);
  }
  // actions() returns its own list, so removing from the group does not disturb the loop. Deleting
  // an action also takes it out of the header's menu.
  for (QAction* action : m_headerActions->actions()) {
    m_headerActions->removeAction(action);
    delete action;
  }
  if (!model())
    return;
  const int columns = model()->columnCount(QModelIndex());
  // Starts after the name column, which gets no action. An action whose parent is a group joins
  // it, so creation order fixes the mapping: position 0 is column 1.
  for (int column = 1; column < columns; ++column) {
    auto* action = new QAction(m_headerActions);
    action->setCheckable(true);
    action->setChecked(!header()->isSectionHidden(column));
    //: %1 will be 'Size', 'Type', etc. as seen in the context menu of the File Browser Column Header
    action->setText(QFileDialog::tr("Show %1").arg(
        model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()));
    header()->addAction(action);
  }
}

void TFileBrowserFileView::_ShowFilesTreeViewHeader(QAction* action)
{
  // The group is found through sender(). On a direct call, or for an action outside the group,
  // position is -1 and column 0, and nothing changes.
  auto* group = qobject_cast<QActionGroup*>(sender());
  const int position = group ? int(group->actions().indexOf(action)) : -1;
  const int column = position + 1;
  if (column > 0) // the name always shows
    header()->setSectionHidden(column, !action->isChecked());
}
