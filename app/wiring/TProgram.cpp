#include "app/wiring/TProgram.h"

#include "app/shell/BaseProcedures.h"
#include "app/shell/HookCompleteness.h"
#include "app/shell/SelfTests.h"
#include "app/shell/SessionBusChoice.h"
#include "app/shell/TSingleInstance.h"
#include "app/shell/TSonmiraApplication.h"
#include "app/shell/TTerminationSignals.h"
#include "app/wiring/SequencerLinkWiring.h"
#include "app/wiring/SubsystemAnswers.h"
#include "app/wiring/TBaseLibraryServices.h"
#include "app/wiring/TFontConfigStart.h"
#include "app/wiring/TScreenshotRun.h"
#include "engine/cd/ddp/TDdpImageDocFactory.h"
#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/DeviceAnswers.h"
#include "engine/devices/TPlaybackDevice.h"
#include "engine/master/TMasterSection.h"
#include "engine/plugins/organize/PluginScanSettings.h"
#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TScopedLoggingInfo.h"
#include "framework/appkit/CallSlotAsync.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TDocManager.h"
#include "framework/shell/AppLogging.h"
#include "framework/shell/MessageLog.h"
#include "framework/shell/SettingSync.h"
#include "gui/appkit/AfterFirstExposure.h"
#include "gui/appkit/TStartupScreen.h"
#include "gui/batch/BatchRuns.h"
#include "gui/masterwindow/TWindow.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/audio/AudioTypes.h"
#include "model/cd/TCdCueSheetDocFactory.h"
#include "model/document/AudioClipboard.h"
#include "model/document/DocumentAnswers.h"
#include "model/file/TAudioFileLog.h"
#include "model/montage/TMontageFactory.h"
#include "model/podcast/TPodcastFactory.h"

#include <QApplication>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>
#include <vector>

namespace {

void RaiseWindow(QWidget* window)
{
  if (!window)
    return;
  window->show();
  window->raise();
  window->activateWindow();
}

void ShowMainWindow(TSonmiraApplication& app)
{
  TScopedLoggingInfo scope(LogStartup(), QStringLiteral("MainWindow"));
  auto* window = new TMainWorkspace;
  // The hidden tool windows come after the first picture: the user sees
  // the window a few milliseconds sooner, and them no later.
  window->MakeHiddenToolWindowsLater();
  window->RunStartUp();
  app.SetMainWindow(window);
  window->show();
  RunAfterFirstExposure(window, [window] {
    window->BuildLaterRibbonTabs();
    window->MakeLaterToolWindows();
  });
}

// Choices of Qt's X11 platform and of the session bus it asks for, which
// the program makes unless the user made them, given back once the first
// window is on the display (Qt reads some of them only then), so that the
// programs started from here see the environment as it was given.
// - Pictures through the connection, not shared memory: with shared memory
//   Qt must ask the server, before every paint, whether it has finished
//   reading the last picture, a round trip that wakes the main thread and
//   Qt's X event thread several times for each paint. At rest the only
//   paint is the edit cursor's blink, a few columns wide, which costs less
//   sent through the connection than that round trip.
// - No OpenGL integration: the program draws nothing with OpenGL, and
//   loading it (the GL driver, and with a software renderer its compiler
//   library) made up about a quarter of the start to the first waveform.
// - Where no session bus can be reached, its missing socket as the bus's
//   address: Qt asks for the bus on the first window, and D-Bus would fork
//   the program, which Qt waits for, to look for a dbus-launch that is not
//   there.
class TDisplayChoices
{
public:
  TDisplayChoices()
  {
    for (const auto& [variable, value] : kChoices) {
      if (!qEnvironmentVariableIsSet(variable)) {
        qputenv(variable, value);
        m_made.push_back(variable);
      }
    }
    const QByteArray bus = UnreachableSessionBusAddress();
    if (!bus.isEmpty()) {
      qputenv(kSessionBusVariable, bus);
      m_made.push_back(kSessionBusVariable);
    }
  }
  ~TDisplayChoices() { Release(); }
  TDisplayChoices(const TDisplayChoices&) = delete;
  TDisplayChoices& operator=(const TDisplayChoices&) = delete;
  void Release()
  {
    for (const char* variable : m_made)
      qunsetenv(variable);
    m_made.clear();
  }

private:
  static constexpr std::pair<const char*, const char*> kChoices[] = {{"QT_XCB_NO_MITSHM", "1"},
                                                                     {"QT_XCB_GL_INTEGRATION", "none"}};
  static constexpr const char* kSessionBusVariable = "DBUS_SESSION_BUS_ADDRESS";
  std::vector<const char*> m_made;
};

} // namespace

