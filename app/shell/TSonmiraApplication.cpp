/*
 * Carries the program from start to shutdown and hands subsystem work to the shell services. The
 * constructor publishes process-wide state (run phase, identity, startup keys, notifier) and
 * registers the actions, Initialize adds menus, format plugins and the clipboard handler, and
 * StartTimerAndQuitHandling sets the tick going. Notices from other threads arrive either as
 * queued slots or as flags that the tick collects, and both ways end in the same playback calls.
 * PreDtorDeinit takes the subsystems down once, in a fixed order, while the destructor merely
 * withdraws the pointers the constructor published.
 */
#include "app/shell/TSonmiraApplication.h"

#include "app/shell/BaseProcedures.h"
#include "app/shell/ShellServices.h"
#include "app/shell/TSonmiraTranslator.h"
#include "app/shell/TTerminationSignals.h"
#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TScopedLoggingInfo.h"
#include "framework/appkit/CallSlotAsync.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TProject.h"
#include "framework/runtime/TAppNotices.h"
#include "framework/runtime/TAppSignals.h"
#include "framework/runtime/TSequencerDocument.h"
#include "framework/runtime/TStreamingNotices.h"
#include "framework/shell/AppEventTypes.h"
#include "framework/shell/AppHooks.h"
#include "framework/shell/AppLogging.h"
#include "framework/shell/SettingSync.h"
#include "framework/shell/TCommonTexts.h"
#include "framework/shell/TDocumentSignaler.h"
#include "framework/shell/TGlobalNotifier.h"
#include "gui/appkit/CommandSeedTables.h"
#include "gui/appkit/ExternalPixmaps.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TAppMainWindow.h"
#include "gui/appkit/TMainWindow.h"
#include "gui/appkit/TView.h"
#include "gui/commands/TSonmiraActionInformer.h"
#include "gui/widgets/ProgramMainWindow.h"
#include "gui/widgets/TAppPixmaps.h"
#include "model/montage/MontageShellServices.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QSplitter>
#include <QThread>
#include <QWidget>

namespace {

// Set at the start of the constructor and cleared at the end of the destructor. Being atomic, it
// gives a reader on another thread either the pointer or null, but it does not keep the object
// alive.
std::atomic<TSonmiraApplication*> s_instance{nullptr};

// Property set on replies that ClearSerializedHttpReply gives up, and read when they finish.
const char kStaleReply[] = "sonmiraStaleReply";

// Each entry is both the object name VariablesAction searches for and the page name handed to the
// dialog, so the two uses change together.
const char* const kVariablesCommands[] = {"ActEditCustomVariables", "ActEditAutoVariables",
                                          "ActEditTextSnippets"};

} // namespace

TSonmiraApplication::TSonmiraApplication(int& argc, char** argv, const TSonmiraIdentity& identity,
                                         bool withUi)
    : TGuiApplication(argc, argv), m_identity(identity)
{
  s_instance = this;
  TAppRunState::SetPhase(EAppPhase::kRunning);
  TAppRunState::SetApplicationGone(false);
  TAppIdentity::SetCurrent(identity);
  // The path can be asked for once the base application object exists. It goes into the member
  // copy, not into the caller's record, and the running pointer refers to that member, so the
  // destructor has to withdraw it.
  m_identity.SetApplicationPath(applicationFilePath());
  TSonmiraIdentity::SetRunning(&m_identity);
  SetHasGui(withUi);
  setApplicationName(identity.internalName);
  setApplicationDisplayName(identity.displayName);
  setApplicationVersion(identity.VersionText());
  setOrganizationName(identity.family);

  m_appPixmaps = MakeSharedAppPixmaps();
  // A new application object starts with the options and the sequencer's
  // file of no session.
  SetCurrentSettingSyncOptions({});
  TSequencerDocument::Clear();
  m_globalNotifier = std::make_unique<TGlobalNotifier>();
  // The notifier is owned here and published as a raw pointer, which must be cleared before the
  // member is destroyed.
  TGlobalNotifier::SetInstance(m_globalNotifier.get());
  ReadHiddenKeys();
  FollowNotices();

  // Translators first: the common texts and command tables are translated once, here.
  m_translator = std::make_unique<TSonmiraTranslator>();
  m_translator->LoadLanguage(GetLanguageSymbol());
  installTranslator(m_translator.get());
  FillCommonTexts();
  RegisterCommandTables();

  // Both timers are only prepared here. The periodic one starts in StartTimerAndQuitHandling, the
  // remote control one in UpdateRemoteControlTicks.
  m_periodicTimer.setInterval(kPeriodicIntervalMs);
  m_periodicTimer.setTimerType(Qt::CoarseTimer);
  connect(&m_periodicTimer, &QTimer::timeout, this, &TSonmiraApplication::PeriodicTick);
  m_remoteControlTimer.setInterval(10);
  m_remoteControlTimer.setTimerType(Qt::CoarseTimer);
  connect(&m_remoteControlTimer, &QTimer::timeout, this,
          [] { g_shellRemoteServices->ProcessControlEvents(); });
}

