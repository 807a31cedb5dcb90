/*
 * Builds the tab that shows a montage and keeps its track area, scroll bars, zoom wheels and undo
 * history in step. Changes of what is shown run between BeginUpdate and EndUpdate: the first takes
 * a snapshot, the last records one step if it has an effect, and TApplyingSnapshot suspends both.
 * A timer polls the playing position and scrolls after it. The shown range and tracks come from
 * the montage's stored memento at construction and go back to it in the destructor.
 */
#include "gui/montage/TMontageView.h"

#include "framework/appkit/TDocMimeData.h"
#include "framework/runtime/TAppRunState.h"
#include "gui/appkit/QtThumbWheel.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TBackstagePage.h"
#include "gui/appkit/TDrag.h"
#include "gui/montage/MontageNudgeTargets.h"
#include "gui/montage/MontageViewSnapshots.h"
#include "gui/montage/TMontageCommandFamily.h"
#include "gui/montage/TMontageViewKeys.h"
#include "gui/montage/TOp_ApplyAudioMontageSnapshot.h"
#include "gui/montage/TTrackArea.h"
#include "gui/montage/TTrackHeaders.h"
#include "gui/waveview/WaveMouseSupport.h"
#include "model/montage/MontageGlobalSettings.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageSignaler.h"
#include "model/montage/TMontageViewDelayedMemento.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

// The montage must not be null: the layout is made from a reference to it before the body runs.
TMontageView::TMontageView(QWidget* parent, TMontage* montage)
    : TAudioObjectWidget(parent, montage), m_montage(montage), m_layout(*montage)
{
  // Has to come first, as it creates the track area, headers, scroll bars and wheels that the
  // steps below attach, fill and connect.
  BuildForm();
  SetLabelsWhatsThis(this, false);
  // Its resizes lay out the time range shown.
  m_trackArea->installEventFilter(this);
  m_trackArea->Attach(this, &m_layout, m_montage);
  m_trackHeader->Attach(&m_layout, m_montage, this);
  m_commandFamilies = MakeMontageCommandFamilies(*this);
  BuildStatusBar();
  BuildZoomWheels();
  ConnectScrollBars();
  ApplyStripStyle();
  for (QToolButton* button : std::as_const(m_smallButtons))
    SetWhatsThisAsToolTip(button);
  connect(m_trackArea, &TTrackArea::SignalNewVisibleRange, this, &TMontageView::UpdateScrollBars);
  connect(m_trackArea, &TTrackArea::SignalTracksLaidOut, this, &TMontageView::UpdateScrollBars);
  // Connected after UpdateScrollBars on the same signal. Qt calls slots in the order of
  // connection, so listeners of the view's own signal find the scroll bars already up to date.
  connect(m_trackArea, &TTrackArea::SignalNewVisibleRange, this, &TMontageView::SignalNewVisibleRange);
  connect(m_montage, &TAudioObject::SignalNewSize, this, &TMontageView::UpdateScrollBars);
  // From here Active() can find this view through the montage; the destructor takes the link back.
  m_montage->AttachView(this);
  // The state the montage's last view left (kept in this run or read from
  // its file), unless Control is held: then the whole montage.
  (void)TakeStoredViewMemento(*m_montage, m_memento,
                              QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier);
  m_playbackPoll.setInterval(kPlaybackPollMs);
  connect(&m_playbackPoll, &QTimer::timeout, this, &TMontageView::FollowPlayback);
  new TMontageViewKeys(*this);
  // The focused clip the commands act on follows the cursor.
  connect(m_montage, &TAudioObject::SignalNewCursorPosition, this, &TMontageView::RefindFocusedClip);
  // A controller acts on the active montage: its active view tells the user.
  connect(m_montage, &TMontage::SignalControllerOutcome, this, [this](const TControllerOutcome& outcome) {
    const IDocumentView* active = TMontageSignaler::Instance().ActiveView();
    if (active && active->ViewObject() == this)
      TellControllerOutcome(*this, outcome);
  });
  FollowNotificationsWhileActive();
}

