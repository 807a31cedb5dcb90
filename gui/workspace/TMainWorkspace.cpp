/*
 * Assembles the main window and carries it through start-up. The constructor makes the backstage
 * and the edit area, registers the commands, builds the menus from them and installs hooks in
 * application-wide services, which the destructor takes out again. DoBeforeRestoreLayout then
 * makes the tool windows (or leaves them to MakeLaterToolWindows) and connects the commands and
 * the playback engine, and DoAfterRestoreLayout starts the audio services. At run time the window
 * mostly answers questions about the active or last used view: its document, its time format, and
 * whether the master-section indicator has to blink.
 */
#include "gui/workspace/TMainWorkspace.h"

#include "engine/meters/TAudioMeterManager.h"

#include "engine/processing/TPlaybackEngine.h"
#include "framework/appkit/CallSlotAsync.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TProject.h"
#include "framework/appkit/TThreadControllerModel.h"
#include "framework/appkit/WorkspaceOptions.h"
#include "framework/runtime/TAppNotices.h"
#include "framework/runtime/THiddenKeys.h"
#include "gui/appkit/ExternalPixmaps.h"
#include "gui/appkit/ScreenFit.h"
#include "gui/appkit/TAbstractTabPanel.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TApplication.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TDockSpace.h"
#include "gui/appkit/TFileTabGroup.h"
#include "gui/appkit/TGuiApplication.h"
#include "gui/appkit/TView.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/commands/MontageCommandTables.h"
#include "gui/commands/ShellCommandTables.h"
#include "gui/filebrowser/TFileBrowser.h"
#include "gui/masterwindow/TWindow.h"
#include "gui/ribbon/TRibbonControl.h"
#include "gui/transport/TDocumentTransportAnswer.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportCommands.h"
#include "gui/viewbase/TAudioObjectWidget.h"
#include "gui/widgets/ITimeRulerFormatSource.h"
#include "gui/workspace/DockFactories.h"
#include "gui/workspace/FactoryLayouts.h"
#include "gui/workspace/FileGroupMenu.h"
#include "gui/workspace/FocusedViews.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TWantedFilesReceiver.h"
#include "gui/workspace/TWorkspaceCommandFamilies.h"
#include "gui/workspace/ToolWindowCommands.h"
#include "gui/workspace/ToolWindowMaker.h"
#include "gui/workspace/ToolWindowTables.h"
#include "gui/workspace/WorkspaceCommandTables.h"
#include "gui/workspace/WorkspaceStartUp.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/audio/TAudioObject.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimerEvent>

#include <utility>

// Set first thing in the constructor and cleared last in the destructor's body, so code reached in
// between can meet a window that is only partly built or partly taken down.
TMainWorkspace* g_mainWorkspace = nullptr;