// The translator, the notifier and the identity are members that go right after this body, so
// their published pointers are withdrawn first; one left behind would dangle.
TSonmiraApplication::~TSonmiraApplication()
{
  if (m_translator)
    removeTranslator(m_translator.get());
  TGlobalNotifier::SetInstance(nullptr);
  TAppRunState::SetMainWindowNativeIdSource(nullptr);
  TSonmiraIdentity::SetRunning(nullptr);
  THiddenKeys::SetCurrent({});
  s_instance = nullptr;
}

const TAppPixmaps& TSonmiraApplication::AppPixmaps() const
{
  Q_ASSERT(m_appPixmaps);
  return m_appPixmaps->Record();
}

// Null before construction and after destruction, so callers have to check the answer.
TSonmiraApplication* TSonmiraApplication::Instance()
{
  return s_instance;
}

// Silences the long-task sound in a run without UI, during the start and while quitting.
bool TSonmiraApplication::IsSoundSuppressed() const
{
  return !HasGui() || m_startingUp || IsQuitting();
}

// A key absent from the startup store takes the default given here. The latency value is not read
// yet: Initialize adds it to the same record later.
void TSonmiraApplication::ReadHiddenKeys()
{
  const std::unique_ptr<QSettings> store = TAppSettings::OpenStartupStore();
  THiddenKeys keys;
  keys.noExchange = store->value("NoExchange", false).toBool();
  keys.sampleRateAction = store->value("SampleRateAction", 0).toInt();
  THiddenKeys::SetCurrent(keys);
  g_developerUi = store->value("DeveloperUi", false).toBool();
}

void TSonmiraApplication::FollowNotices()
{
  // The layers below ask for these through the program-wide notices, from any thread.
  const TAppNotices* notices = &TAppNotices::Instance();
  // Queued, so the slot runs from the event loop of this object's thread whichever thread emitted
  // the notice.
  connect(notices, &TAppNotices::SignalStopAnyIoStreaming, this, &TSonmiraApplication::_StopAnyIoStreaming,
          Qt::QueuedConnection);
  // Direct, so the slot runs in the emitting thread. That is acceptable only because it does
  // nothing but post the real warning; a message box opened there could land outside the main
  // thread.
  connect(notices, &TAppNotices::SignalAudioConnectionConfigWarning, this,
          &TSonmiraApplication::PostAudioConnectionConfigWarningAsync, Qt::DirectConnection);
  connect(&TAppSignals::Instance(), &TAppSignals::SignalStopThenPlayAgain, this,
          &TSonmiraApplication::_StopThenPlayAgain, Qt::QueuedConnection);
  // Looks the application up on each call instead of capturing this, and so answers 0 once the
  // object is gone.
  TAppRunState::SetMainWindowNativeIdSource([]() -> quintptr {
    const TSonmiraApplication* app = Instance();
    return app ? app->MainWindowNativeId() : 0;
  });
}

// Covers the actions only; the menu lists are registered in Initialize.
void TSonmiraApplication::RegisterCommandTables()
{
  for (const TAction::TSeed* table : CommandSeedTables().actions)
    TActionRegistry::RegisterActionSeeds(table);
}

