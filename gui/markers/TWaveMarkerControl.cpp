/*
 * Ties a table of markers to the focused audio file. A focus change swaps the signal connections,
 * sets the document and has the list model rebuild itself; later marker changes in the file
 * trigger the same rebuild. Selecting rows writes the markers' selected flags, and a reset, a sort
 * or a selection change in the file reads those flags back into the table, with one counter
 * blocking the echo. The model reads the document from here, so it must be set before a rebuild.
 * Clicks on some cells pass through a delegate into the model's setData().
 */
#include "gui/markers/TWaveMarkerControl.h"

#include "framework/runtime/TAppRunState.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TView.h"
#include "gui/appkit/ToolMenuBars.h"
#include "gui/documentdialogs/TMarkerNamingDialog.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/markers/MarkerPlayback.h"
#include "gui/markers/TWaveMarkerListModel.h"
#include "gui/waveview/MarkerCommands.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveView.h"
#include "gui/widgets/TTimeEditDelegate.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"
#include "model/document/TWaveLiveEdits.h"
#include "model/document/WaveEditHelpers.h"
#include "model/document/WaveMarkerEdits.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>

#include <utility>
#include <vector>

namespace {

// Clicks on the play, type and length cells go to the model as the click
// roles: the play cell with the click's place across the cell (0 ... 1),
// the type cell with the cell's global rectangle, a double click on the
// length cell as the double-click role.
class TMarkerClickDelegate : public QStyledItemDelegate
{
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
  {
    // The first release of a double click has already gone to the model as the click role, so a
    // length cell shows its range first and selects it on the second click.
    if (event->type() == QEvent::MouseButtonDblClick && index.column() == TWaveMarkerListModel::kLengthColumn)
      return model->setData(index, true, TTableModel::kDoubleClickRole);
    if (event->type() != QEvent::MouseButtonRelease)
      return QStyledItemDelegate::editorEvent(event, model, option, index);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->pos()))
      return false;
    QVariant value = true;
    // In a cell 20 pixels wide that starts at x 100, a click at 105 gives 0.25 and one at 115
    // gives 0.75; the model starts playback earlier for values up to 0.5. A cell without width
    // gives 1.0, which also avoids the division.
    if (index.column() == TWaveMarkerListModel::kPlayColumn)
      value =
          option.rect.width() > 0 ? double(mouse->pos().x() - option.rect.left()) / option.rect.width() : 1.0;
    else if (index.column() == TWaveMarkerListModel::kTypeColumn && option.widget)
      value = QRect(option.widget->mapToGlobal(option.rect.topLeft()), option.rect.size());
    return model->setData(index, value, TTableModel::kClickRole);
  }
};

// Raises the update guard for its lifetime.
class TGuard
{
public:
  explicit TGuard(int& guard) : m_guard(guard) { ++m_guard; }
  ~TGuard() { --m_guard; }
  TGuard(const TGuard&) = delete;
  TGuard& operator=(const TGuard&) = delete;

private:
  // A reference to the caller's counter, which must outlive the guard. Counting rather than
  // setting a flag lets scopes nest.
  int& m_guard;
};

} // namespace