TProgram::TProgram(const TSonmiraIdentity& identity, const TCommandLine& line)
    : m_identity(identity), m_line(line)
{
}

TProgram::~TProgram()
{
  Shutdown();
}

void TProgram::InstallSubsystemHooks()
{
  RegisterShellSelfTests();
  RegisterHookCompletenessSelfTest(SourceFolders());
  RegisterAudioCoreMetaTypes();
  InstallSubsystemAnswers();
}

TProgram::EStart TProgram::Start(int& argc, char** argv)
{
  QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
  QGuiApplication::setDesktopSettingsAware(false);
  InstallSubsystemHooks();
  StartMessageLog();

  TDisplayChoices displayChoices;
  TFontConfigStart fonts;
  m_application = std::make_unique<TSonmiraApplication>(argc, argv, m_identity, true);
  TSonmiraApplication& app = *m_application;
  RunStartUpProcedures();
  // After the host context is set up: the link reads the company's folder.
  ConnectSequencerLink(app);
  if (g_diagUserLoggingEnabled) {
    for (const QString& banner : DiagnosticsBanner())
      qCInfo(LogStartup).noquote() << banner;
  }
  app.SetStartedBySequencer(m_line.startedBySequencer);

  QStringList files;
  for (const QString& file : m_line.files)
    files << QFileInfo(file).absoluteFilePath();
  if (!m_line.oneShot) {
    TScopedLoggingInfo scope(LogStartup(), QStringLiteral("SingleInstance"));
    m_instance = std::make_unique<TSingleInstance>(m_identity.instanceKey);
    if (m_instance->Start(files) == TSingleInstance::kForwarded) {
      qCInfo(LogStartup) << "Files handed to the running instance";
      return EStart::kForwarded;
    }
    QObject::connect(m_instance.get(), &TSingleInstance::SignalFilesReceived, &app,
                     [&app](const QStringList& received) {
                       app.AppendPendingCommandLine(received);
                       CallSlotAsync(&app, "_ProcessPendingCommandLine");
                       RaiseWindow(app.MainWindow());
                     });
  }
  app.AppendPendingCommandLine(files);
  // Only the instance that goes on running cleans up after a crash: a second
  // start that hands its files over must not delete the temporary files of
  // a save the first one is making.
  {
    TScopedLoggingInfo scope(LogStartup(), QStringLiteral("InitAudioFileLog"));
    InitAudioFileLog();
  }

  const QString activeRoot = TAppSettings::GetRootPath(TAppSettings::kActive);
  {
    TScopedLoggingInfo scope(LogStartup(), QStringLiteral("Settings"));
    ImportPreviousVersionSettings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                                  m_identity.family, m_identity.internalName, m_identity.versionMajor);
    SetCurrentSettingSyncOptions(SynchronizeSettingsAtStartup(activeRoot));
    TAutoSetting::SetSettingsRoot(activeRoot);
    TAutoSetting::CreateGlobalObjects(); // reads "Preferences/General.dat" under the active root
  }
  // Before the first window: it is built in the look the user chose.
  fonts.Wait();
  TGuiApplication::ApplyLook();
  // The logo, as soon as the user's choice is known, until the main window shows.
  std::unique_ptr<TStartupScreen> logo;
  if (TGuiApplication::ShowStartupScreen()) {
    logo = std::make_unique<TStartupScreen>();
    logo->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    qCInfo(LogStartup) << "Start-up logo shown";
  }
  m_baseServices = std::make_unique<TBaseLibraryServices>(m_identity);
  {
    TScopedLoggingInfo scope(LogStartup(), QStringLiteral("Initialize"));
    app.Initialize();
  }
  AddWaveDocumentFactories();
  AddMontageDocumentFactory();
  AddPodcastDocumentFactory();
  AddCdCueSheetDocFactory();
  AddDdpImageDocFactory();
  m_started = true;
  {
    // Every usable plug-in is known before the main window offers any (the
    // master section's creation runs the scan where it exists).
    TScopedLoggingInfo scope(LogStartup(), QStringLiteral("InitPlugIns"));
    // No plug-in fault stops the start: the scan keeps what it found in its
    // cache, and the start records its figures.
    const TPluginScanResult scan = InitPlugIns(TakePluginScanRequestFromSettings());
    qCInfo(LogStartup) << "plug-in scan:" << scan.registered << "registered from" << scan.examined
                       << "files examined," << scan.rejections.size() << "rejected";
  }

  ShowMainWindow(app);
  if (logo)
    TStartupScreen::CloseWhenShown(std::move(logo), app.MainWindow());
  displayChoices.Release(); // the display's first window settled them
  TScreenshotRun::StartFromEnvironment();
  {
    // The device engine on its own thread, with the audio I/O bundle loaded.
    TScopedLoggingInfo scope(LogStartup(), QStringLiteral("AudioDeviceThread"));
    TPlaybackDevice& device = ProgramPlaybackDevice();
    StartAudioDeviceThread(&device, &device);
  }
  {
    // Every playback that uses the master section goes through its queue.
    TScopedLoggingInfo scope(LogStartup(), QStringLiteral("CreateMasterSection"));
    if (!CreateMasterSection())
      qCWarning(LogStartup) << "The master section's playback queue could not be opened";
    // Its window, when a restored layout made it before the section, follows
    // the section from its first change on, and the last run's state comes
    // back now, not when the window is first shown; a window made after
    // the first picture attaches as it is made.
    MasterSection::TWindow::AttachToMasterSection();
  }
  QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &TSonmiraApplication::_LastWindowClosed);
  // A batch run that took long enough sounds the long-task alarm; a batch
  // never blocks the program.
  QObject::connect(&BatchRuns(), &TBatchRuns::SignalRunEnded, &app,
                   [&app](int seconds) { app.NotifyLongTaskEnded(seconds, false); });
  app.StartTimerAndQuitHandling();
  app.StartRegularTasks();
  CallSlotAsync(&app, "_ProcessPendingCommandLine");
  TApplication::SetApplicationRunOnceOk();
  app.SetStartupDone();
  m_terminationSignals = std::make_unique<TTerminationSignals>();
  return EStart::kStarted;
}

