/*
 * Runs the view of one audio document, which shows it in a main wave control and a secondary
 * overview above it. Document notices come in through OnUpdate, and OnViewMessage hands them to
 * both scenes; the playback position is polled by a timer and takes the same path. Tool, style and
 * synchronisation state is kept here or in the controls, and changes to it are pushed out to the
 * scenes, rulers and mapped actions. The constructor must attach both controls before anything
 * asks for their scenes.
 */
#include "gui/waveview/TWaveView.h"
#include "gui/waveview/WaveDocumentRequests.h"

#include "framework/appkit/TDocMimeData.h"
#include "framework/runtime/TAppRunState.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/KeyboardState.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TDrag.h"
#include "gui/appkit/TGuiApplication.h"
#include "gui/appkit/TStatusBarLabel.h"
#include "gui/appkit/TStatusIndicatorRow.h"
#include "gui/appkit/TTabGroup.h"
#include "gui/waveview/IWaveViewWindow.h"
#include "gui/waveview/TLevelRuler.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/TWaveStyle.h"
#include "gui/waveview/TWaveViewWindowSignaler.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "model/document/TWave.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

#include <cmath>
#include <initializer_list>

namespace {

// One tool change at a time in the whole program: the notifications and
// command refreshes it sets off may come back to it.
int g_toolChangeNesting = 0;

} // namespace

TWaveView::TWaveView(QWidget* parent, TWave* document, const TWaveViewMemento* memento)
    : TAudioObjectWidget(parent, document), m_document(document)
{
  // Creates the child widgets, so it has to run before the splitter, the controls or the status
  // bar are used.
  setupUi(this);
  setAttribute(Qt::WA_DeleteOnClose);
  connect(m_waveControls, &QSplitter::splitterMoved, this, &TWaveView::_UserResizedSplitter);
  // Index 1 is the main control, which the user can't drag shut; the overview at index 0 has no
  // such limit.
  m_waveControls->setCollapsible(1, false);
  bool overviewCollapsed = false;
  // While the program starts or restores a window layout the preferences are left out, and the
  // overview starts open unless the memento's sizes say otherwise.
  if (!TGuiApplication::StartupOrRestoringGeneralWindowLayout()) {
    const TWaveViewPreferences prefs = WaveViewPreferences();
    // With the overview preference on and the extra-tab-group one off, the overview is collapsed
    // only if the parent is a crowded tab group. With the first one off it is collapsed
    // everywhere.
    overviewCollapsed = !prefs.openWaveWithOverView || (!prefs.openWaveWithOverViewInExtraTabGroup &&
                                                        WaveViewWindow().IsInCrowdedTabGroup(parent));
    if (overviewCollapsed)
      m_waveControls->Collapse(0, 16);
  }
  // A collapsed overview stays collapsed when the view first gets its size
  // in its tab: the main control takes all the growth.
  m_waveControls->setStretchFactor(0, overviewCollapsed ? 0 : 25);
  // QSplitter multiplies these factors by the initial sizes, so 25 against 100 is not a plain
  // one-to-four split. This call precedes RestoreLayout, whose saved sizes replace a collapse made
  // above.
  m_waveControls->setStretchFactor(1, 100);
  if (memento)
    RestoreLayout(*memento);

  m_mainWaveControl->Attach(this, document, 0,
                            memento ? &memento->m_mainControlMemento.m_sceneState : nullptr);
  m_topWaveControl->Attach(this, document, 1,
                           memento ? &memento->m_secondaryControlMemento.m_sceneState : nullptr);

  TWaveScene* mainScene = GetMainScene();
  connect(mainScene, &TWaveScene::SignalSceneZoomingX, this, &TWaveView::_UpdatedMainControlXZoom);
  connect(mainScene, &TWaveScene::SignalSceneZoomingY, this,
          [] { UpdateMappedWaveAction("ActZoomResetVertical"); });
  AnswerDocumentRequests(*this, *document);
  // No source control is passed, so no range is pushed and each control keeps the scene state it
  // was just attached with.
  if (memento && memento->m_synchronised && !m_synchronised)
    SetSynchronised(true, nullptr);

  // The panes take their chosen style when they are first laid out and
  // painted; the level rulers take their width from it now.
  ChooseStyles();
  const TAppSignals* appSignals = &TAppSignals::Instance();
  connect(appSignals, &TAppSignals::SignalUpdatedWaveStyleCondition, this, &TWaveView::_SelectStyle);
  connect(appSignals, &TAppSignals::SignalUpdatedWaveStyle, this, &TWaveView::_UpdatedWaveStyle);
  connect(appSignals, &TAppSignals::SignalChangeAboutSequencerAudioFileEvent, this,
          &TWaveView::_SequencerFileChanged);
  connect(document, &TAudioObject::SignalPossibleStyleSwitch, this, &TWaveView::_SelectStyle);
  m_statusBar->setFixedHeight(23);
  m_statusBar->installEventFilter(this);
  // Queued, so the message is shown from the event loop after the code that emitted the signal has
  // returned, not in the middle of the operation.
  connect(document, &TWave::SignalOperationDone, this, &TWaveView::_OperationDone, Qt::QueuedConnection);
  // The rulers draw the selected markers apart; they are part of the
  // scene's cached image, which is painted again.
  connect(document, &TWave::SignalMarkerSelection, this, [this] {
    for (TWaveScene* scene : {GetMainScene(), GetSecondaryScene()})
      scene->UpdateRulerBand(true);
  });

  // The playback engine publishes its position; the view looks at it while
  // the document plays, and stops looking a while after it stopped (told
  // when playback starts again), so that an idle view sleeps.
  m_playbackPoll.setInterval(kPlaybackPollMs);
  connect(&m_playbackPoll, &QTimer::timeout, this, &TWaveView::FollowPlayback);
  m_playbackPoll.start();

  // The tool stays the same; the call is made for its side effects, refreshing the tool actions
  // and announcing the view. It comes last so that listeners meet a view that is fully set up.
  SetTool(m_tool);
}