TWaveMarkerControl::TWaveMarkerControl(QWidget* parent, TTimeFormatSupplier* timeFormats)
    : TMainWindow(parent, QString(), "WaveMarkerControlRegistry", 0, {})
{
  setObjectName("WaveMarkers");
  setWindowFlags(Qt::Widget);
  auto* central = new QWidget;
  m_grid = new QGridLayout(central);
  m_grid->setContentsMargins(0, 0, 0, 0);
  m_menuBar = new QMenuBar(central);
  m_menuBar->setObjectName("MenuBarWaveMarkers");
  m_menuBar->setNativeMenuBar(false);
  m_menuBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  MarkToolMenuBar(*m_menuBar);
  m_grid->addWidget(m_menuBar, 0, 0);
  m_commandBar = new QToolBar(central);
  m_commandBar->setMovable(false);
  m_commandBar->setIconSize(QSize(16, 16));
  m_commandBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  m_grid->addWidget(m_commandBar, 0, 1);

  m_table = new TTableView(central);
  m_table->setObjectName("MarkerTable");
  QHeaderView* header = m_table->horizontalHeader();
  header->setStretchLastSection(true);
  header->setSortIndicatorShown(true);
  header->setSectionsClickable(true);
  header->setHighlightSections(false);
  // Zero measures only the visible area, so fitting the columns does not walk a long list.
  header->setResizeContentsPrecision(0);
  m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_table->verticalHeader()->setDefaultSectionSize(m_table->verticalHeader()->minimumSectionSize());
  m_table->setSortingEnabled(true);
  m_table->setWordWrap(false);
  m_table->setTabKeyNavigation(true);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  m_grid->addWidget(m_table, 1, 0, 1, 2);
  SetCenterWidget(central);

  GetActionRegistry()->BuildMenuBar("MenuBarWaveMarkers", m_menuBar);
  GetActionRegistry()->ConnectActions(this);

  auto* clicks = new TMarkerClickDelegate(m_table);
  m_table->setItemDelegateForColumn(TWaveMarkerListModel::kPlayColumn, clicks);
  m_table->setItemDelegateForColumn(TWaveMarkerListModel::kTypeColumn, clicks);
  m_table->setItemDelegateForColumn(TWaveMarkerListModel::kLengthColumn, clicks);
  m_table->setItemDelegateForColumn(
      TWaveMarkerListModel::kTimeColumn,
      new TTimeEditDelegate(m_table, TTimeEditControl::k_audioPosition, timeFormats, m_table));
  connect(m_table->verticalHeader(), &QHeaderView::sectionClicked, this,
          &TWaveMarkerControl::_RowHeaderClicked);

  m_model = new TWaveMarkerListModel(this);
  m_selection = new QItemSelectionModel(m_model, this);
  m_model->Rebuild(TWaveMarkerListModel::kTimeColumn, Qt::AscendingOrder);
  m_table->setModel(m_model);
  // Set after the model, because setModel() gives the view a new selection model of its own.
  m_table->setSelectionModel(m_selection);
  // Sorting is enabled, so moving the indicator calls sort() on the model, which records time
  // ascending as the order that a later Rebuild(-1, ...) keeps. The rebuild above has no document
  // yet and does not reach the sort.
  header->setSortIndicator(TWaveMarkerListModel::kTimeColumn, Qt::AscendingOrder);
  // Connected after the selection model and the table are attached: slots run in connection order,
  // so on a reset those two clear themselves first and the rows are selected again afterwards.
  connect(m_model, &QAbstractItemModel::modelReset, this, &TWaveMarkerControl::_UpdatedSourceSelection);
  connect(m_model, &TTableModel::SignalSorted, this, &TWaveMarkerControl::_UpdatedSourceSelection);
  connect(m_selection, &QItemSelectionModel::currentChanged, this,
          &TWaveMarkerControl::_OnCurrentMarkerChange);
  connect(m_selection, &QItemSelectionModel::selectionChanged, this,
          &TWaveMarkerControl::_OnUpdatedSelectionModel);
  setWhatsThis(tr("Markers window"));
}

TWaveMarkerControl::~TWaveMarkerControl()
{
  // The model asks for the document on every call, up to its end.
  m_document = nullptr;
}

QObject* TWaveMarkerControl::FocusedWaveControl() const
{
  TWaveView* view = m_document ? GetFirstWaveView(*m_document) : nullptr;
  return view ? view->GetMainControl() : nullptr;
}

void TWaveMarkerControl::showEvent(QShowEvent*)
{
  if (m_table->model())
    m_table->resizeColumnsToContents();
}

// Pairs with Disconnect(), which has to run for the old document on a focus change, or changes in
// an unfocused file would go on rebuilding the list.
void TWaveMarkerControl::Connect(TWave* document)
{
  connect(document, &TWave::SignalDataChanged, this, &TWaveMarkerControl::_MarkerChange);
  connect(document, &TWave::SignalMarkerUpdate, this, &TWaveMarkerControl::_MarkerChange);
  connect(document, &TWave::SignalMarkerSelection, this, &TWaveMarkerControl::_UpdatedSourceSelection);
  connect(&document->ViewRequests(), &TWaveViewRequests::SignalMarkerRenameRequest, this,
          &TWaveMarkerControl::_EditMarkerName);
  // The signature is written without spaces because indexOfSignal() expects normalised text. The
  // test keeps connect() from failing with a warning on a view class that lacks the signal.
  if (TWaveView* view = GetFirstWaveView(*document))
    if (view->metaObject()->indexOfSignal("SignalNewTimeFormat(ETimeFormat,TTimeMetrics)") >= 0)
      connect(view, SIGNAL(SignalNewTimeFormat(ETimeFormat, TTimeMetrics)), m_model,
              SLOT(_NotifyAllDataChanged()));
}