void TSonmiraApplication::Initialize()
{
  for (const TMenuItem::TSeed* list : CommandSeedTables().menus)
    TActionRegistry::RegisterMenuSeeds(list);
  {
    TScopedLoggingInfo scope(LogStartup(), QStringLiteral("FileInputOutputPlugins"));
    g_shellFormatServices->LoadFileInputOutputPlugins();
  }
  CreateVariablesCommands();
  // The whole record is read, completed and stored again, so the values set by ReadHiddenKeys
  // survive. Storing a fresh record here would reset them.
  THiddenKeys keys = THiddenKeys::Current();
  keys.quiloInitLatency = TAppSettings::OpenStartupStore()->value("QuiloInitLatency", 200).toInt();
  THiddenKeys::SetCurrent(keys);
  // The unique connection keeps a repeated Initialize from adding a second handler, which would
  // refresh twice per change.
  if (QClipboard* clipboard = QGuiApplication::clipboard())
    connect(clipboard, &QClipboard::dataChanged, this, &TSonmiraApplication::OnClipboardChanged,
            Qt::UniqueConnection);
}

void TSonmiraApplication::OnClipboardChanged()
{
  g_shellEditorServices->RefreshClipboardAudioState();
  g_shellEditorServices->UpdatePasteCommands();
}

// A filled list marks the work as done, so a second call adds no duplicates. The actions are
// children of the application object and the list merely points at them.
void TSonmiraApplication::CreateVariablesCommands()
{
  if (!m_variablesActions.isEmpty())
    return;
  for (const char* key : kVariablesCommands) {
    auto* action = new QAction(QIcon(), tr("Edit..."), this);
    action->setObjectName(QString::fromLatin1(key));
    action->setProperty("iconName", QStringLiteral("pen 16"));
    // Copied into the lambda, which runs long after this loop has ended.
    const QString page = QString::fromLatin1(key);
    connect(action, &QAction::triggered, this, [page] {
      g_shellToolServices->ExecVariablesAndSnippetsDialog(QApplication::activeWindow(), page);
    });
    m_variablesActions << action;
  }
  // The separator shares the list, so VariablesAction also finds it, under "ActSeparator".
  auto* separator = new QAction(this);
  separator->setObjectName(QStringLiteral("ActSeparator"));
  separator->setSeparator(true);
  m_variablesActions << separator;
}

QAction* TSonmiraApplication::VariablesAction(const QString& key) const
{
  for (QAction* action : m_variablesActions) {
    if (action->objectName() == key)
      return action;
  }
  return nullptr;
}

// A running timer shows that the quit connection exists too, so the early return prevents a second
// one. Quitting stops the remote control timer at this signal, while the periodic timer runs on
// until the first step of PreDtorDeinit.
void TSonmiraApplication::StartTimerAndQuitHandling()
{
  if (m_periodicTimer.isActive())
    return;
  m_periodicTimer.start();
  connect(this, &TApplication::SignalAboutToQuit, this, [this] { m_remoteControlTimer.stop(); });
}

void TSonmiraApplication::SetMainWindow(QWidget* window)
{
  m_mainWindow = window;
  SetProgramMainWindow(window);
  // The main window's commands are the ones FindAction answers and whose
  // states the documents keep up to date.
  auto* mainWindow = qobject_cast<TMainWindow*>(window);
  // Null for a null window or one of another type, such as the plain shell window; FindAction then
  // answers null for any key.
  m_mainRegistry = mainWindow ? mainWindow->GetActionRegistry() : nullptr;
}

quintptr TSonmiraApplication::MainWindowNativeId() const
{
  const QWidget* main = m_mainWindow;
  // internalWinId reports 0 while no native window exists, whereas winId would create one as a
  // side effect.
  return main ? quintptr(main->internalWinId()) : 0;
}

// Adds to what is already waiting, so several batches keep their order until
// _ProcessPendingCommandLine takes them together.
void TSonmiraApplication::AppendPendingCommandLine(const QStringList& files)
{
  m_pendingCommandLine << files;
}