TWaveView::~TWaveView()
{
  // Stopped first, so that no further tick can reach scenes that are being taken down.
  m_playbackPoll.stop();
  // Running mouse actions pin this view's tool: they end while it exists.
  // The panes outlive this part of the view while the widget base takes
  // them down (hiding them sends their scenes a last leave event): what
  // they report no longer reaches the view.
  for (TWaveScene* scene : {GetMainScene(), GetSecondaryScene()})
    if (scene) {
      scene->GetMouseObserver().DiscardAction();
      disconnect(scene, nullptr, this, nullptr);
    }
  // Withdraws this view's Mid/Side entry, which is keyed by the view's pointer and must not
  // outlive it.
  if (m_document)
    m_document->ViewRequests().SetViewShowsMidSide(this, false);
  const TWaveViewPreferences prefs = WaveViewPreferences();
  // A sequencer file whose view goes away ends its edit session, unless exchange is switched off
  // in the preferences.
  if (!prefs.noExchange && m_document && WaveViewWindow().IsSequencerFile(*m_document))
    emit TWaveViewWindowSignaler::Instance().SignalCancelSequencerEdit(m_document->GetFileName().qString());
}

TWaveScene* TWaveView::GetMainScene() const
{
  return m_mainWaveControl->GetScene();
}

TWaveScene* TWaveView::GetSecondaryScene() const
{
  return m_topWaveControl->GetScene();
}

// Partners are set or cleared on both controls together, so the link is never one-sided. A call
// that doesn't change the state returns early and pushes no range, even if it names another source
// control.
void TWaveView::SetSynchronised(bool on, TWaveControl* from)
{
  if (m_synchronised == on)
    return;
  m_synchronised = on;
  m_mainWaveControl->SetSyncPartner(on ? m_topWaveControl : nullptr);
  m_topWaveControl->SetSyncPartner(on ? m_mainWaveControl : nullptr);
  if (on && from)
    from->PushRangeToPartner();
}