// The base class handles the step first, so listeners that read the history on the signal see it
// included.
void TMontageView::OnOperationDone(qint64 operationId)
{
  TAudioObjectWidget::OnOperationDone(operationId);
  emit SignalNavigationEvent();
}

void TMontageView::OnHistoryMoved()
{
  TAudioObjectWidget::OnHistoryMoved();
  emit SignalNavigationEvent();
}

// The active clip is set only when the lookup gives another clip than the present one, so cursor
// moves that stay within a clip change nothing.
void TMontageView::RefindFocusedClip()
{
  TClip* found = m_montage->GetFocusedClip(true);
  if (found != m_montage->GetFocusedClip(false))
    m_montage->SetActiveClip(found, false);
}

QObject* TMontageView::CommandReceiver(const QByteArray& key)
{
  // indexOfSlot compares normalized signatures, so the text is built in that form: a slot name
  // _ActMuteTrack becomes "_ActMuteTrack(const TActionRegistry*)", which TMontageTrackCommands
  // answers to.
  const QByteArray slot =
      QMetaObject::normalizedSignature(TActionRegistry::SlotNameOf(key) + "(const TActionRegistry*)");
  for (QObject* family : std::as_const(m_commandFamilies))
    if (family->metaObject()->indexOfSlot(slot.constData()) >= 0)
      return family;
  // Also returned when the view itself has no such slot; that isn't tested here.
  return this;
}

TMontageView::~TMontageView()
{
  // A bracket still open is dropped unrecorded, as its step was made for this view.
  m_pendingStep.reset();
  // Read now, while the track area still exists: child widgets go later, in QWidget's destructor.
  // A view closed before its first real layout keeps the memento it took over, so the montage's
  // stored range isn't replaced by a meaningless one.
  if (m_initialized)
    m_memento = CurrentMemento();
  if (m_montage->IsPlaying())
    m_montage->StopPlayback();
  disconnect(m_activeViewWatch);
  SetNotificationsActive(false);
  // Another view may have attached itself to the montage since; its link must stay.
  if (m_montage->GetAttachedView() == this)
    m_montage->AttachView(nullptr);
  // The montage keeps it for its file and for its next view.
  StoreViewMemento(*m_montage, &m_memento);
}

TMontageViewDelayedMemento TMontageView::CurrentMemento() const
{
  TMontageViewDelayedMemento memento;
  memento.visibleFrames = m_trackArea->VisibleFrameRange();
  memento.firstTrack = m_layout.first;
  memento.trackCount = m_layout.count;
  return memento;
}

std::shared_ptr<TViewMemento> TMontageView::GrabMemento() const
{
  // Before initialization the track area doesn't yet show the remembered range, so the memento
  // taken over is handed out instead.
  return std::make_shared<TMontageViewDelayedMemento>(m_initialized ? CurrentMemento() : m_memento);
}

TMontageView* TMontageView::Create(TDocument* montage)
{
  // The cast gives null for a null document or one of another type, which keeps both away from the
  // constructor.
  auto* document = qobject_cast<TMontage*>(montage);
  return document ? new TMontageView(nullptr, document) : nullptr;
}

TMontageView* TMontageView::Active()
{
  TMontage* montage = TMontageSignaler::Instance().GetActiveMontage();
  return montage ? qobject_cast<TMontageView*>(montage->GetAttachedView()) : nullptr;
}