void TSonmiraApplication::PeriodicTick()
{
  ++m_periodicTicks;
  // The shared images load once the start is over, so that the first marker
  // or pointer shown does not wait for them.
  if (m_appPixmaps && !m_appPixmaps->IsLoaded())
    m_appPixmaps->Record();
  // Busy time skips the blink alone; the notices and the remote control check below still get
  // their turn.
  if (!IsBusy())
    g_shellEditorServices->BlinkCursor(true);
  ProcessStreamingNotices();
  UpdateRemoteControlTicks();
}

void TSonmiraApplication::UpdateRemoteControlTicks()
{
  // Remote control events are looked for only while a device is online:
  // the timer wakes the program a hundred times a second.
  const bool wanted = g_shellRemoteServices->HasDevices() && !TAppRunState::IsIrreversiblyQuitting();
  // Acts only on a change: starting a QTimer that already runs would restart its interval at each
  // tick.
  if (wanted && !m_remoteControlTimer.isActive())
    m_remoteControlTimer.start();
  else if (!wanted && m_remoteControlTimer.isActive())
    m_remoteControlTimer.stop();
}

// Other code raises these flags and the tick takes them. exchange reads and clears in one atomic
// step, so a flag raised during the handling stays set for the next tick, and several raises
// between two ticks lead to one action.
void TSonmiraApplication::ProcessStreamingNotices()
{
  TStreamingNotices& notices = TStreamingNotices::Instance();
  if (notices.stopAll.exchange(false)) {
    notices.playAgain = false; // stopping everything covers the restart
    qCInfo(LogAudioStreaming) << "_StopAnyIoStreaming after buffer size mismatch";
    _StopAnyIoStreaming();
  } else if (notices.playAgain.exchange(false)) {
    qCInfo(LogAudioStreaming) << "_StopThenPlayAgain after buffer size mismatch";
    _StopThenPlayAgain();
  }
  // Independent of the branch above: with stopAll raised as well, the stops are requested twice.
  // The device is ensured last, after playback and recording were told to stop.
  if (notices.deviceReset.exchange(false)) {
    g_shellPlaybackServices->StopPlayback();
    g_shellPlaybackServices->StopRecordDialogActivity();
    g_shellPlaybackServices->EnsureAudioDevice();
  }
}

// Answers whether work is left for a later call. During a layout restore the configuration flag is
// only looked at, so it stays set and the answer is true; the first call after the restore clears
// it and emits the signal.
bool TSonmiraApplication::DoRegularTasks()
{
  bool pending = TGuiApplication::DoRegularTasks();
  // The configuration signal waits for the end of a layout restore.
  if (StartupOrRestoringGeneralWindowLayout())
    pending = pending || TStreamingNotices::Instance().configSignal.load();
  else if (TStreamingNotices::Instance().configSignal.exchange(false))
    emit TAppNotices::Instance().SignalAudioStreamingConfig();
  // The save stands left of the "or" on purpose: the other way round, a pending task would
  // short-circuit it and the caches would not be written.
  return g_shellFileBrowserServices->SaveFileInfoCaches(false) || pending;
}

// Sees events before their receivers do and reports the modifier state to the remote service on
// key events. The event itself is always passed on unchanged.
bool TSonmiraApplication::notify(QObject* receiver, QEvent* event)
{
  const QEvent::Type type = event->type();
  // Without an installed service the modifier work is skipped, since nobody would use the result.
  if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && g_shellRemoteServices.IsInstalled()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    Qt::KeyboardModifiers modifiers = key->modifiers();
    // A pressed modifier key counts as held whether or not the event's own flags include it yet:
    // Shift pressed while Control is down gives Shift and Control. For a release the event's flags
    // are taken as they are.
    if (type == QEvent::KeyPress) {
      switch (key->key()) {
      case Qt::Key_Shift:
        modifiers |= Qt::ShiftModifier;
        break;
      case Qt::Key_Control:
        modifiers |= Qt::ControlModifier;
        break;
      case Qt::Key_Meta:
        modifiers |= Qt::MetaModifier;
        break;
      case Qt::Key_Alt:
        modifiers |= Qt::AltModifier;
        break;
      default:
        break;
      }
    }
    g_shellRemoteServices->UpdateEffectiveModifiers(modifiers);
  }
  return TGuiApplication::notify(receiver, event);
}