void TWaveView::SetTool(int tool)
{
  // A nested call is dropped, not queued: a listener that sets a tool while handling the change
  // has no effect.
  if (g_toolChangeNesting > 0)
    return;
  ++g_toolChangeNesting;
  struct TLeave
  {
    // Lowers the count on every way out, exceptions included. Without it one early exit would
    // block tool changes in all views.
    ~TLeave() { --g_toolChangeNesting; }
  } leave;
  // Stored before the actions are refreshed and the signal goes out, since their handlers may read
  // the tool back.
  m_tool = tool;
  if (tool == kToolTimeSelection && m_document)
    OnViewMessage(kMessageRepaintAll, 0, 0);
  UpdateWaveToolActions();
  emit TWaveViewWindowSignaler::Instance().SignalViewChanged(this);
}

void TWaveView::SetTemporaryTool(int tool)
{
  // Overrides the chosen tool without replacing it; -1 ends the override and m_tool applies again.
  // Unlike SetTool, this emits no view-changed signal.
  m_temporaryTool = tool;
  UpdateWaveToolActions();
}

// The first match wins: temporary tool, then Alt, then Control alone. With the pen chosen, the
// main control gives the pen, or zoom under Control; the secondary control ignores the chosen tool
// and gives zoom, or time selection under Control. Alt gives play in both.
int TWaveView::GetEffectiveTool(bool mainControl) const
{
  if (m_temporaryTool != -1)
    return m_temporaryTool;
  if (IsAltPressed())
    return kToolPlay;
  if (mainControl)
    return IsControlPressedOnly() ? kToolZoom : m_tool;
  return IsControlPressedOnly() ? kToolTimeSelection : kToolZoom;
}

std::shared_ptr<TWaveViewMemento> TWaveView::GetMemento() const
{
  auto memento = std::make_shared<TWaveViewMemento>();
  // Sizes from the user's last drag are preferred to the current ones, which may have changed
  // since with the window. Index 0 is the overview, index 1 the main control.
  const QList<int> sizes = m_splitterSizes.isEmpty() ? m_waveControls->sizes() : m_splitterSizes;
  if (sizes.size() >= 2) {
    memento->m_secondaryHeight = sizes[0];
    memento->m_mainHeight = sizes[1];
  }
  memento->m_synchronised = m_synchronised;
  m_mainWaveControl->GetSceneState(memento->m_mainControlMemento);
  m_topWaveControl->GetSceneState(memento->m_secondaryControlMemento);
  return memento;
}

void TWaveView::RestoreLayout(const TWaveViewMemento& memento)
{
  // Zero is allowed for the overview but not for the main control. Heights 0 and 400 bring back a
  // collapsed overview, while 100 and 0 leave the splitter alone.
  if (memento.m_mainHeight > 0 && memento.m_secondaryHeight >= 0)
    m_waveControls->setSizes({memento.m_secondaryHeight, memento.m_mainHeight});
}

QIcon TWaveView::TabIcon() const
{
  // Playing is tested first, so a sequencer file shows the playing icon while it sounds and its
  // own icon otherwise.
  if (m_document && m_document->IsPlaying())
    return TAudioObjectWidget::TabIcon();
  // The file the sequencer handed over for editing.
  if (m_document && WaveViewWindow().IsSequencerFile(*m_document))
    return Icon(QStringLiteral("hexmor 16"));
  return TView::TabIcon();
}

void TWaveView::OnUpdate(int code, qint64 first, qint64 last, bool)
{
  OnViewMessage(code, first, last);
}