void TWaveMarkerControl::Disconnect(TWave* document)
{
  // The null signal and slot match every connection from the file to this object. The rename
  // request comes from a separate sender and needs its own call.
  disconnect(document, nullptr, this, nullptr);
  disconnect(&document->ViewRequests(), nullptr, this, nullptr);
  if (TWaveView* view = GetFirstWaveView(*document))
    disconnect(view, nullptr, m_model, nullptr);
}

void TWaveMarkerControl::OnFocusedDocumentChanged(TDocument* oldDocument, TDocument* newDocument)
{
  if (auto* old = AudioFileOf(oldDocument)) {
    Disconnect(old);
    // Read before the rebuild below, which resets the table and with it the scroll position.
    m_topRows.StoreTopIndexForDoc(*m_table, old);
  }
  if (auto* wave = AudioFileOf(newDocument)) {
    // The model gets the document through FocusedDocument(), so it must be set before Rebuild().
    // The top row can only be restored once the new rows exist.
    m_document = wave;
    Connect(wave);
    m_model->Rebuild(-1, m_model->GetSortOrder());
    m_topRows.SetTopIndexForTable(*m_table, wave);
    return;
  }
  // With another kind of document or none in focus the list is rebuilt empty, except during
  // shutdown, when the rebuild is left out.
  m_document = nullptr;
  if (!TAppRunState::IsShuttingDown())
    m_model->Rebuild(-1, m_model->GetSortOrder());
}

void TWaveMarkerControl::_MarkerChange()
{
  // Minus one keeps the current sort column. While the model carries out an edit of its own this
  // call does nothing, and the model refreshes itself.
  m_model->Rebuild(-1, m_model->GetSortOrder());
}

void TWaveMarkerControl::_UpdatedSourceSelection()
{
  if (m_updateGuard)
    return;
  TGuard guard(m_updateGuard);
  // The rows are collected first and selected in one call that replaces the old selection. The
  // first row stays -1 when no listed marker is selected.
  QItemSelection selection;
  int first = -1;
  for (int row = 0; row < m_model->rowCount(); ++row)
    if (m_model->MarkerAt(row)->IsSelected()) {
      selection.select(m_model->index(row, 0), m_model->index(row, TWaveMarkerListModel::kColumnCount - 1));
      if (first < 0)
        first = row;
    }
  m_selection->select(selection, QItemSelectionModel::ClearAndSelect);
  m_table->MakeRowVisible(first);
}

void TWaveMarkerControl::_OnUpdatedSelectionModel()
{
  if (m_updateGuard || !m_document)
    return;
  TGuard guard(m_updateGuard);
  // One entry per row, so the flags of rows that left the selection are cleared too: with five
  // rows and rows 1 and 2 selected, the states are false, true, true, false, false. Markers hidden
  // by the type filter have no row and are not passed.
  QVector<bool> selected(m_model->rowCount(), false);
  for (const QItemSelectionRange& range : m_selection->selection())
    for (int row = range.top(); row <= range.bottom(); ++row)
      if (row >= 0 && row < selected.size())
        selected[row] = true;
  std::vector<std::pair<TMarker*, bool>> states;
  states.reserve(selected.size());
  for (int row = 0; row < selected.size(); ++row)
    states.emplace_back(m_model->MarkerAt(row), selected[row]);
  TWaveLiveEdits(*m_document).SetMarkersSelected(states);
}

void TWaveMarkerControl::_OnCurrentMarkerChange(const QModelIndex& index)
{
  // Without a document, or with an invalid index (row -1), the anchor stays as it was.
  if (TMarker* marker = m_document ? m_model->MarkerAt(index.row()) : nullptr)
    SetTransportMarkerAnchor(m_document, marker);
}

void TWaveMarkerControl::_RowHeaderClicked(int row)
{
  const TMarker* marker = m_model->MarkerAt(row);
  if (auto* control = qobject_cast<TWaveControl*>(FocusedWaveControl()); control && marker)
    control->EnsurePositionVisible(marker->GetPosition(), false);
}

void TWaveMarkerControl::_EditMarkerName(TMarker* marker)
{
  // A marker hidden by the type filter has no row, and the request is dropped.
  const int row = marker ? m_model->RowOf(marker) : -1;
  if (row < 0)
    return;
  const QModelIndex name = m_model->index(row, TWaveMarkerListModel::kNameColumn);
  m_table->scrollTo(name);
  m_table->setCurrentIndex(name);
  m_table->edit(name);
}