void TSonmiraApplication::customEvent(QEvent* event)
{
  // The event is just a prompt whose content is not read; the service deletes whatever is waiting
  // at that moment.
  if (event->type() == EventTypeAudioFileToDelete()) {
    g_shellAudioFileServices->DeletePendingAudioFiles();
    return;
  }
  TGuiApplication::customEvent(event);
}

// Answers true only if the known anchor came from a splitter; any other link or widget is left
// untouched.
bool TSonmiraApplication::HandleToolTipLink(const QString& anchor, QWidget* widget)
{
  if (anchor != QLatin1String("_OpenAudioRegions_"))
    return false;
  auto* splitter = qobject_cast<QSplitter*>(widget);
  if (!splitter)
    return false;
  // QSplitter treats the numbers as proportions of the room it has: at 600 pixels the parts get
  // about 400 and 200, within their size limits. Being above zero, they also reopen a collapsed
  // part.
  splitter->setSizes({200, 100});
  return true;
}

QList<TFileName> TSonmiraApplication::RunRecentFilesDialog(QWidget* parent, EFileHistory kind,
                                                           const QByteArray& docTypeName, int checkMode)
{
  // A name without a registered factory becomes type 0, and the dialog still runs.
  const TDocFactory* factory = TDocManager::Instance().FindFactory(docTypeName);
  return g_shellRecentFilesServices->RunRecentFilesDialog(parent, kind, factory ? factory->DocType() : 0,
                                                          checkMode);
}

QPixmap TSonmiraApplication::GeneratedPixmap(const QString& baseName, int size)
{
  // Only names with this prefix are drawn on demand; the rest get a null pixmap.
  if (baseName.startsWith(QLatin1String("@fade_")))
    return g_shellEditorServices->DrawFadeShapeIcon(baseName, size);
  return {};
}

void TSonmiraApplication::PostAudioConnectionConfigWarningAsync()
{
  // The slot is named by text, so renaming it means changing this string too; the compiler would
  // not notice a mismatch.
  CallSlotAsyncOnce(this, "_PostAudioConnectionConfigWarning");
}

// --- commands and views ---------------------------------------------------

TAction* TSonmiraApplication::FindAction(const QByteArray& key) const
{
  return m_mainRegistry ? m_mainRegistry->Find(key) : nullptr;
}

// Decides without side effects. With a minimum of 600 seconds, a blocking task of 600 plays and
// one of 599 does not; a non-blocking one of 700 is silent when blockingTasksOnly is set. The file
// check comes last, so the disk is touched only if the rest agrees.
bool TSonmiraApplication::ShouldPlayLongTaskSound(const TLongTaskSoundSettings& settings, bool suppressed,
                                                  int seconds, bool blocking)
{
  return settings.playAlarm && !suppressed && seconds >= settings.minimumSeconds &&
         (blocking || !settings.blockingTasksOnly) && QFileInfo(settings.soundFile).isFile();
}

void TSonmiraApplication::NotifyLongTaskEnded(int seconds, bool blocking)
{
  const std::optional<TLongTaskSoundSettings> settings = g_shellToolServices->LongTaskSoundSettings();
  if (!settings)
    return; // no preferences yet: silent
  if (ShouldPlayLongTaskSound(*settings, IsSoundSuppressed(), seconds, blocking))
    g_shellPlaybackServices->PlaySound(settings->soundFile);
}

// --- settings ---------------------------------------------------------------

bool TSonmiraApplication::CanWriteSettings()
{
  return TAutoSetting::CanWriteSettings();
}

void TSonmiraApplication::SetCanWriteSettings(bool can)
{
  TAutoSetting::SetCanWriteSettings(can);
}