// Spreads a message over both scenes and returns true for every type, including those it ignores.
// The scenes are used without a null test, so both controls must be attached by then.
bool TWaveView::OnViewMessage(int type, qint64 a, qint64 b)
{
  TWaveScene* scenes[] = {GetMainScene(), GetSecondaryScene()};
  switch (type) {
  case kMessageRepaintAll:
    for (TWaveScene* scene : scenes) {
      // Only a full repaint drops the peaks, for when the audio itself may differ. The messages
      // below keep them and just redraw the image.
      scene->ForgetPeaks();
      scene->MarkImageDirty();
      scene->update();
    }
    break;
  // The channel-specific messages get no narrower treatment: each of them redraws both scenes
  // whole.
  case kMessageRepaintLeft:
  case kMessageRepaintRight:
  case kMessageRepaintChannels:
  case kMessageRepaint:
    for (TWaveScene* scene : scenes) {
      scene->MarkImageDirty();
      scene->update();
    }
    break;
  case kMessageHideCursor:
    RestartCursorBlink(false);
    break;
  case kMessageShowCursor:
    RestartCursorBlink(true);
    break;
  case kMessageTrackPlayback:
    for (TWaveScene* scene : scenes)
      scene->TrackPosition(a, b, 1, true);
    break;
  case kMessageStopTracking:
    // Position -1 tells the scenes that there is nothing left to track.
    for (TWaveScene* scene : scenes)
      scene->TrackPosition(-1, -1, 1, true);
    break;
  default:
    break;
  }
  return true;
}

void TWaveView::FollowPlayback()
{
  if (!m_document)
    return;
  bool playing = false;
  const frame_t position = TAudioObject::GetPlaybackPosition(m_document, &playing);
  // Both the engine's flag and the document's own state must say playing, or the position is not
  // shown.
  if (playing && m_document->IsPlaying()) {
    m_tracking = true;
    m_idlePolls = 0;
    OnViewMessage(kMessageTrackPlayback, position, -1);
  } else if (m_tracking) {
    // Cleared here so that the stop message goes out once per playback. This tick is not counted
    // as idle: with a limit of 3, the timer would stop on the fourth tick after the end of
    // playback.
    m_tracking = false;
    OnViewMessage(kMessageStopTracking, -1, -1);
  } else if (++m_idlePolls >= kIdlePollsBeforeSleep) {
    // A start still being prepared is looked for this long.
    m_playbackPoll.stop();
  }
}

void TWaveView::PlaybackStateChanged()
{
  // Reset before the timer starts, or the old count could put the view back to sleep on the first
  // idle tick.
  m_idlePolls = 0;
  // Starting a running QTimer would restart its interval, so only a sleeping one is started. The
  // direct call below then saves waiting for the first tick.
  if (!m_playbackPoll.isActive())
    m_playbackPoll.start();
  FollowPlayback();
}

void TWaveView::EnableEdit(bool enable)
{
  TView::EnableEdit(enable);
  // Cleared only when editing goes off, so a result message that arrives later is not wiped by
  // switching it on again.
  if (!enable)
    m_statusBar->clearMessage();
  ProgressControl().Reset(!enable, 0);
  ShowIndicators(enable);
  GetMainScene()->setEnabled(enable);
  GetSecondaryScene()->setEnabled(enable);
  // The view's tab turns its busy mark while editing is off.
  if (const auto [group, index] = OwnTab(); group)
    group->SetBusySpin(index, !enable);
}

void TWaveView::ShowIndicators(bool show)
{
  // There is no indicator row until the status bar has been built, and EnableEdit may be called
  // before that.
  if (!m_indicatorRow)
    return;
  QWidget* const indicators[] = {m_positionLabel, m_cursorButton, m_rangeButton,
                                 m_keyButton,     m_zoomButton,   m_propertiesButton};
  for (QWidget* indicator : indicators)
    if (indicator)
      m_indicatorRow->SetWanted(indicator, show);
}

void TWaveView::_SequencerFileChanged()
{
  if (const auto [group, index] = OwnTab(); group)
    group->RefreshTab(index);
}