// Lays out a grid of three columns: headers, track area and vertical strip, with the horizontal
// strip and the status bar in rows below. Widgets appear in a strip in the order they are added,
// so the track buttons are built between the scroll bars and the zoom wheels.
void TMontageView::BuildForm()
{
  resize(918, 805);
  auto* grid = new QGridLayout;
  grid->setSpacing(0);
  grid->setContentsMargins(0, 0, 0, 0);
  auto* headerColumn = new QVBoxLayout;
  headerColumn->setObjectName(QStringLiteral("verticalLayout"));
  headerColumn->setSpacing(0);
  m_corner = new QWidget(this);
  m_corner->setObjectName(QStringLiteral("m_corner"));
  m_corner->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  m_corner->setMinimumSize(60, 40);
  m_corner->setAutoFillBackground(true);
  m_trackHeader = new TTrackHeaders(this);
  headerColumn->addWidget(m_corner);
  headerColumn->addWidget(m_trackHeader);
  grid->addLayout(headerColumn, 0, 0);

  m_trackArea = new TTrackArea(this);
  grid->addWidget(m_trackArea, 0, 1);

  auto* verticalStrip = new QVBoxLayout;
  verticalStrip->setObjectName(QStringLiteral("m_verticalScrollLayout"));
  verticalStrip->setSpacing(1);
  verticalStrip->setContentsMargins(0, 0, 0, 1);
  m_verticalStrip = verticalStrip;
  m_vertScrollBar = new TScrollBar(Qt::Vertical, this);
  m_vertScrollBar->setObjectName(QStringLiteral("m_vertScrollBar"));
  m_vertScrollBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  verticalStrip->addWidget(m_vertScrollBar);
  auto* horizontalStrip = new QHBoxLayout;
  horizontalStrip->setObjectName(QStringLiteral("m_horizontalScrollLayout"));
  horizontalStrip->setSpacing(1);
  horizontalStrip->setContentsMargins(0, 0, 2, 0);
  m_horizontalStrip = horizontalStrip;
  m_horzScrollBar = new TScrollBar(Qt::Horizontal, this);
  m_horzScrollBar->setObjectName(QStringLiteral("m_horzScrollBar"));
  m_horzScrollBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  horizontalStrip->addWidget(m_horzScrollBar);
  BuildTrackButtons(*verticalStrip, *horizontalStrip);
  m_vertZoom = new QtThumbWheel(Qt::Vertical, this);
  m_vertZoom->setObjectName(QStringLiteral("m_vertZoom"));
  m_vertZoom->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  m_vertZoom->setMaximumSize(30, 72);
  m_vertZoom->setFocusPolicy(Qt::NoFocus);
  m_vertZoom->setToolTip(QCoreApplication::translate("MontageFrame", "Vertical Zoom"));
  verticalStrip->addWidget(m_vertZoom);
  grid->addLayout(verticalStrip, 0, 2);

  m_horzZoom = new QtThumbWheel(Qt::Horizontal, this);
  m_horzZoom->setObjectName(QStringLiteral("m_horzZoom"));
  m_horzZoom->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
  m_horzZoom->setMaximumSize(72, 30);
  m_horzZoom->setFocusPolicy(Qt::NoFocus);
  m_horzZoom->setToolTip(QCoreApplication::translate("MontageFrame", "Horizontal Zoom"));
  horizontalStrip->addWidget(m_horzZoom);
  // Starts in column 1 and spans two, so the time scroll bar begins under the track area and the
  // space under the headers stays empty.
  grid->addLayout(horizontalStrip, 1, 1, 1, 2);

  m_statusBar = new QStatusBar(this);
  m_statusBar->setFixedHeight(23);
  m_statusBar->setSizeGripEnabled(false);
  grid->addWidget(m_statusBar, 2, 0, 1, 3);
  setLayout(grid);
}

// The factor lives in the montage's options, not in the view or its memento.
float TMontageView::GetVerticalZoom() const
{
  return m_montage->GetOptions().clipWaveformZoom;
}