TMainWorkspace::TMainWorkspace()
    : TAppMainWindow(nullptr, QStringLiteral("Sonmira Quenby"), QStringLiteral("SonmiraMainWindowRegistry"),
                     0, "MenuBarMain", {}),
      m_commands(std::make_unique<TWorkspaceCommandFamilies>(*this))
{
  g_mainWorkspace = this;
  setObjectName(QStringLiteral("MainWorkspace"));
  SetIdentifier("sonmira_main_workspace");
  SetDisplayName(tr("Workspace"));
  // The whole screen at a first start (a saved layout restores its own
  // geometry later), the window manager's frame and title bar included.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    setGeometry(screen->availableGeometry());
  KeepWithinScreenOnceFramed(*this);
  IdentifyFileMenu("MenuBarMain/MenuFile");

  // The window's own backstage can be made before the edit area because it only stores a reference
  // here; it looks for the area when its view is first asked for. m_backstage is the one in use,
  // which SetBackstage may exchange, while m_ownBackstage keeps this one alive.
  m_ownBackstage = std::make_unique<TMainWindowBackstage>(*this);
  m_backstage = m_ownBackstage.get();
  m_editArea = new TEditArea(nullptr);
  m_editArea->SetBackstage(m_backstage);
  InstallDockFactories(m_dockFactories, m_editArea, this);
  AddDockCategories(*DockSite());
  RegisterCommands();
  RegisterToolWindowContents();
  RegisterCustomCommands();
  // The menu bar is built from the registry, so it comes after the registration calls above.
  GetActionRegistry()->BuildMenuBar(MenuBarName(), menuBar());
  FollowPresetCommandMenu();
  if (g_developerUi)
    GetActionRegistry()->BuildMenuBar("MenuBarDeveloper", menuBar());

  // The edit area gets the window and the registry before Setup runs, and its transport bar and
  // ribbon are read only after Setup.
  m_editArea->SetMainWindow(this, GetActionRegistry());
  SetCenterWidget(m_editArea);
  m_editArea->Setup();
  m_transportBar = m_editArea->TransportBar();
  ConnectTransportBar();
  ConnectWaveViewRequests();
  TRibbonControl::SetMainRibbon(qobject_cast<TRibbonControl*>(m_editArea->Ribbon()));
  TFileBrowser::SetSharedFilesReceiver(TWantedFilesReceiver::ReceiverFor(this));
  // The window manager keeps this function, so it holds the area by a guarded pointer and answers
  // with an empty state once the area is gone.
  g_windowManager->SetCenterCapture(
      [area = QPointer<TEditArea>(m_editArea)] { return area ? area->ContentState() : QByteArray(); });
  connect(g_windowManager, &TWindowManager::SignalRestoreCenterLayout, m_editArea,
          &TEditArea::RestoreContentState);
  // New documents go to the tab group whose file-type precedence suits them best.
  TFilePlacement::SetTabGroupSearch([this](QUuid* fileGroup, bool inFileGroup, int docType, bool force) {
    return TabGroupKeyForDocType(fileGroup, inFileGroup, docType, force);
  });

  // The master-section indicator blinks only in the active view, and only
  // while it has something to show.
  connect(&TDocManager::Instance(), &TDocManager::SignalNewActiveView, this,
          &TMainWorkspace::_WatchIndicatorOf);
  // There may be no engine yet; ConnectPlaybackEngine then makes this connection later. It also
  // runs when there was one, and the unique flag keeps the stop from being handled twice.
  if (const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine())
    connect(engine.get(), &TPlaybackEngine::SignalPlaybackStop, this, &TMainWorkspace::_OnPlaybackStop,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
  connect(g_windowManager, &TWindowManager::SignalUpdatedControlWindowNames, this,
          &TMainWorkspace::_UpdatedControlWindowNames);
  // The title may name the active file (a preference).
  connect(&TDocManager::Instance(), &TDocManager::SignalNewActiveView, this, &TMainWorkspace::_UpdateTitle);
  // The tasks monitor comes into view as a task starts, when the user wants
  // it to; queued, so that the task has started whole before a window shows.
  connect(
      &TThreadControllerModel::Instance(), &TThreadControllerModel::SignalTaskStarted, this,
      [] {
        if (WorkspaceOptions().autoTaskMonitor && g_windowManager)
          g_windowManager->RevealToolPanel("BackgroundTaskWindow", 0);
      },
      Qt::QueuedConnection);
}

// The order matters here: the layout is saved while the edit area and its capture function are
// still in place, then the hooks are removed, and only then is the area deleted. The own backstage
// is a member, so it outlives the area and is destroyed after this body.
TMainWorkspace::~TMainWorkspace()
{
  if (m_blinkTimer)
    killTimer(m_blinkTimer);
  m_blinkTimer = 0;
  // The focused document lets go of this window's commands before it goes.
  if (TDocument* active = TDocManager::Instance().ActiveDoc())
    active->DisconnectActions(GetActionRegistry());
  // A quit without closing the window (a signal, the session's end) keeps the layout too.
  if (IsStartedUp())
    SaveGeneralWindowLayout();
  // The tab group search below captures this window, so it must not stay installed after the
  // window has gone.
  if (g_windowManager)
    g_windowManager->SetCenterCapture({});
  TFilePlacement::SetTabGroupSearch({});
  // The edit area lives as long as this window (the dock space only shows it).
  delete m_editArea;
  // These services were given parts of this window by plain pointer. The lead sequences are a
  // member, whose address would dangle once the window is destroyed.
  TDocumentTransportAnswer::SetMainBar(nullptr);
  TRibbonControl::SetMainRibbon(nullptr);
  TFileBrowser::SetSharedFilesReceiver(nullptr);
  TTransportCommands::SetLeadSequences(nullptr);
  g_mainWorkspace = nullptr;
}

// Makes the edit area's bar the main one. If the bar is of another class, the main bar is set to
// null and the lead sequences are still handed over, but nothing is connected.
void TMainWorkspace::ConnectTransportBar()
{
  auto* bar = qobject_cast<TTransportBar*>(m_transportBar);
  TDocumentTransportAnswer::SetMainBar(bar);
  TTransportCommands::SetLeadSequences(&m_leadSequences);
  if (!bar)
    return;
  connect(&Notifier(), &TTimeFormatNotifier::SignalNewTimeFormat, bar, &TTransportBar::_UpdateTime);
  // The start-up makes the playback engine after the bar is set up.
  if (!bar->ConnectPlaybackEngine()) {
    // Without an engine the bar tries again at two later moments: when the layout has been
    // restored and when the audio streaming configuration is announced.
    connect(this, &TMainWorkspace::SignalAfterRestoreLayout, bar, &TTransportBar::ConnectPlaybackEngine,
            Qt::UniqueConnection);
    connect(&TAppNotices::Instance(), &TAppNotices::SignalAudioStreamingConfig, bar,
            &TTransportBar::ConnectPlaybackEngine, Qt::UniqueConnection);
  }
}

// May be called repeatedly: before the layout is restored and again at each streaming
// configuration notice. The flag is set only once an engine was found, so an early call without
// one leaves the work to a later call.
void TMainWorkspace::ConnectPlaybackEngine()
{
  const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
  if (m_playbackEngineConnected || !engine)
    return;
  // The flag is needed besides the unique connection below, since Qt cannot recognise a repeated
  // connection to a lambda and would add a second one.
  m_playbackEngineConnected = true;
  TActionRegistry* registry = GetActionRegistry();
  connect(engine.get(), &TPlaybackEngine::SignalPlayStopChange, registry,
          [registry] { registry->UpdateAction("ActJogAndShuttle"); });
  connect(engine.get(), &TPlaybackEngine::SignalPlayStopChange, m_editArea, &TEditArea::OnPlayStopChange);
  connect(engine.get(), &TPlaybackEngine::SignalPlaybackStop, this, &TMainWorkspace::_OnPlaybackStop,
          Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}

int TMainWorkspace::ActiveDocType() const
{
  return m_editArea ? m_editArea->CurrentDocType() : 0;
}

namespace {

// The signaler's kind for a document kind name; none for kinds without views of their own.
const char* ViewKindOf(const QByteArray& kind)
{
  // Goes from the document kind's name to its type number and from there to the name the view
  // lookups use, for example type 2 to "AudioMontage". A null result makes the callers below
  // answer with no document instead of looking for a view.
  switch (TDocManager::DocTypeFromName(kind)) {
  case 1:
    return "Wave";
  case 2:
    return "AudioMontage";
  case 32:
    return "Podcast";
  default:
    return nullptr;
  }
}

} // namespace

// Finds the document through its view, so a document of the right kind counts only if one of its
// views is the active view of that kind. Unknown kinds and a missing view both give null.
TDocument* TMainWorkspace::ActiveDocumentOfKind(const QByteArray& kind) const
{
  const char* viewKind = ViewKindOf(kind);
  TView* view = viewKind ? ActiveViewOfKind(viewKind) : nullptr;
  return view ? view->GetDocument() : nullptr;
}

// Differs from ActiveDocumentOfKind only in asking for the view of the kind that was active last.
TDocument* TMainWorkspace::LastDocumentOfKind(const QByteArray& kind) const
{
  const char* viewKind = ViewKindOf(kind);
  TView* view = viewKind ? LastViewOfKind(viewKind) : nullptr;
  return view ? view->GetDocument() : nullptr;
}

bool TMainWorkspace::ActiveDocIsNotAudioFile() const
{
  TDocument* active = TDocManager::Instance().ActiveDoc();
  // No active document at all also counts as not being an audio file.
  return !active || active->GetDocType() != 1;
}

TAbstractRibbon* TMainWorkspace::GetRibbon() const
{
  return m_editArea ? m_editArea->Ribbon() : nullptr;
}

QSize TMainWorkspace::sizeHint() const
{
  // The width is the present one, so the hint never asks for a wider or narrower window.
  return {width(), 30};
}

void TMainWorkspace::timerEvent(QTimerEvent* event)
{
  // Qt's timer ids are never zero, so a stopped blink timer (id 0) matches no event. The base
  // class gets the event in either case.
  if (event->timerId() == m_blinkTimer)
    BlinkMasterSectionIndicator();
  TAppMainWindow::timerEvent(event);
}

void TMainWorkspace::showEvent(QShowEvent* event)
{
  TAppMainWindow::showEvent(event);
  UpdateBlinkTimer();
}

void TMainWorkspace::hideEvent(QHideEvent* event)
{
  TAppMainWindow::hideEvent(event);
  UpdateBlinkTimer();
}

void TMainWorkspace::changeEvent(QEvent* event)
{
  TAppMainWindow::changeEvent(event);
  // Minimising and restoring arrive as state changes; like showing and hiding, they alter a
  // condition that UpdateBlinkTimer reads.
  if (event->type() == QEvent::WindowStateChange)
    UpdateBlinkTimer();
}

// Views watched earlier stay connected, which makes no difference because UpdateBlinkTimer looks
// at the active view and not at the sender. The unique flag keeps a view that becomes active again
// from being connected twice.
void TMainWorkspace::_WatchIndicatorOf(IDocumentView* view)
{
  if (auto* audio = qobject_cast<TAudioObjectWidget*>(TView::Of(view)))
    connect(audio, &TAudioObjectWidget::SignalMasterSectionIndicatorBlinks, this,
            &TMainWorkspace::UpdateBlinkTimer, Qt::UniqueConnection);
  // Also needed when the new view is no audio view or is null, so that a timer running for the
  // previous one stops.
  UpdateBlinkTimer();
}

void TMainWorkspace::UpdateBlinkTimer()
{
  TAudioObjectWidget* view = GetActiveAudioObject() ? ActiveAudioObjectWidget() : nullptr;
  // Qt still calls a minimised window visible, so both tests are needed.
  const bool needed = view && view->MasterSectionIndicatorBlinks() && isVisible() && !isMinimized();
  // A nonzero id means the timer runs. If it already does what is needed, it is left alone, so
  // repeated calls do not restart the interval and disturb the rhythm of the blinking.
  if (needed == (m_blinkTimer != 0))
    return;
  if (needed) {
    m_blinkTimer = startTimer(kMasterSectionBlinkMs, Qt::CoarseTimer);
  } else {
    killTimer(m_blinkTimer);
    m_blinkTimer = 0;
  }
}

void TMainWorkspace::InitApplicationWindow()
{
  InstantiateProjectTabGroups(false);
  InstallNumericShortcuts(this, NumShortcutHandlers());
}

void TMainWorkspace::InstantiateProjectTabGroups(bool reset)
{
  m_editArea->InstantiateActiveProjectTabGroups(nullptr, QUuid(), reset);
}

void TMainWorkspace::MakeMasterWindows()
{
  // The panels returned are not used; the calls are there so that the windows exist.
  g_windowManager->ToolPanel("MasterSectionWindow");
  MasterSection::TWindow::LoadLastPresetAtStart();
  g_windowManager->ToolPanel("LevelMeterWindow");
}

void TMainWorkspace::MakeToolWindowsMadeAtStart()
{
  // The master tool windows are left out because MakeMasterWindows, which both callers run first,
  // sees to them.
  for (auto it = g_tabPanelRegistry.cbegin(); it != g_tabPanelRegistry.cend(); ++it)
    if (IsToolWindowMadeAtStart(it.key()) && !IsMasterToolWindow(it.key()))
      g_windowManager->ToolPanel(it.key());
}

void TMainWorkspace::MakeLaterToolWindows()
{
  // Reads the flag and clears it in one step, so a second call does nothing. If the flag was never
  // set, DoBeforeRestoreLayout has already made these windows.
  if (!std::exchange(m_hiddenToolWindowsLater, false))
    return;
  // The commands the windows make, or now serve, missed the update of every
  // command that the document's focus brought.
  GetActionRegistry()->UpdateActionsChangedBy([this] {
    MakeMasterWindows();
    // Those a layout showed are made already; the hidden ones show the
    // document focused now, as they follow its focus from here on.
    MakeToolWindowsMadeAtStart();
  });
}

void TMainWorkspace::BuildLaterRibbonTabs()
{
  if (auto* ribbon = qobject_cast<TRibbonControl*>(m_editArea->Ribbon()))
    ribbon->BuildLaterTabs();
}

// Prepares what the restored layout and the first commands rely on: tool windows first, then the
// meters among them, then the command connections, and last the playback engine.
void TMainWorkspace::DoBeforeRestoreLayout()
{
  RunStartUpStep(WorkspaceStartUpSteps().switchMetersToPlayback);
  ::SwitchMetersToPlayback();
  // The windows are made either here or in MakeLaterToolWindows; the flag decides which, and must
  // be set before this point to have an effect.
  if (!m_hiddenToolWindowsLater) {
    MakeMasterWindows();
    MakeToolWindowsMadeAtStart();
  }
  // Picks up the meters registered so far; the connection below handles the ones still to come.
  CollectFloatingMeters();
  // Meters made later, when first shown, join the floating ones.
  connect(g_windowManager, &TWindowManager::SignalTabPanelRegistered, this,
          &TMainWorkspace::CollectFloatingMeters, Qt::UniqueConnection);
  TActionRegistry* registry = GetActionRegistry();
  registry->ConnectActions(this);
  m_commands->ConnectActions(*registry);
  registry->CreateAction("ActJogAndShuttle");
  _UpdatedControlWindowNames();
  // The files of the command line open next, and the first one's focus
  // brings every command up to date; without one the command line's
  // processing does.
  registry->OweFullUpdate();
  if (g_developerUi)
    registry->UpdateActions({"ActInternalPixmaps", "ActExternalPixmaps"});
  RunStartUpStep(WorkspaceStartUpSteps().createPlaybackCommandThread);
  ConnectPlaybackEngine();
  // Covers a start where the call above found no engine yet.
  connect(&TAppNotices::Instance(), &TAppNotices::SignalAudioStreamingConfig, this,
          &TMainWorkspace::ConnectPlaybackEngine, Qt::UniqueConnection);
  // The connections above take effect before the layout is restored;
  // user input waits (flag 1), so no command can restore another layout
  // under this one.
  ProcessApplicationEvents("virtual void TMainWorkspace::DoBeforeRestoreLayout()", 10, 1);
}

void TMainWorkspace::HideBackstageView()
{
  m_backstage->Hide();
}

void TMainWorkspace::SetBackstage(IWorkspaceBackstage* backstage)
{
  // Null brings back the window's own backstage. The edit area is told as well, so that both
  // always use the same one.
  m_backstage = backstage ? backstage : m_ownBackstage.get();
  m_editArea->SetBackstage(m_backstage);
}

void TMainWorkspace::RegisterCommands()
{
  TActionRegistry& registry = *GetActionRegistry();
  RegisterTransportActions(registry);
  RegisterWaveEditorActions(registry);
  RegisterExtraActions(registry);
  RegisterPathCopyActions(registry);
  RegisterMontageActions(registry);
  // The array is passed without its length and ends at the null pointer, so a new key has to go
  // before it.
  static const char* const kOwnCommands[] = {"ActSimulShift",
                                             "ActSimulAlt",
                                             "ActSimulControl",
                                             "ActSimulMeta",
                                             "ActLockParamAtMouse",
                                             "ActStartPlayback",
                                             "ActPlayRange",
                                             "ActPlayFrom",
                                             "ActPlayTo",
                                             "ActTogglePlayback",
                                             "ActStopPlayback",
                                             "ActLoopPlayback",
                                             "ActRecordButton",
                                             "ActSwitchToWaveWorkspace",
                                             "ActSwitchToMontageWorkspace",
                                             "ActSwitchToControlWindow",
                                             "ActSwitchToPluginWindow",
                                             nullptr};
  registry.CreateActionsFromArray(kOwnCommands);
  // The seed table ends at the entry with a null key. Entries without the kCommand flag get no
  // action here.
  for (const TAction::TSeed* seed = kWorkspaceCommandSeeds; seed->key; ++seed)
    if (seed->flags & TAction::kCommand)
      registry.CreateAction(seed->key);
}

QByteArray TMainWorkspace::TabGroupKeyForDocType(QUuid* fileGroupKey, bool inFileGroup, int docType,
                                                 bool force) const
{
  // Outside a given file group the edit area searches for a host and receives the key pointer as
  // it is. Inside one the key is an input: a null pointer or a group without a dock site gives an
  // empty tab group key.
  if (!inFileGroup)
    return m_editArea->FindTabGroupToHostDocument(docType, force, fileGroupKey);
  TDockSite* site = fileGroupKey ? m_editArea->FindDockSite(*fileGroupKey) : nullptr;
  return site ? m_editArea->BestTabGroupIdInSite(site, docType, force) : QByteArray();
}

void TMainWorkspace::CollectFloatingMeters()
{
  // Runs again whenever a panel is registered, so names without a panel are passed over and a
  // meter already in the list is not added or watched a second time.
  for (const char* name : {"LevelMeterWindow", "SpectroscopeWindow", "OscilloscopeWindow"})
    if (TAbstractTabPanel* panel = g_windowManager->RegisteredTabPanel(name);
        panel && !m_floatingMeters.contains(panel)) {
      m_floatingMeters << panel;
      // The watcher may be called after this window is gone, hence the guarded pointer.
      ToolWindowMaker().WatchMeterVisibility(panel, [window = QPointer<TMainWorkspace>(this)] {
        if (window)
          window->GetActionRegistry()->UpdateAction("ActToggleFloatingMeters");
      });
    }
}

void TMainWorkspace::_ActToggleFloatingMeters(const TActionRegistry* r)
{
  QList<TAbstractTabPanel*> meters;
  // The list holds guarded pointers, so meters deleted since they were collected are null and left
  // out.
  for (const QPointer<TAbstractTabPanel>& meter : m_floatingMeters)
    if (meter)
      meters << meter;
  // With a registry, the first call passes true and only supplies the state that IsExecuteContext
  // takes; unless that says to execute, the method ends here. A null registry goes straight to the
  // toggling.
  if (r && !r->IsExecuteContext(ToolWindowMaker().ToggleFloatingMeters(meters, true)))
    return;
  ToolWindowMaker().ToggleFloatingMeters(meters, false);
}

// Hands the last play position to the document that led the playback session, as its resume
// position. The lead sequences map a session id to that document's key; a session without an entry
// is ignored.
void TMainWorkspace::_OnPlaybackStop(int playSessionId, frame_t lastPlayPos)
{
  const auto found = m_leadSequences.constFind(playSessionId);
  if (found == m_leadSequences.constEnd())
    return;
  // Copied out first, since removing the entry below makes the iterator invalid.
  const QByteArray leader = found.value();
  // Drops this session and the three before it: for session 10 the entries 10, 9, 8 and 7 go,
  // whether or not they exist.
  for (int session = playSessionId; session > playSessionId - 4; --session)
    m_leadSequences.remove(session);
  // The document may have been closed by the time this queued call arrives, or be no audio object;
  // then there is nothing to set.
  if (auto* document = qobject_cast<TAudioObject*>(TDocManager::Instance().FindDocument(leader)))
    document->SetResumePosition(lastPlayPos);
}

namespace {

// The view of the current audio object: the active audio-file view, else
// the active montage view, else the ones active last in that order.
TView* CurrentAudioObjectView()
{
  for (TView* view : {ActiveViewOfKind("Wave"), ActiveViewOfKind("AudioMontage"), LastViewOfKind("Wave"),
                      LastViewOfKind("AudioMontage")})
    if (view)
      return view;
  return nullptr;
}

const TTimeFormat* RulerFormatOf(const TView* view)
{
  // A null view and a view that is no ruler format source both give null here, so callers need
  // only one test.
  const auto* source = dynamic_cast<const ITimeRulerFormatSource*>(view);
  return source ? source->RulerTimeFormat() : nullptr;
}

} // namespace

// Takes the format from the current audio object's ruler. On false both output arguments keep
// their values.
bool TMainWorkspace::FetchTimeFormat(ETimeFormat& timeFormat, TTimeMetrics& timeMetrics, const QObject*)
{
  const TTimeFormat* format = RulerFormatOf(CurrentAudioObjectView());
  if (!format)
    return false;
  timeFormat = format->timeFormat;
  timeMetrics = format->metrics;
  // The fetched format also becomes the current one, so a successful call has an effect beyond its
  // arguments.
  SetCurrentTimeFormat(timeFormat, timeMetrics);
  return true;
}

QString TMainWorkspace::LengthToText(frame_t length)
{
  const TTimeFormat* format = RulerFormatOf(CurrentAudioObjectView());
  return format ? format->FormatLength(length) : QString();
}

QString TMainWorkspace::PositionToText(frame_t position, bool useOffset)
{
  // Only an active view counts here, never the one active last.
  const TTimeFormat* format = RulerFormatOf(ActiveViewOfKind("Wave"));
  if (!format)
    format = RulerFormatOf(ActiveViewOfKind("AudioMontage"));
  return format ? format->FormatPosition(position, useOffset, 0) : QString();
}

void TMainWorkspace::UpdatePasteCommands()
{
  GetActionRegistry()->UpdateAction("ActPasteWave");
  GetActionRegistry()->UpdateAction("ActPasteInMontage");
}

void TMainWorkspace::_RestoredGeneralWindowLayout()
{
  TAppMainWindow::_RestoredGeneralWindowLayout();
  // Only the first restored layout moves the focus to the edit area; later ones leave it where the
  // user has it.
  if (!m_focusedOnce) {
    m_focusedOnce = true;
    m_editArea->setFocus(Qt::OtherFocusReason);
  }
  // A restored layout can show or hide meters, so the state of their toggle command is worked out
  // anew.
  GetActionRegistry()->UpdateAction("ActToggleFloatingMeters");
}

// Runs the start-up steps that wait for the windows. The audio steps come before the signals and
// the event processing, and a background process skips them.
void TMainWorkspace::DoAfterRestoreLayout()
{
  if (!THiddenKeys::Current().noExchange)
    RunStartUpStep(WorkspaceStartUpSteps().initZeltranoService);
  RunStartUpStep(WorkspaceStartUpSteps().recoverLostRecordings);
  if (!TApplication::IsBackgroundProcess()) {
    RunStartUpStep(WorkspaceStartUpSteps().startAudioDeviceEngine);
    RunStartUpStep(WorkspaceStartUpSteps().ensureAudioDevice);
  }
  if (TApplication::HasGui())
    RunStartUpStep(WorkspaceStartUpSteps().bringRemoteDevicesOnline);
  if (!SuppressesLayoutEndedSignal())
    if (TGuiApplication* app = TGuiApplication::Instance())
      emit app->SignalGeneralWindowLayoutEnded();
  // The audio engine's step is behind us here, which matters to a transport bar that found no
  // playback engine at set-up: it tries again on this signal.
  emit SignalAfterRestoreLayout();
  // The restored windows lay out once; user input waits (flag 1), so no
  // command can restore a layout again under this one.
  ProcessApplicationEvents("virtual void TMainWorkspace::DoAfterRestoreLayout()", 1, 1);
  // Holding Ctrl during the start skips the preset. The query asks the system for the keys held
  // now, whereas keyboardModifiers would report only what the events handled so far have told.
  if (TApplication::HasGui() && !(QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier))
    RunStartUpStep(WorkspaceStartUpSteps().loadLastMasterSectionPreset);
}

// The active document's type is passed on as a kind name, with type 0 standing in when there is no
// edit area.
void TMainWorkspace::ToggleToolWindow(const TActionRegistry* registry, const QByteArray& name)
{
  ::ToggleToolWindow(registry, name, TDocManager::DocTypeName(ActiveDocType()), false);
}

// The leading :: in the body reaches the free function; without it the method would call itself.
void TMainWorkspace::ApplyFactoryLayout(const char* name)
{
  ::ApplyFactoryLayout(name);
}

void TMainWorkspace::ResetWindowLayout()
{
  // Nothing changes unless the user confirms.
  if (OkCancel(tr("Confirm that you want to reset the window layout.")))
    ApplyFactoryLayout("def");
}