QPixmap TWaveView::GrabThumbnail(const QSize& size)
{
  // An invalid or empty size returns the grab at full size. Otherwise it is fitted inside the size
  // with its proportions kept: 800 by 400 asked for at 100 by 100 gives 100 by 50.
  const QPixmap grab = GetMainScene()->grab();
  return size.isValid() && !size.isEmpty() ? grab.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                           : grab;
}

QWidget* TWaveView::EditPane(int index) const
{
  // Pane numbers run opposite to the splitter's: 0 is the main control here, but the overview in
  // the splitter sizes. Other numbers give null.
  return index == 0 ? static_cast<QWidget*>(m_mainWaveControl) : index == 1 ? m_topWaveControl : nullptr;
}

QObject* TWaveView::EditPaneReceiver(int index, const QByteArray& key) const
{
  TWaveControl* control = index == 0 ? m_mainWaveControl : index == 1 ? m_topWaveControl : nullptr;
  return control ? control->CommandReceiver(key) : nullptr;
}

const TTimeFormat* TWaveView::RulerTimeFormat() const
{
  return &GetMainScene()->GetTimeFormat();
}

void TWaveView::ScrollToViewPosition(frame_t position)
{
  m_mainWaveControl->ScrollToPosition(position, true);
}

void TWaveView::CentreOnCurrentPosition()
{
  m_mainWaveControl->CentrePlaybackPosition();
}

bool TWaveView::ScrollIntoView(frame_t position, int mode)
{
  return m_mainWaveControl->ScrollIntoView(position, mode);
}

void TWaveView::MoveCursorByController(int direction, int unit, double amount)
{
  if (direction != 0)
    MoveCursorBySteps(m_mainWaveControl, direction, unit, amount);
}

void TWaveView::Repaint()
{
  // Schedules a paint without marking the images dirty, so the cached picture is reused. After a
  // change of content, use OnViewMessage instead.
  GetMainScene()->update();
  GetSecondaryScene()->update();
}

void TWaveView::RepaintCursor()
{
  GetMainScene()->UpdateCursorColumns();
  GetSecondaryScene()->UpdateCursorColumns();
}

void TWaveView::SetPlaybackHints(const TPlaybackHints& hints, int parts)
{
  GetMainScene()->SetTimeGrid(hints, parts);
}

void TWaveView::SuspendPainting(bool on)
{
  m_paintingSuspended = on;
  m_mainWaveControl->RepaintScene(on);
  m_topWaveControl->RepaintScene(on);
}

bool TWaveView::eventFilter(QObject* watched, QEvent* event)
{
  // The status bar paints after the panes: its indicators follow at once.
  if (watched == m_statusBar && event->type() == QEvent::Paint) {
    // Works once: the filter removes itself at the first paint, or every later paint would build
    // the indicators again.
    m_statusBar->removeEventFilter(this);
    // Queued so that the widgets are not created inside the paint event. With the view as context,
    // Qt drops the call if the view is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { BuildStatusBar(); }, Qt::QueuedConnection);
  }
  return TAudioObjectWidget::eventFilter(watched, event);
}

void TWaveView::closeEvent(QCloseEvent* event)
{
  // Accepting the event also deletes the view, because of WA_DeleteOnClose.
  if (CanCloseView())
    event->accept();
  else
    event->ignore();
}

void TWaveView::_UpdatedMainControlXZoom()
{
  // The pen is given up once a pixel covers more than 8 samples; at exactly 8 it stays.
  if (GetTool() == kToolPen && GetMainScene()->GetZoom().m_samplesPerPixel > 8.0)
    SetTool(kToolTimeSelection);
}

void TWaveView::_SelectStyle()
{
  // Only this view's controls change their style: the program-wide notice
  // would lay out and repaint every open view from its peaks. The
  // thumbnails follow the condition and document notices that bring this.
  if (ChooseStyles())
    _UpdatedWaveStyle(TAppSignals::EStyleChange::kStyle);
}

