/*
 * Fills a tree widget with the project's file groups and their file items, and reads or sets the
 * check marks by the key stored in each item. Building the tree and marking in bulk run with the
 * tree's signals blocked and end in a single report, while a click by the user arrives through
 * itemChanged and reports for each changed item. No count is cached: a report walks the two levels
 * of the tree again, so it describes the marks as they stand at that moment.
 */
#include "gui/backstage/TProjectTreeHelper.h"

#include "framework/appkit/TDocument.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

// Group items store their group's key under the same role, so only the level in the tree tells
// which sort of key a value is.
constexpr int kKeyRole = Qt::UserRole;

QUuid KeyOf(const QTreeWidgetItem* item)
{
  return item->data(0, kKeyRole).toUuid();
}

} // namespace

TProjectTreeHelper::TProjectTreeHelper(QTreeWidget* tree, ESelectionCap selectionCap, BShowPath showPath)
    : QObject(tree), m_tree(tree), m_selectionCap(selectionCap), m_showPath(showPath)
{
  // Its reports may be queued.
  qRegisterMetaType<EItemsCheckState>("EItemsCheckState");
  tree->setColumnHidden(1, !showPath);
  // The check marks are the choice in this mode; otherwise the tree keeps the selection mode its
  // owner gave it.
  if (selectionCap == kSelectionCapCheckFileItems)
    tree->setSelectionMode(QAbstractItemView::NoSelection);
  connect(tree, &QTreeWidget::itemChanged, this, &TProjectTreeHelper::_ItemChanged);
}

template <typename F> void TProjectTreeHelper::ForEachFileItem(F&& apply) const
{
  for (int g = 0; g < m_tree->topLevelItemCount(); ++g) {
    QTreeWidgetItem* group = m_tree->topLevelItem(g);
    for (int i = 0; i < group->childCount(); ++i)
      apply(group->child(i));
  }
}

void TProjectTreeHelper::BuildFileItemTree(const QList<TFileGroupKeyAndItemList>& list)
{
  TProject& project = TProject::Instance();
  {
    // Without the blocker each setCheckState below would send itemChanged and cause a recount of a
    // half-built tree.
    const QSignalBlocker blocker(m_tree);
    m_tree->clear();
    const Qt::ItemFlags checkable =
        m_selectionCap == kSelectionCapCheckFileItems ? Qt::ItemIsUserCheckable : Qt::NoItemFlags;
    for (const TFileGroupKeyAndItemList& entry : list) {
      const TFileGroup* group = project.FileGroupOfKey(entry.group);
      if (!group)
        continue;
      auto* groupItem = new QTreeWidgetItem(m_tree, {group->Title()});
      // With the automatic tristate Qt derives a group's mark from its children, so none is set
      // here: one checked file of two shows the group as partially checked.
      groupItem->setFlags(Qt::ItemIsEnabled | checkable | Qt::ItemIsAutoTristate);
      groupItem->setData(0, kKeyRole, group->key);
      for (const QUuid& key : entry.items) {
        const TFileItem* item = project.FileItemFromKey(key);
        const TDocument* document = item ? item->document.data() : nullptr;
        if (!document)
          continue;
        auto* fileItem = new QTreeWidgetItem(
            groupItem,
            {document->GetTitle(TDocument::kTitleWithExtension),
             m_showPath && document->HasUserFileName() ? document->GetFileName().qString() : QString()});
        fileItem->setFlags(Qt::ItemIsEnabled | checkable);
        fileItem->setData(0, kKeyRole, key);
        // Without its column the path still tells apart files of one name.
        if (!m_showPath && document->HasUserFileName())
          fileItem->setToolTip(0, document->GetFileName().qString());
        if (checkable)
          fileItem->setCheckState(0, entry.checked.contains(key) ? Qt::Checked : Qt::Unchecked);
      }
      // A group whose files all went away on the way is not shown.
      if (groupItem->childCount() == 0)
        delete groupItem;
    }
    m_tree->expandAll();
    m_tree->resizeColumnToContents(0);
  }
  EmitCheckStateChange();
}

QSet<QUuid> TProjectTreeHelper::CollectCheckedFileItemKeys() const
{
  QSet<QUuid> keys;
  ForEachFileItem([&keys](const QTreeWidgetItem* item) {
    if (item->checkState(0) == Qt::Checked)
      keys.insert(KeyOf(item));
  });
  return keys;
}

QList<QUuid> TProjectTreeHelper::ListedFileItemKeys() const
{
  QList<QUuid> keys;
  ForEachFileItem([&keys](const QTreeWidgetItem* item) { keys << KeyOf(item); });
  return keys;
}

void TProjectTreeHelper::CheckFileItemSet(const QSet<QUuid>& keys)
{
  {
    const QSignalBlocker blocker(m_tree);
    // Keys that are not listed are ignored. With A checked and B unchecked in the tree, the set
    // {B, C} leaves A and B checked.
    ForEachFileItem([&keys](QTreeWidgetItem* item) {
      if (keys.contains(KeyOf(item)))
        item->setCheckState(0, Qt::Checked);
    });
  }
  m_tree->viewport()->update();
  EmitCheckStateChange();
}

void TProjectTreeHelper::SetCheckStateForAll(Qt::CheckState state)
{
  {
    const QSignalBlocker blocker(m_tree);
    ForEachFileItem([state](QTreeWidgetItem* item) { item->setCheckState(0, state); });
  }
  m_tree->viewport()->update();
  EmitCheckStateChange();
}

EItemsCheckState TProjectTreeHelper::FindItemsCheckState(int* checkedCount) const
{
  int listed = 0;
  int checked = 0;
  ForEachFileItem([&](const QTreeWidgetItem* item) {
    ++listed;
    if (item->checkState(0) == Qt::Checked)
      ++checked;
  });
  if (checkedCount)
    *checkedCount = checked;
  // An empty tree is told apart first, since its checked count is 0 as well. Three listed items
  // with two checked pass all the tests and give kSomeFileItemsChecked.
  if (listed == 0)
    return kNoFileItems;
  if (checked == 0)
    return kNoFileItemChecked;
  return checked == listed ? kAllFileItemsChecked : kSomeFileItemsChecked;
}

void TProjectTreeHelper::_ItemChanged(QTreeWidgetItem*, int column)
{
  // The marks live in column 0, so a change to the path column causes no report.
  if (column == 0)
    EmitCheckStateChange();
}

void TProjectTreeHelper::EmitCheckStateChange()
{
  int checked = 0;
  const EItemsCheckState state = FindItemsCheckState(&checked);
  emit SignalSomeCheckStateChange(state, checked);
}