QString TSonmiraApplication::LocalApplicationSupportFolder()
{
  // Asked for once and kept for the life of the process.
  static const QString folder = TAppSettings::MachineLibraryPath();
  return folder;
}

// --- HTTP -------------------------------------------------------------------

void TSonmiraApplication::EnsureNetworkAccessManager()
{
  if (m_network)
    return;
  // Made at the first request, so a session without HTTP traffic has no manager. Finished replies
  // are delivered to _HttpRequestFinished.
  m_network = std::make_unique<QNetworkAccessManager>();
  connect(m_network.get(), &QNetworkAccessManager::finished, this,
          &TSonmiraApplication::_HttpRequestFinished);
}

// Has to run before each new request: the stored body is not cleared when it is collected, and a
// leftover would be returned at once as the new answer.
void TSonmiraApplication::ClearSerializedHttpReply()
{
  m_pendingHttpReply.clear();
  // A reply of an earlier, timed-out request must not answer the next one.
  if (m_network) {
    // The requests are marked, not aborted. They run to their end, and _HttpRequestFinished then
    // discards their content.
    for (QNetworkReply* reply : m_network->findChildren<QNetworkReply*>()) {
      if (!reply->isFinished())
        reply->setProperty(kStaleReply, true);
    }
  }
}

// Waits by running the event loop until _HttpRequestFinished has stored a body or the time is up.
// An empty answer means that no content came in time; a reply with an empty body looks the same
// and uses the whole wait.
QByteArray TSonmiraApplication::CollectSerializedHttpReply(int timeoutMs)
{
  TScopedLoggingInfo scope(LogFlow(), QStringLiteral("CollectSerializedHttpReply"));
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < timeoutMs && m_pendingHttpReply.isEmpty()) {
    // User input waits (flag 1), so no command can ask for a second reply
    // under this one; what runs is the reply's queued delivery, which only
    // stores it.
    ProcessApplicationEvents("CollectSerializedHttpReply", 1, 1);
    // Keeps the loop from occupying a processor core while it waits.
    QThread::msleep(1);
  }
  return m_pendingHttpReply;
}

void TSonmiraApplication::_HttpRequestFinished(QNetworkReply* reply)
{
  if (!reply)
    return;
  // The body replaces one stored before, so the last unmarked reply counts.
  if (!reply->property(kStaleReply).toBool())
    m_pendingHttpReply = reply->readAll();
  // Deletion is deferred because the reply may still be in the middle of emitting its finished
  // signal.
  reply->deleteLater();
}

// --- slots ------------------------------------------------------------------

void TSonmiraApplication::_PlaybackProblemMaybeDoReset()
{
  qCInfo(LogAudioStreaming) << "PlaybackProblemMaybeDoReset";
}

void TSonmiraApplication::_PlayStopChange(bool /*rearrangeContext*/) {}

void TSonmiraApplication::_PostAudioConnectionConfigWarning()
{
  ExclamMessage(CommonTexts().audioConnectionWarning);
}

void TSonmiraApplication::_StopAnyIoStreaming()
{
  qCInfo(LogAudioStreaming) << "_StopAnyIoStreaming";
  g_shellPlaybackServices->StopPlayback();
  g_shellPlaybackServices->StopRecordDialogActivity();
}

void TSonmiraApplication::_StopThenPlayAgain()
{
  // Playback may have ended between the notice and this call; then nothing is started.
  if (g_shellPlaybackServices->IsPlaybackRunning())
    g_shellPlaybackServices->RestartPlayback();
}

