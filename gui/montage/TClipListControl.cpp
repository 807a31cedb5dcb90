/*
 * Keeps a table and the focused montage in step in both directions. A change of the focused
 * document runs Detach and then Attach, which put the montage's own model and selection model on
 * the table and move the connections over. Row changes made in the table reach the montage through
 * _CurrentChanged and _OnUpdatedSelectionModel, and the montage's changes come back through the
 * model. The depth counters in the model tell the two directions apart, so that neither answers
 * the other. Cell clicks, the Delete key and the play command are passed on to the model or to
 * playback.
 */
#include "gui/montage/TClipListControl.h"

#include "engine/processing/DocumentPlaybackStart.h"
#include "framework/appkit/PlaybackQueryHint.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TTableView.h"
#include "gui/montage/ClipListDelegates.h"
#include "gui/montage/ClipListSettings.h"
#include "gui/montage/TClipListModel.h"
#include "gui/montage/TMontageToolBars.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/viewbase/PlaybackRefusal.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScrollBar>

namespace {

TContent ClipListContent()
{
  const TContent content = FindTabPanelContent("ClipListWindow");
  return content.IsEmpty() ? TContent("AudioMontage", "ClipListWindow") : content;
}

} // namespace

TClipListControl::TClipListControl(QWidget* parent) : TToolPanel(ClipListContent(), parent)
{
  setObjectName(QStringLiteral("ClipListWindow"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  m_table = new TTableView(this);
  m_table->setObjectName(QStringLiteral("ClipTable"));
  QHeaderView* header = m_table->horizontalHeader();
  header->setStretchLastSection(true);
  header->setSortIndicatorShown(true);
  header->setSectionsClickable(true);
  header->setHighlightSections(false);
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_table->setWordWrap(false);
  m_table->setTabKeyNavigation(true);
  m_table->setDragDropOverwriteMode(true);
  m_table->setDragDropMode(QAbstractItemView::InternalMove);
  m_table->setDropIndicatorShown(true);
  m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setAutoScroll(true);
  m_table->setAutoScrollMargin(28);
  // Header clicks sort through the model, which keeps the order per montage.
  connect(header, &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder order) {
    if (TClipListModel* model = Model())
      model->sort(column, order);
  });
  // The bars get a function rather than a montage, so they see the montage that is attached when
  // they ask, or null.
  m_bars = new TMontageToolBars(this, "MenuBarClipsAndCd", [this] { return m_montage.data(); });
  m_bars->Arrange(*grid, m_table, false);
  m_table->setItemDelegateForColumn(TClipListModel::kIsrcColumn, new TIsrcDelegate(m_table));
  m_table->installEventFilter(this);
  // A row header zooms the montage view to the row's clip (not with Alt,
  // which the header's own selection uses).
  connect(m_table->verticalHeader(), &QHeaderView::sectionClicked, this, [this](int row) {
    TClipListModel* model = Model();
    // A clip is found only through a model, and a model only through a montage, so m_montage can
    // be used below without a test of its own.
    TClip* clip = model ? model->ClipAt(row) : nullptr;
    auto* view = clip ? qobject_cast<TMontageView*>(m_montage->GetAttachedView()) : nullptr;
    if (view && view->GetTrackArea() && !(QApplication::keyboardModifiers() & Qt::AltModifier))
      view->GetTrackArea()->SetVisibleRange(clip->GetPosition());
  });
  // A click on the play or pause cell plays or opens the pause menu; one on
  // the CD-Text cell opens the CD-Text editor at the clip's track.
  connect(m_table, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    TClipListModel* model = Model();
    if (!model ||
        (index.column() != TClipListModel::kPlayColumn && index.column() != TClipListModel::kPauseColumn &&
         index.column() != TClipListModel::kCdTextColumn))
      return;
    const QRect cell = m_table->visualRect(index);
    // setData serves as a command here: the click role makes the model act, and the cell's screen
    // rectangle tells it where to open a menu.
    model->setData(index, QRect(m_table->viewport()->mapToGlobal(cell.topLeft()), cell.size()),
                   TTableModel::kClickRole);
  });
}

bool TClipListControl::eventFilter(QObject* watched, QEvent* event)
{
  TClipListModel* model = Model();
  if (watched == m_table && event->type() == QEvent::KeyPress && model &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Delete)) {
    // Deletes the montage's selected clips; the rows follow.
    model->setData(m_table->currentIndex(), true, TTableModel::kDeleteRole);
    // The key counts as handled even when no clip was selected, so the table does not act on it as
    // well.
    return true;
  }
  return TToolPanel::eventFilter(watched, event);
}