void TMontageView::SetVerticalZoom(float zoom)
{
  if (zoom == GetVerticalZoom())
    return;
  // Opened before the option is written, so the snapshot still holds the old factor and the change
  // can count as a step.
  UpdateGuard guard(this);
  m_montage->Options().clipWaveformZoom = zoom;
  // Raised around setValue so that the wheel's change isn't taken for the user's. It is a counter,
  // so nested settings don't clear it too early.
  ++m_settingWheel;
  m_vertZoom->setValue(m_vertZoomMap.ValueToIndex(zoom, false));
  --m_settingWheel;
  m_trackArea->RequestRepaint(true);
}

void TMontageView::BeginUpdate(bool closePending, bool im)
{
  if (m_applyingSnapshot)
    return;
  // Forces the open step to its end whatever its depth: at a nesting of 3 the count is set to 1,
  // and the single EndUpdate brings it to 0 and records. The three outer brackets then find no
  // step when they end after the new one, and do nothing.
  if (closePending && m_pendingStep) {
    if (m_updateNesting > 0)
      m_updateNesting = 1;
    EndUpdate();
  }
  // The outermost bracket alone takes the snapshot and chooses the step's form; im has no effect
  // on a nested one.
  if (!m_pendingStep) {
    const TMontageSnapshot before = TakeViewSnapshot(*this, true, TMontageSnapshot::kWholeState);
    m_pendingStep.reset(im ? new TOp_ApplyAudioMontageSnapshotIM(this, before)
                           : new TOp_ApplyAudioMontageSnapshot(this, before));
    m_updateNesting = 0;
  }
  ++m_updateNesting;
}

void TMontageView::EndUpdate()
{
  // Neither end of a bracket counts while a snapshot is applied, so a bracket must open and close
  // on the same side of a TApplyingSnapshot, or the nesting goes wrong.
  if (TAppRunState::IsShuttingDown() || m_applyingSnapshot || !m_pendingStep)
    return;
  // With two brackets open, the first end takes the count from 2 to 1 and returns; the second
  // reaches 0 and closes the step.
  if (--m_updateNesting > 0)
    return;
  m_updateNesting = 0;
  // Moved out before it is recorded, so IsUpdating is already false and a bracket opened during
  // the recording starts a step of its own.
  std::unique_ptr<TOp_ApplyAudioMontageSnapshot> step = std::move(m_pendingStep);
  // Recorded as done: the view already shows the new state.
  if (step->HasEffect())
    RecordOperation(std::move(step));
}

TMontageView::UpdateGuard::UpdateGuard(TMontageView* view, bool closePending, bool im, bool skip)
    : m_view(view), m_ended(skip)
{
  if (!skip)
    m_view->BeginUpdate(closePending, im);
}

void TMontageView::UpdateGuard::End()
{
  if (m_ended)
    return;
  m_ended = true;
  m_view->EndUpdate();
}