TFrameRange TWaveMarkerControl::CurrentMarkerRange() const
{
  const int row = m_selection->currentIndex().row();
  const TMarker* marker = m_model->MarkerAt(row);
  // The end lies before the start, which marks an empty range. Without a current row the index has
  // row -1 and ends here too.
  if (!marker || !m_document)
    return {-1, -2};
  // With markers at 1000 and 5000 in successive rows, the first gives 1000 to 4999; in a file of
  // 10000 frames the last row's range ends at 9999.
  const TMarker* next = m_model->MarkerAt(row + 1);
  return {marker->GetPosition(), next ? next->GetPosition() - 1 : m_document->GetLength() - 1};
}

QString TWaveMarkerControl::_Play(QString hint, EPlayRangeOptions mode)
{
  if (!m_document)
    return QString();
  const TMarker* marker = m_model->MarkerAt(m_selection->currentIndex().row());
  return PlayFromMarker(*m_document, hint, mode, marker ? marker->GetPosition() : -1, CurrentMarkerRange());
}

void TWaveMarkerControl::ScrollToMarkerId(qint32 id)
{
  for (int row = 0; row < m_model->rowCount(); ++row)
    if (m_model->MarkerAt(row)->GetUniqueId() == id) {
      m_table->scrollTo(m_model->index(row, TWaveMarkerListModel::kNameColumn));
      return;
    }
}

void TWaveMarkerControl::PlaceCommandBar(bool below)
{
  // All three are taken out first because the table's cell and span differ: below the menu bar
  // layout puts it in row 2 over one column, the other in row 1 over two. removeWidget() only
  // takes a widget out of the layout; it stays alive under its parent.
  m_grid->removeWidget(m_menuBar);
  m_grid->removeWidget(m_commandBar);
  m_grid->removeWidget(m_table);
  m_grid->addWidget(m_menuBar, 0, 0);
  if (below) {
    m_grid->addWidget(m_commandBar, 1, 0);
    m_grid->addWidget(m_table, 2, 0, 1, 1);
  } else {
    m_grid->addWidget(m_commandBar, 0, 1);
    m_grid->addWidget(m_table, 1, 0, 1, 2);
  }
}

void TWaveMarkerControl::SetDefaultFocus()
{
  // NoUpdate makes the first row current without selecting it, so the markers' selected flags stay
  // as they are, though the transport anchor still moves to that marker.
  if (!m_selection->currentIndex().isValid() && m_model->rowCount() > 0)
    m_selection->setCurrentIndex(m_model->index(0, TWaveMarkerListModel::kNameColumn),
                                 QItemSelectionModel::NoUpdate);
  m_table->setFocus(Qt::OtherFocusReason);
}

// --- Commands ------------------------------------------------------------------

void TWaveMarkerControl::_ActSelectedAllMarkers(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  // Selects the rows only; the markers' flags follow through _OnUpdatedSelectionModel(), so
  // markers without a row are left out.
  m_table->selectAll();
}

void TWaveMarkerControl::_ActSelectMarkersInTimeRange(const TActionRegistry* registry)
{
  SelectMarkersInTimeRange(m_document, registry);
}

void TWaveMarkerControl::_ActInvertMarkerSelection(const TActionRegistry* registry)
{
  InvertMarkerSelection(m_document, registry);
}

void TWaveMarkerControl::_ActDeselectMarkers(const TActionRegistry* registry)
{
  DeselectMarkers(m_document, registry);
}

void TWaveMarkerControl::_ActDeleteSelectedMarkers(const TActionRegistry* registry)
{
  ShowIfFailed(DeleteSelectedMarkers(m_document, registry));
}

void TWaveMarkerControl::_ActMarkerNaming(const TActionRegistry* registry)
{
  OpenMarkerNaming(this, m_document, registry);
}

void TWaveMarkerControl::_ActLockMarker(const TActionRegistry* registry)
{
  LockSelectedMarker(m_document, registry);
}

void TWaveMarkerControl::_ActCustomizeMarkerMenu(const TActionRegistry* registry)
{
  // The platform's command customisation is not there yet: the command bar
  // keeps its buttons.
  if (registry)
    registry->IsExecuteContext(false);
}

void TWaveMarkerControl::_ActFilterGenericMarker(const TActionRegistry* registry)
{
  ToggleMarkerFilter(m_document, registry, MarkerTypeBit(kMarkerGeneric));
}

void TWaveMarkerControl::_ActFilterLoopMarkers(const TActionRegistry* registry)
{
  ToggleMarkerFilter(m_document, registry, kLoopMarkersMask);
}

void TWaveMarkerControl::_ActFilterRegionMarkers(const TActionRegistry* registry)
{
  ToggleMarkerFilter(m_document, registry, kRegionMarkersMask);
}