bool TWaveView::ChooseStyles()
{
  const std::vector<TWaveStyle>& styles = WaveStyleList();
  bool changed = false;
  // Each control is judged separately because Mid/Side display belongs to the control, so the two
  // can end up with different styles for one document.
  for (TWaveControl* control : {m_mainWaveControl, m_topWaveControl}) {
    TWaveStyleSubject subject;
    subject.title = m_document->GetTitle(0);
    // QFileInfo takes what follows the last dot, so "take.one.wav" gives "wav".
    subject.extension = QFileInfo(m_document->GetTitle(TDocument::kTitleWithExtension)).suffix();
    subject.sampleRate = m_document->GetSampleRate();
    subject.bitsPerSample = m_document->Format().GetSignedBits();
    subject.channels = m_document->GetChannelCount();
    subject.showsMidSide = control->GetChannelDisplay() == 1;
    const int index = ChooseWaveStyle(styles, subject);
    if (index != control->GetStyleIndex()) {
      control->SetStyleIndex(index);
      changed = true;
    }
  }
  // Runs after both indexes are stored, and tells both rulers even if only one control changed.
  // The result lets _SelectStyle skip the repaint when nothing changed.
  if (changed)
    for (TWaveControl* control : {m_mainWaveControl, m_topWaveControl})
      control->GetLevelRuler()->_UpdatedWaveStyle(TAppSignals::EStyleChange::kStyle);
  return changed;
}

void TWaveView::_UpdatedWaveStyle(TAppSignals::EStyleChange)
{
  for (TWaveControl* control : {m_mainWaveControl, m_topWaveControl}) {
    // The image is marked before layout and repaint, or the paint could reuse the picture drawn in
    // the old style.
    control->GetScene()->MarkImageDirty();
    control->GetScene()->ComputeLayout();
    control->GetScene()->update();
    control->GetLevelRuler()->update();
  }
}

void TWaveView::_OperationDone(QString mess, int recommendedReadTimeAsMs, int)
{
  // QStatusBar treats a time of 0 as no limit: the message then stays until it is cleared or
  // replaced.
  m_statusBar->showMessage(mess, recommendedReadTimeAsMs);
}

void TWaveView::_DragStart()
{
  auto* data = new TDocMimeData(m_document);
  TDrag drag(this, TDragPicture(this), data);
  drag.ExecDrag(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void TWaveView::_UserResizedSplitter()
{
  // QSplitter emits this signal for handle moves and not for setSizes, so a restored layout is not
  // taken for the user's choice.
  m_splitterSizes = m_waveControls->sizes();
}

void UpdateWaveToolActions()
{
  if (TAppRunState::IsShuttingDown())
    return;
  for (const char* command :
       {"ActWaveToolTimeSelection", "ActWaveToolPlay", "ActWaveToolZoom", "ActWaveToolPen"})
    UpdateMappedWaveAction(command);
}

void UpdateMappedWaveAction(const char* command)
{
  // Without a registry the refresh is skipped.
  if (TActionRegistry* registry = WaveViewWindow().GetActionRegistry())
    registry->UpdateMappedAction(command);
}

int GetWaveDisplayType(const TWave* document)
{
  const TWaveControl* control = GetActiveWaveControl(document);
  // 0 is also the answer without an active control, so it doesn't prove that one exists.
  return control ? control->GetChannelDisplay() : 0;
}

TWaveView* GetFirstWaveView(const TWave& document)
{
  const QList<IDocumentView*>& views = document.GetViews();
  // Null as well when the first view is of another class; later views are not searched.
  return views.isEmpty() ? nullptr : qobject_cast<TWaveView*>(TView::Of(views.first()));
}

int GetWaveTimeFormatCode(const TWave* document)
{
  const TWaveControl* control = GetActiveWaveControl(document);
  return control ? int(control->GetScene()->GetTimeFormat().timeFormat) : 0;
}