void TMontageView::_DragStart()
{
  // The montage as a document, for a drop into another montage or a
  // window that opens documents; copying is what a plain drop does.
  auto* data = new TDocMimeData(m_montage);
  TDrag drag(this, TDragPicture(this), data);
  // The drop target takes the document itself: the action adds nothing here.
  (void)drag.ExecDrag(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

QIcon TMontageView::TabIcon() const
{
  return TAudioObjectWidget::TabIcon();
}

// A negative mode centres the position even when it shows already; the others leave a visible
// position alone. Mode 0 puts it 20 pixels in from the left edge, a higher one 20 pixels in from
// the right.
bool TMontageView::ScrollIntoView(frame_t position, int mode)
{
  const TFrameRange shown = m_trackArea->VisibleFrameRange();
  if (mode >= 0 && position >= shown.first && position <= shown.last)
    return false;
  // If 20 pixels are 2000 frames and 0 to 99999 are shown, position 150000 asks for the first
  // frame 148000 in mode 0. In mode 1 it asks for 150000 + 2000 - 99999 = 52001, which makes
  // 152000 the last frame.
  const frame_t margin = m_trackArea->GetZoom().PixelToSample(20);
  const frame_t before = m_trackArea->FirstVisibleFrame();
  if (mode < 0)
    m_trackArea->CenterOn(position);
  else if (mode == 0)
    m_trackArea->ScrollTo(position - margin);
  else
    m_trackArea->ScrollTo(position + margin - (shown.last - shown.first));
  // Tells whether the left edge moved, so a scroll that ends where it began gives false.
  return m_trackArea->FirstVisibleFrame() != before;
}

// Unit 0 steps one pixel, unit 2 ten times the normal cursor step, any other unit the normal step.
// Direction 2 goes back, any other forward.
void TMontageView::MoveCursorByController(int direction, int unit, double amount)
{
  const frame_t pixels = m_trackArea->GetZoom().PixelToSample(1);
  const frame_t step =
      unit == 0 ? pixels : pixels * CursorStepPixels(m_trackArea->width()) * (unit == 2 ? 10 : 1);
  // An amount below 1 counts as 1. With 100 frames to a pixel and a cursor step of 5 pixels, unit
  // 2 and amount 1.5 give 100 * 5 * 10 * 1.5 = 7500 frames; going back from 3000, the cursor then
  // stops at 0.
  const frame_t delta = frame_t(double(step) * std::max(1.0, amount)) * (direction == 2 ? -1 : 1);
  m_montage->SetCursor(std::max<frame_t>(0, m_montage->GetCursor() + delta), true, true);
  ScrollIntoView(m_montage->GetCursor(), 0);
}

void TMontageView::PlaybackStateChanged()
{
  m_trackHeader->WatchMeters();
  // Gives a poll that is already running the full number of idle looks again; 50 looks at 40 ms
  // are about two seconds.
  m_idlePolls = 0;
  if (!m_playbackPoll.isActive())
    m_playbackPoll.start();
  // Called directly so that the view doesn't wait for the first timer tick.
  FollowPlayback();
}

void TMontageView::FollowPlayback()
{
  bool playing = false;
  const frame_t position = TAudioObject::GetPlaybackPosition(m_montage, &playing);
  if (!playing) {
    // A start still being prepared is looked for a while.
    if (++m_idlePolls >= kIdlePollsBeforeSleep)
      m_playbackPoll.stop();
    m_trackArea->RequestRepaint(false);
    return;
  }
  m_idlePolls = 0;
  // The start may have been announced before the montage played.
  m_trackHeader->WatchMeters();
  // While a gesture runs, the view stays under the user's hand.
  const int mode = MontageSettings().scrollOnPlay;
  if (mode != kSteadyView && !TScrollOnPlaySuspension::IsActive()) {
    const TFrameRange shown = m_trackArea->VisibleFrameRange();
    // Half the shown length, the distance from the left edge to the middle: with 0 to 999 shown it
    // is 500, so position 800 asks for a first frame of 300.
    const frame_t half = (shown.last - shown.first + 1) / 2;
    const bool hidden = position < shown.first || position > shown.last;
    std::optional<frame_t> first;
    // A scrolling view moves only when the wanted first frame isn't already at pixel 0, which
    // spares scrolls too small to see. Within the first half width no such frame exists, so the
    // view stays until the position is out of sight and then goes to 0.
    if (mode == kScrollingView && position - half >= 0 && m_trackArea->FrameToX(position - half) != 0)
      first = position - half;
    else if (hidden)
      first = mode == kScrollingView ? std::max<frame_t>(0, position - half) : position;
    // Following the playback is no step to go back to.
    if (first) {
      TApplyingSnapshot noStep(*this);
      m_trackArea->ScrollTo(*first);
    }
  }
  m_trackArea->RequestRepaint(false);
}

void TMontageView::Repaint()
{
  m_trackArea->RequestRepaint(false);
}

void TMontageView::RepaintCursor()
{
  m_trackArea->RequestCursorRepaint();
}

QWidget* TMontageView::EditPane(int index) const
{
  // Index 0 is the one pane; callers must expect null for others.
  return index == 0 ? m_trackArea : nullptr;
}