TClipListControl::~TClipListControl() = default;

QSize TClipListControl::sizeHint() const
{
  return QSize(650, 200);
}

QSize TClipListControl::minimumSizeHint() const
{
  return TToolPanel::minimumSizeHint().expandedTo(QSize(400, 150));
}

QString TClipListControl::Title() const
{
  return tr("<color1>CD</color1>");
}

QIcon TClipListControl::TabIcon() const
{
  return Icon(QStringLiteral("tab_cd 12"));
}

void TClipListControl::SetDefaultFocus()
{
  m_table->setFocus(Qt::OtherFocusReason);
}

TMontage* TClipListControl::Montage() const
{
  return m_montage.data();
}

// Null only when no montage is attached or the attached one was destroyed; otherwise
// ClipListModelOf makes the model if the montage has none yet.
TClipListModel* TClipListControl::Model() const
{
  return m_montage ? &ClipListModelOf(*m_montage) : nullptr;
}

TClip* TClipListControl::CurrentClip() const
{
  TClipListModel* model = Model();
  const QModelIndex current = model ? model->SelectionModel()->currentIndex() : QModelIndex();
  return current.isValid() ? model->ClipAt(current.row()) : nullptr;
}

void TClipListControl::showEvent(QShowEvent* event)
{
  TToolPanel::showEvent(event);
  if (m_table->model())
    m_table->resizeColumnsToContents();
}

void TClipListControl::_OnNewFocusedDocument(TDocument*, TDocument* current)
{
  auto* montage = qobject_cast<TMontage*>(current);
  if (montage == m_montage)
    return;
  // Detach reaches the old model through m_montage, so it has to run before Attach replaces that
  // pointer. A document that is no montage casts to null and leaves the table empty.
  Detach();
  if (montage)
    Attach(*montage);
  m_bars->FollowMontage(montage);
}

void TClipListControl::Detach()
{
  TClipListModel* model = Model();
  if (!model)
    return;
  disconnect(model->SelectionModel(), nullptr, this, nullptr);
  disconnect(model, nullptr, this, nullptr);
  disconnect(m_montage, nullptr, this, nullptr);
  // Read while the table still has its rows. An empty list gives -1, which Attach takes as nothing
  // to restore.
  m_topRows.insert(m_montage->GetProperties().uniqueId, m_table->rowAt(0));
  m_table->setModel(nullptr);
  m_montage = nullptr;
}

void TClipListControl::Attach(TMontage& montage)
{
  // Set first, since Model() below looks the model up through it.
  m_montage = &montage;
  TClipListModel* model = Model();
  m_table->setModel(model);
  // Has to follow setModel, which gives the view a fresh selection model of its own; the shared
  // one is what keeps the selection per montage.
  m_table->setSelectionModel(model->SelectionModel());
  // A view does not own its delegates, and the old one was built for the previous montage's model.
  // On the first attach there is none and the delete does nothing.
  delete m_table->itemDelegateForColumn(TClipListModel::kGainColumn);
  m_table->setItemDelegateForColumn(TClipListModel::kGainColumn, new TClipGainDelegate(*model, m_table));
  {
    // Without the block, showing the stored order would emit sortIndicatorChanged and start a sort
    // through the model.
    const QSignalBlocker block(m_table->horizontalHeader());
    m_table->horizontalHeader()->setSortIndicator(model->SortColumn(), model->SortOrder());
  }
  model->_Reset();
  connect(model->SelectionModel(), &QItemSelectionModel::currentChanged, this,
          &TClipListControl::_CurrentChanged);
  connect(model->SelectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TClipListControl::_OnUpdatedSelectionModel);
  connect(&montage, &TMontage::SignalActiveClip, this, &TClipListControl::_EnsureVisibleSelection);
  connect(model, &TTableModel::SignalSorted, this, &TClipListControl::_EnsureVisibleSelection);
  connect(model, &TClipListModel::SignalPlayFrom, this, &TClipListControl::PlayFrom);
  model->_UpdatedSourceSelection();
  const int top = m_topRows.value(montage.GetProperties().uniqueId, -1);
  if (top >= 0)
    m_table->scrollTo(model->index(top, 0), QAbstractItemView::PositionAtTop);
}

