/*
 * Shows the markers of the focused montage in a table and keeps the table's selection and the
 * markers' own selection the same in both directions. A change of focused document runs Detach for
 * the old montage and Attach for the new one; the list model belongs to the montage and is looked
 * up through Model(), which is null without one. Clicks, the Delete key and renaming are passed to
 * that model, and the row headers and the current row act on the montage's view.
 */
#include "gui/montage/TMontageMarkerControl.h"

#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TTableView.h"
#include "gui/markers/MarkerPlayback.h"
#include "gui/montage/MontageNudgeTargets.h"
#include "gui/montage/TMarkerListModel.h"
#include "gui/montage/TMontageToolBars.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/widgets/TTimeEditDelegate.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/montage/EMontageChange.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScopeGuard>

namespace {

// Set on the model while one direction of the selection is copied, so that
// the other direction does not answer it.
constexpr const char* kSyncing = "_zid_NowSyncingModelAndTable";

} // namespace

// Builds the table without a model; Attach supplies one when a montage gets the focus. Until then
// the handlers below find Model() null and do nothing.
TMontageMarkerControl::TMontageMarkerControl(QWidget* parent, TTimeFormatSupplier* timeFormats)
    : QWidget(parent)
{
  setObjectName(QStringLiteral("MontageMarkers"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  m_table = new TTableView(this);
  m_table->setObjectName(QStringLiteral("MontageMarkerTable"));
  QHeaderView* header = m_table->horizontalHeader();
  header->setStretchLastSection(true);
  header->setSortIndicatorShown(true);
  header->setSectionsClickable(true);
  header->setHighlightSections(false);
  m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_table->setWordWrap(false);
  m_table->setTabKeyNavigation(true);
  m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  header->setSortIndicator(TMarkerListModel::kTimeColumn, Qt::AscendingOrder);
  // Header clicks sort through the model, which keeps the order per montage.
  connect(header, &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder order) {
    if (TMarkerListModel* model = Model())
      model->sort(column, order);
  });
  // The lambda reads m_montage on each call, so the bars get the montage of that moment and not
  // the one from construction time.
  m_bars = new TMontageToolBars(this, "MenuBarMontageMarkers", [this] { return m_montage.data(); });
  m_bars->Arrange(*grid, m_table, false);
  // Without a supplier of time formats, the time and offset columns keep the table's ordinary
  // delegate. Time is edited as a position, offset as a range.
  if (timeFormats) {
    m_table->setItemDelegateForColumn(
        TMarkerListModel::kTimeColumn,
        new TTimeEditDelegate(m_table, TTimeEditControl::k_audioPosition, timeFormats, m_table));
    m_table->setItemDelegateForColumn(
        TMarkerListModel::kOffsetColumn,
        new TTimeEditDelegate(m_table, TTimeEditControl::k_audioRange, timeFormats, m_table));
  }
  m_table->installEventFilter(this);
  setFocusProxy(m_table);
  connect(m_table->verticalHeader(), &QHeaderView::sectionClicked, this,
          &TMontageMarkerControl::_RowHeaderClicked);
  connect(m_table, &QAbstractItemView::clicked, this, &TMontageMarkerControl::ClickCell);
}

TMontageMarkerControl::~TMontageMarkerControl() = default;

TMontage* TMontageMarkerControl::Montage() const
{
  return m_montage.data();
}

TMarkerListModel* TMontageMarkerControl::Model() const
{
  return m_montage ? &MarkerListModelOf(*m_montage) : nullptr;
}

void TMontageMarkerControl::SetDefaultFocus()
{
  TMarkerListModel* model = Model();
  // Picks the first row only when there is no current one, so coming back to the table keeps the
  // user's place.
  if (model && !m_table->currentIndex().isValid() && model->rowCount() > 0)
    m_table->setCurrentIndex(model->index(0, TMarkerListModel::kNameColumn));
  m_table->setFocus(Qt::OtherFocusReason);
}

void TMontageMarkerControl::StartRenamingMarker(qint32 id)
{
  TMarkerListModel* model = Model();
  // An id the model does not list, or no montage at all, gives -1 and nothing is edited.
  const int row = model ? model->RowOfId(id) : -1;
  if (row < 0)
    return;
  const QModelIndex name = model->index(row, TMarkerListModel::kNameColumn);
  m_table->setCurrentIndex(name);
  m_table->edit(name);
}

void TMontageMarkerControl::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  // Done on showing, when the columns can be fitted to the rows now in the model; with no montage
  // there is nothing to measure.
  if (m_table->model())
    m_table->resizeColumnsToContents();
}