void TSonmiraApplication::_ProcessPendingCommandLine()
{
  // Emptied first, so that a re-entrant call opens nothing twice.
  const QStringList files = std::exchange(m_pendingCommandLine, {});
  QStringList missing;
  for (const QString& file : files) {
    // Checked before each file, because opening one can take long enough for a termination request
    // to arrive. The remaining files, the command update and the message about missing files are
    // then all dropped.
    if (TTerminationSignals::Requested())
      return;
    if (!QFileInfo(file).isFile()) {
      missing << file;
      continue;
    }
    // A failed file is reported and the loop goes on. Warnings are shown in both cases, as an
    // attempt that failed may carry some too.
    const TResult<TDocument*> opened = TDocManager::Instance().OpenDocument(TFileName(file));
    if (!opened) {
      qCWarning(LogStartup) << "Not opened:" << file;
      ShowError(opened.Error());
    }
    ShowWarnings(opened.Warnings());
  }
  // The start left the commands' states to the first focused document:
  // without one they are brought up to date here.
  if (m_mainRegistry)
    m_mainRegistry->UpdateOwedActions();
  // Reported after the loop, so the message box does not hold up files that can be opened.
  if (!missing.isEmpty() && !TTerminationSignals::Requested())
    ExclamMessage(MissingFilesText(missing));
}

// Expects at least one name; a single one gets a sentence of its own.
QString TSonmiraApplication::MissingFilesText(const QStringList& missing)
{
  if (missing.size() == 1)
    return tr("The file \"%1\" does not exist.").arg(missing.first());
  // One message for all of them; a long list names its first files.
  constexpr int kNamed = 20;
  QString names;
  // mid copes with lists shorter than the limit: five missing files are simply all named.
  for (const QString& file : missing.mid(0, kNamed))
    names += QStringLiteral("\n\"%1\"").arg(file);
  // With 23 missing files the heading says 23, twenty are named and the last line reads "and 3
  // more".
  if (missing.size() > kNamed)
    names += QLatin1Char('\n') + tr("and %1 more").arg(missing.size() - kNamed);
  return tr("These %1 files do not exist:").arg(missing.size()) + names;
}

void TSonmiraApplication::_InstantiateMontageEffects(QByteArray id)
{
  InstantiateMontageEffects(id);
}

void TSonmiraApplication::_NoReadCdrDevice()
{
  const QString text =
      tr("No CD drive has been detected. If a disc is already inserted, please proceed as follows:\n1) Close "
         "this "
         "window\n2) Eject the disc\n3) Open the window again, this time <b>without</b> a disc in the drive");
  const QString further = tr(
      "$APP_NAME$ cannot detect the presence of a drive while it is being used by another application or the "
      "operating system.\n\nRule: Do not insert a disc in the drive <b>before</b> opening a $APP_NAME$ "
      "window "
      "that accesses this drive.");
  InfoMessage(text + "\n\n" + further, TMessageOption("NoReadCdrDevice"));
}

void TSonmiraApplication::_OpenFromSequencer(QString fileName)
{
  qCInfo(LogExchange) << "File opened from Sequencer" << fileName;
  const TResult<TDocument*> opened = TDocManager::Instance().OpenDocument(TFileName(fileName));
  if (!opened) {
    ShowError(opened.Error());
    // The sequencer document recorded earlier stays in place, and no change is announced.
    return;
  }
  // Recorded before the signal, so that its receivers already find the new document.
  // _CancelFromSequencer keeps the same order.
  TSequencerDocument::Set(opened.Value()->GetIdBytes());
  emit TAppSignals::Instance().SignalChangeAboutSequencerAudioFileEvent();
}

void TSonmiraApplication::_CancelFromSequencer()
{
  qCInfo(LogExchange) << "Editing canceled from Sequencer";
  TSequencerDocument::Clear();
  emit TAppSignals::Instance().SignalChangeAboutSequencerAudioFileEvent();
}

void TSonmiraApplication::_OnRenderedSequencerProject(QString renderedFileName)
{
  qCInfo(LogExchange) << "Sequencer Project rendered to" << renderedFileName;
  ReloadMontagesUsing(renderedFileName);
}

void TSonmiraApplication::_LastWindowClosed()
{
  // Ends the event loop only; taking the subsystems down is left to PreDtorDeinit.
  quit();
}

void TSonmiraApplication::_DeleteDoc(QByteArray id)
{
  TDocManager::Instance()._DeleteDoc(id);
}

void TSonmiraApplication::_DeleteFiles(QStringList files)
{
  // A file that cannot be removed is passed over, and the others are still tried.
  for (const QString& file : files)
    QFile::remove(file);
}