void TClipListControl::_CurrentChanged(const QModelIndex& current, const QModelIndex&)
{
  TClipListModel* model = Model();
  if (!model || !current.isValid())
    return;
  TClip* clip = model->ClipAt(current.row());
  // The row still stands for a clip that has left the montage, so there is nothing to make active.
  if (!clip) {
    m_montage->Selection().DeselectAllClips();
    return;
  }
  // While this counter is up, the model does not rebuild the selection or move the current cell,
  // and _EnsureVisibleSelection does not scroll, although SetActiveClip may report changes.
  const TClipListModel::TDepthGuard following(model->Depth().current);
  if (!m_montage->GetOptions().selectedClipsOnly)
    m_montage->SetActiveClip(clip, false);
  // The view stays where it is while it follows playback, while the user
  // types an ISRC, CD-Text or opens effects, and while the selection comes
  // from the montage.
  const bool followsPlayback = m_montage->IsBeingPlayed();
  const int column = current.column();
  if (followsPlayback || column == TClipListModel::kFxColumn || column == TClipListModel::kIsrcColumn ||
      column == TClipListModel::kCdTextColumn || model->Depth().pull > 0)
    return;
  auto* view = qobject_cast<TMontageView*>(m_montage->GetAttachedView());
  if (TTrackArea* area = view ? view->GetTrackArea() : nullptr)
    RevealClip(*area, *clip, ClipListSettings().autoZoom, ClipListSettings().autoVisible);
}

void RevealClip(TTrackArea& area, const TClip& clip, bool zoom, bool reveal)
{
  const frame_t length = clip.GetLength();
  // The start stops at the montage's beginning: a clip of 1000 frames that starts at 50, with a
  // share of 0.1, gets a margin of 100 and a range from 0 to 100 frames past its end.
  const auto widened = [&](double share) {
    const frame_t margin = frame_t(length * share);
    return TFrameRange(std::max<frame_t>(0, clip.GetClipStart() - margin), clip.GetClipEnd() + margin);
  };
  // Zooming takes precedence over revealing and happens even when the clip is already in sight.
  if (zoom) {
    area.SetVisibleRange(widened(0.1));
    return;
  }
  const TFrameRange visible = area.VisibleFrameRange();
  if (!reveal || (clip.GetClipStart() >= visible.first && clip.GetClipEnd() <= visible.last))
    return;
  // Both ends of the visible range count, hence the + 1: a view of frames 0 to 999 centres a clip
  // of 1000 frames, while one of 1001 is shown with 300 frames on each side.
  if (length > visible.last - visible.first + 1)
    area.SetVisibleRange(widened(0.3));
  else
    area.CenterOn(clip.GetClipStart() + length / 2);
}

void TClipListControl::_OnUpdatedSelectionModel(const QItemSelection&, const QItemSelection&)
{
  TClipListModel* model = Model();
  if (!model || model->Depth().pull > 0)
    return;
  // Keeps the model from pulling the selection back into the table while the clips are still being
  // selected one by one.
  const TClipListModel::TDepthGuard pushing(model->Depth().push);
  TMontageSelection& selection = m_montage->Selection();
  selection.SaveSelectionState(true);
  QList<int> rows;
  // The selection lists cells, not rows, so one selected row turns up several times and is taken
  // once.
  for (const QModelIndex& index : model->SelectionModel()->selectedIndexes())
    if (!rows.contains(index.row()))
      rows << index.row();
  for (int row : rows)
    if (TClip* clip = model->ClipAt(row))
      clip->Select();
  selection.MarkDirty();
  (void)selection.ReportSelectionChanges(true, 0, nullptr); // tells each changed clip, then the selection
}

void TClipListControl::_EnsureVisibleSelection()
{
  TClipListModel* model = Model();
  // The current row is what started this change, so the table is already there.
  if (!model || model->Depth().current > 0)
    return;
  const int row = model->RowOf(m_montage->GetFocusedClip());
  if (row >= 0)
    m_table->MakeRowVisible(row);
}

// Returns the clip's id as a key for the caller to hand back later. For a clip with id 7, the
// query hint returns "7" and starts nothing; "7" while the montage plays stops it; another hint,
// or "7" while it is stopped, plays from the clip's start. Without a current clip the result is
// empty.
QString TClipListControl::_Play(QString hint, EPlayRangeOptions)
{
  TClip* clip = m_montage ? CurrentClip() : nullptr;
  if (!clip)
    return QString();
  const QString key = QString::number(clip->GetId());
  if (hint == ks_playbackQueryHint)
    return key;
  if (hint == key && m_montage->IsBeingPlayed()) {
    m_montage->StopPlayback();
    return key;
  }
  PlayFrom(clip->GetClipStart());
  return key;
}

void TClipListControl::PlayFrom(qint64 position)
{
  if (m_montage)
    WarnOfPlaybackRefusal(
        StartPlayingDocument(*m_montage, true, EPlayKind::kFromHintToEnd, std::max<qint64>(0, position), 0));
}