int TProgram::Exec()
{
  return m_application->exec();
}

void TProgram::Shutdown()
{
  if (m_shutDown || !m_application)
    return;
  m_shutDown = true;
  m_terminationSignals.reset();
  if (m_started) {
    // Before the application ends the audio queues: the master section
    // empties its slots on its running queue, then has it quit.
    ShutdownMasterSection();
    m_application->PreDtorDeinit();
    // The window and its views are gone; the edit clipboard, the documents
    // and their factories follow.
    ClearAudioClipboard();
    TDocManager::Instance().UnregisterAll();
    StopAudioDeviceThread(); // before the settings group ends the configuration it uses
    ExitAudioFileLog();      // a normal exit leaves no log file behind
    m_baseServices.reset();
    TAutoSetting::DeleteGlobalObjects();
  }
  m_instance.reset();
  m_application.reset();
  // Nothing calls up the layers any more.
  RemoveSubsystemAnswers();
  MessageLog::Uninstall();
}

void TProgram::StartMessageLog()
{
  MessageLog::Install();
  if (!DiagnosticsSwitches().logToFile)
    return;
  const QString path = MessageLog::DefaultFilePath();
  if (const TStatus started = MessageLog::StartFile(path); !started) {
    // Nothing can show a box yet; the terminal still gets every message.
    qCWarning(LogStartup).noquote() << started.Error().text;
    return;
  }
  MessageLog::Note(QStringLiteral("%1 %2, process %3: messages logged to \"%4\"")
                       .arg(m_identity.displayName, m_identity.VersionText())
                       .arg(QCoreApplication::applicationPid())
                       .arg(path));
}