bool TMontageMarkerControl::eventFilter(QObject* watched, QEvent* event)
{
  TMarkerListModel* model = Model();
  if (watched == m_table && event->type() == QEvent::KeyPress && model &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Delete)) {
    // Deletes the montage's selected markers; the rows follow.
    model->setData(m_table->currentIndex(), true, TTableModel::kDeleteRole);
    // Consumes the key press, so the table does not handle Delete a second time.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TMontageMarkerControl::ClickCell(const QModelIndex& index)
{
  TMarkerListModel* model = Model();
  if (!model || !index.isValid())
    return;
  // visualRect is in viewport coordinates, which is why the cursor and the cell corner below are
  // mapped through the viewport and not the table.
  const QRect cell = m_table->visualRect(index);
  switch (index.column()) {
  case TMarkerListModel::kPlayColumn: {
    // Where in the cell: its left half plays with a pre-roll.
    const QPoint at = m_table->viewport()->mapFromGlobal(QCursor::pos());
    // The position as a share of the cell's width: with the cell's left edge at 100, a width of 40
    // and the cursor at 110, it is 0.25. A cell without width counts as its right end.
    const double offset = cell.width() > 0 ? double(at.x() - cell.left()) / cell.width() : 1.0;
    // Clamped because the cursor is read now and may already have left the clicked cell.
    model->setData(index, std::clamp(offset, 0.0, 1.0), TTableModel::kClickRole);
    break;
  }
  case TMarkerListModel::kTypeColumn:
  case TMarkerListModel::kLengthColumn:
    // Passes the cell's rectangle in screen coordinates along with the click.
    model->setData(index, QRect(m_table->viewport()->mapToGlobal(cell.topLeft()), cell.size()),
                   TTableModel::kClickRole);
    break;
  default:
    break;
  }
}

void TMontageMarkerControl::_OnNewFocusedDocument(TDocument*, TDocument* current)
{
  auto* montage = qobject_cast<TMontage*>(current);
  // Also covers going from one document that is no montage to another, where both sides are null.
  if (montage == m_montage)
    return;
  Detach();
  if (montage)
    Attach(*montage);
  m_bars->FollowMontage(montage);
}

void TMontageMarkerControl::Detach()
{
  TMarkerListModel* model = Model();
  // Without a montage there is no model to let go of. This is also why m_montage is cleared last:
  // Model() and the id below depend on it.
  if (!model)
    return;
  disconnect(model->SelectionModel(), nullptr, this, nullptr);
  disconnect(model, nullptr, this, nullptr);
  // The top row must be read while the model is still set; an empty table gives -1, which Attach
  // ignores.
  m_topRows.insert(m_montage->GetProperties().uniqueId, m_table->rowAt(0));
  m_table->setModel(nullptr);
  m_montage = nullptr;
}

void TMontageMarkerControl::Attach(TMontage& montage)
{
  // Comes first, because Model() finds the list model through m_montage.
  m_montage = &montage;
  TMarkerListModel* model = Model();
  // Rebuilt before the signals are connected, so the reset does not reach this control; the call
  // further down copies the selection once instead.
  model->Rebuild();
  m_table->setModel(model);
  // Must follow setModel, which gives the table a fresh selection model of its own.
  m_table->setSelectionModel(model->SelectionModel());
  {
    // Setting the indicator would otherwise emit sortIndicatorChanged and sort a model that
    // already has this order.
    const QSignalBlocker block(m_table->horizontalHeader());
    m_table->horizontalHeader()->setSortIndicator(model->GetSortColumn(), model->GetSortOrder());
  }
  connect(model, &QAbstractItemModel::modelReset, this, &TMontageMarkerControl::_UpdatedSourceSelection);
  connect(model, &TMarkerListModel::SignalMarkerSelection, this,
          &TMontageMarkerControl::_UpdatedSourceSelection);
  connect(model, &TTableModel::SignalSorted, this, &TMontageMarkerControl::_UpdatedSourceSelection);
  connect(model->SelectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TMontageMarkerControl::_OnUpdatedSelectionModel);
  connect(model->SelectionModel(), &QItemSelectionModel::currentChanged, this,
          &TMontageMarkerControl::_OnCurrentMarkerChange);
  _UpdatedSourceSelection();
  // Restored after the selection is copied, since that may scroll to the first selected marker;
  // the remembered top row has the last word.
  const int top = m_topRows.value(montage.GetProperties().uniqueId, -1);
  if (top >= 0)
    m_table->scrollTo(model->index(top, 0), QAbstractItemView::PositionAtTop);
}

void TMontageMarkerControl::_UpdatedSourceSelection()
{
  TMarkerListModel* model = Model();
  // The flag is on when the change came from the table, through _OnUpdatedSelectionModel; copying
  // it back would start a loop.
  if (!model || model->property(kSyncing).toBool())
    return;
  model->setProperty(kSyncing, true);
  ++m_syncDepth;
  // The guard resets the counter and the flag on every way out. An invalid QVariant removes the
  // property, which then reads as false.
  const auto done = qScopeGuard([&] {
    --m_syncDepth;
    model->setProperty(kSyncing, QVariant());
  });
  QItemSelection selection;
  int first = -1;
  for (int row = 0; row < model->rowCount(); ++row)
    if (model->MarkerAt(row)->IsSelected()) {
      // Selects the full row. With markers 2 and 5 selected, both rows are marked and row 2 is
      // scrolled into view.
      selection.select(model->index(row, 0), model->index(row, TMarkerListModel::kColumnCount - 1));
      if (first < 0)
        first = row;
    }
  // Replaces the old selection, so an empty one clears the table when no marker is selected.
  model->SelectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  if (first >= 0)
    m_table->MakeRowVisible(first);
}

void TMontageMarkerControl::_OnUpdatedSelectionModel()
{
  TMarkerListModel* model = Model();
  if (!model || m_syncDepth > 0 || model->property(kSyncing).toBool())
    return;
  model->setProperty(kSyncing, true);
  const auto done = qScopeGuard([&] { model->setProperty(kSyncing, QVariant()); });
  std::vector<std::pair<TMarker*, bool>> states;
  // Records every row, the unselected ones too, so that markers dropped from the table's selection
  // are also deselected in the montage.
  for (int row = 0; row < model->rowCount(); ++row)
    states.emplace_back(model->MarkerAt(row), model->SelectionModel()->isRowSelected(row, QModelIndex()));
  (void)m_montage->LiveEdits().SetMarkersSelected(states);
}

void TMontageMarkerControl::_OnCurrentMarkerChange(const QModelIndex& index)
{
  TMarkerListModel* model = Model();
  const TMarker* marker = model && index.isValid() ? model->MarkerAt(index.row()) : nullptr;
  // The montage may have no view attached, or one of another type; the nudge target is left alone
  // then.
  auto* view = marker ? qobject_cast<TMontageView*>(m_montage->GetAttachedView()) : nullptr;
  if (view)
    FocusNudgeMarker(*view, marker);
}

void TMontageMarkerControl::_RowHeaderClicked(int row)
{
  TMarkerListModel* model = Model();
  const TMarker* marker = model ? model->MarkerAt(row) : nullptr;
  auto* view = marker ? qobject_cast<TMontageView*>(m_montage->GetAttachedView()) : nullptr;
  TTrackArea* area = view ? view->GetTrackArea() : nullptr;
  if (!area)
    return;
  const TFrameRange shown = area->VisibleFrameRange();
  // Scrolls only when the marker is out of sight. The bounds are inclusive: with 1000 to 5000
  // shown, a marker at 5000 moves nothing, one at 5001 centres the view.
  if (marker->GetPosition() < shown.first || marker->GetPosition() > shown.last)
    area->CenterOn(marker->GetPosition());
}

QString TMontageMarkerControl::_Play(QString hint, EPlayRangeOptions mode)
{
  TMarkerListModel* model = Model();
  if (!model)
    return QString();
  // The current marker's range runs to the next listed marker, or the
  // montage's end for the last row.
  const int row = model->SelectionModel()->currentIndex().row();
  const TMarker* marker = model->MarkerAt(row);
  // Stays empty, last before first, when there is no current marker; the position passed on is
  // then -1.
  TFrameRange range(0, -1);
  if (marker) {
    const TMarker* next = model->MarkerAt(row + 1);
    // Ends one frame before the next marker: markers at 1000 and 5000 give 1000 to 4999. For the
    // last row of a montage 10000 frames long, the end is 9999.
    range = TFrameRange(marker->GetPosition(), next ? next->GetPosition() - 1 : m_montage->GetLength() - 1);
  }
  return PlayFromMarker(*m_montage, hint, mode, marker ? marker->GetPosition() : -1, range);
}

void TMontageMarkerControl::_ActCustomizeMontageMarkerMenu(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  m_bars->LetUserCustomizeMenuCommands(QCoreApplication::translate("Menu", "Command Bar Buttons"));
}
