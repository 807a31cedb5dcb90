/*
 * Sets up a table view on a recent-files model and reads the user's choice back from it. The view
 * shows the model's filter proxy, so the search text narrows the rows that can be marked and
 * collected. MarkSelection turns selection changes into check marks, and MarkedLruFiles reads
 * those marks, not the selection. SetUpLruList does not connect the two, so its caller has to.
 */
#include "gui/backstage/LruListView.h"

#include "gui/backstage/TLruItemModel.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

#include <set>

QHeaderView* SetUpLruList(QTableView* view, TLruItemModel* model, QLineEdit* searchField)
{
  auto* header = new QHeaderView(Qt::Horizontal, view);
  view->setHorizontalHeader(header);
  header->setSortIndicatorShown(true);
  header->setSectionsClickable(true);
  header->setHighlightSections(false);
  header->setStretchLastSection(true);
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->verticalHeader()->setDefaultSectionSize(view->verticalHeader()->minimumSectionSize());
  view->verticalHeader()->hide();
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setTabKeyNavigation(false);
  view->setSelectionMode(QAbstractItemView::MultiSelection);
  view->setDragEnabled(true);
  view->setDragDropMode(QAbstractItemView::DragDrop);
  // The view gets a new selection model here, so connections to the selection must be made after
  // this call.
  view->setModel(model->Proxy());
  view->setSortingEnabled(true);
  // Comes after sorting is enabled, since enabling it sorts at once by the header's current
  // section.
  model->sort(TLruItemModel::kDate, Qt::AscendingOrder);
  header->setSortIndicator(TLruItemModel::kDate, Qt::AscendingOrder);
  TLruFilterProxyModel* proxy = model->Proxy();
  QObject::connect(searchField, &QLineEdit::textChanged, proxy,
                   [proxy](const QString& text) { proxy->setFilterFixedString(text); });
  return header;
}

void MarkSelection(QTableView* view, const QItemSelection& selected, const QItemSelection& deselected)
{
  QAbstractItemModel* model = view->model();
  for (const QModelIndex& index : deselected.indexes())
    model->setData(index, Qt::Unchecked, Qt::CheckStateRole);
  for (const QModelIndex& index : selected.indexes())
    model->setData(index, Qt::Checked, Qt::CheckStateRole);
}

bool CanOpenLruSelection(const QItemSelectionModel* selection, const TLruItemModel* model)
{
  if (!selection || !selection->hasSelection())
    return false;
  if (model && model->IsMultiSelect())
    return true;
  // One range is one block of neighbouring rows. The selection's own ranges
  // do not tell: the marks that follow it change the rows' data, after which
  // the view keeps a block as one range per row.
  std::set<int> rows;
  for (const QModelIndex& index : selection->selectedIndexes())
    rows.insert(index.row());
  // Rows in the set are distinct, so span and count agree only without a gap: 3, 4, 5 give 3 and
  // 3, but 3 and 5 give 3 against 2. The set needs an element here, hence the early return for no
  // selection.
  return *rows.rbegin() - *rows.begin() + 1 == int(rows.size());
}

QList<TFileName> MarkedLruFiles(const TLruItemModel* model)
{
  QList<TFileName> files;
  if (!model)
    return files;
  const TLruFilterProxyModel* proxy = model->Proxy();
  // Walks the filtered rows, so a marked file that the search hides is not returned.
  for (int row = 0; row < proxy->rowCount(); ++row)
    if (proxy->index(row, TLruItemModel::kName).data(Qt::CheckStateRole).toInt() == Qt::Checked) {
      // The proxy's row differs from the model's once rows are sorted or filtered, and File takes
      // the model's.
      const int source = proxy->SourceRowFromFilteredRow(row);
      if (source >= 0)
        files.append(TFileName(model->File(source).NameText()));
    }
  return files;
}