void TSonmiraApplication::_WarnSettingAppliedAtNextSession()
{
  InfoMessage(CommonTexts().settingAppliedAtNextSession);
}

// --- shutdown ---------------------------------------------------------------

void TSonmiraApplication::EndOpenMainWindow()
{
  // The user's close hides the window, keeps its layout and ends the
  // project before the window goes. When the event loop ended with the
  // window still open (a termination signal), the same happens here, so
  // that the views leave no file items behind and nothing under the pointer
  // hears of widgets taken down.
  auto* window = qobject_cast<TAppMainWindow*>(m_mainWindow.data());
  // A hidden window has been through the user's close already, so its project is not ended twice.
  // A window of another type has no layout or project to end here.
  if (!window || !window->isVisible())
    return;
  // A start cut short leaves a layout that is not the user's, and saving it would overwrite the
  // stored one.
  if (window->IsStartedUp())
    window->SaveGeneralWindowLayout();
  window->hide();
  TProject::Instance().EndProject();
}

void TSonmiraApplication::PreDtorDeinit()
{
  if (m_deinitDone)
    return;
  // Set before the steps run, so that a call arriving from inside a step returns at once.
  m_deinitDone = true;
  // Each step logs its scope, then its number: the CD kit's exit follows the line "PreDtorDeinit 8".
  const struct
  {
    const char* name;
    std::function<void()> run;
  } steps[] = {
      {"ShuttingDown",
       [this] {
         // The timers stop first: a later tick would call into services that the following steps
         // take down.
         TAppRunState::SetPhase(EAppPhase::kShuttingDown);
         m_periodicTimer.stop();
         m_remoteControlTimer.stop();
       }},
      {"TerminateZeltranoService", [] { g_shellRemoteServices->TerminateZeltranoService(); }},
      {"EndRemoteControlSupport", [] { g_shellRemoteServices->EndRemoteControlSupport(); }},
      {"EndMidi", [] { g_shellRemoteServices->EndMidi(); }},
      {"LogoutUploadHelper", [] { g_shellToolServices->LogoutUploadHelper(); }},
      {"StopPluginProcessingAtExit", [] { g_shellPlaybackServices->StopPluginProcessingAtExit(); }},
      {"EndPlaybackCommandThread", [] { g_shellPlaybackServices->EndPlaybackCommandThread(); }},
      // After the playback engine and the queues stopped using files.
      {"DeletePendingAudioFiles", [] { g_shellAudioFileServices->DeletePendingAudioFiles(); }},
      {"ExitCdKit", [] { g_shellToolServices->ExitCdKit(); }},
      {"UnloadCodecLibraries", [] { g_shellFormatServices->UnloadCodecLibraries(); }},
      {"EndFioPlugins", [] { g_shellFormatServices->EndFioPlugins(); }},
      {"DestroyFileBrowser", [] { g_shellFileBrowserServices->DestroyFileBrowser(); }},
      {"SaveFileInfoCaches", [] { g_shellFileBrowserServices->SaveFileInfoCaches(true); }},
      {"DeleteMainWindow",
       [this] {
         // Must come before the deletion, while the window can still save its layout and the
         // project its views. If the window is gone already, the pointer is null and deleting it
         // does nothing.
         EndOpenMainWindow();
         delete m_mainWindow.data();
         RunShutDownProcedures(); // the base library's list, after everything else
       }},
      {"LateShutdown", [] { TAppRunState::SetPhase(EAppPhase::kLateShutdown); }},
  };
  int number = 0;
  for (const auto& step : steps) {
    {
      // The scope closes before the number is logged, so a numbered line means that its step has
      // returned.
      TScopedLoggingInfo scope(LogQuitting(), QString::fromLatin1(step.name));
      step.run();
    }
    // DeletePendingAudioFiles is step 8 and ExitCdKit step 9; a step inserted before them shifts
    // the numbers in the log.
    qCInfo(LogQuitting).noquote() << QStringLiteral("PreDtorDeinit %1").arg(++number);
  }
}
