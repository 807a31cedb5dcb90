// The program's entry point: start-up in order, the event loop, and the
// shutdown in order.

#include "app/AppHooks.h"
#include "app/AppLogging.h"
#include "app/BaseProcedures.h"
#include "app/HookCompleteness.h"
#include "app/SelfTests.h"
#include "app/SettingSync.h"
#include "app/TCommandLine.h"
#include "app/TShellWindow.h"
#include "app/TSingleInstance.h"
#include "app/TSonmiraApplication.h"
#include "app/TSonmiraIdentity.h"
#include "app/TTerminationSignals.h"
#include "app/main/SubsystemAnswers.h"
#include "app/main/TBaseLibraryServices.h"
#include "app/main/TScreenshotRun.h"
#include "audio/core/AudioTypes.h"
#include "audio/file/TAudioFileLog.h"
#include "device/AudioDeviceThread.h"
#include "wave/AudioClipboard.h"
#include "platform/zid/CallSlotAsync.h"
#include "platform/zid/TAppSettings.h"
#include "platform/zid/TDocManager.h"
#include "platform/zodu/TAutoSetting.h"
#include "platform/zodu/TScopedLoggingInfo.h"

#include <QApplication>
#include <QFileInfo>
#include <QStandardPaths>

#include <memory>

namespace {

QStringList ArgumentsAfterProgram(int argc, char** argv)
{
  QStringList arguments;
  for (int i = 1; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

// Before the application object exists.
void InstallSubsystemHooks()
{
  RegisterShellSelfTests();
  RegisterHookCompletenessSelfTest(HooksWaitingForUnbuiltSubsystems());
  RegisterAudioCoreMetaTypes();
  InstallSubsystemAnswers();
}

int RunSelfTestProgram(int argc, char** argv, const TCommandLine& line)
{
  const bool withUi = line.selfTests == TCommandLine::kSelfTestsWithUi;
  if (!withUi && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TApplication::SetHasGui(withUi);
  TAutoSetting::SetCanWriteSettings(false); // self-tests leave the user's settings alone
  InstallSubsystemHooks();
  return RunSelfTests(withUi, line.selfTestArguments);
}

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
  QWidget* window = nullptr;
  window = qobject_cast<QWidget*>(g_shellWorkspaceServices->CreateMainWindow());
  if (!window)
    window = new TShellWindow;
  app.SetMainWindow(window);
  window->show();
}

int RunApplication(int argc, char** argv, const TSonmiraIdentity& identity, const TCommandLine& line)
{
  QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
  QGuiApplication::setDesktopSettingsAware(false);
  InstallSubsystemHooks();

  TSonmiraApplication app(argc, argv, identity, true);
  RunStartUpProcedures();
  if (g_diagUserLoggingEnabled) {
    for (const QString& banner : DiagnosticsBanner())
      qCInfo(LogStartup).noquote() << banner;
  }
  app.SetStartedBySequencer(line.startedBySequencer);

  QStringList files;
  for (const QString& file : line.files)
    files << QFileInfo(file).absoluteFilePath();
  std::unique_ptr<TSingleInstance> instance;
  if (!line.oneShot) {
    TScopedLoggingInfo scope(LogStartup(), QStringLiteral("SingleInstance"));
    instance = std::make_unique<TSingleInstance>(identity.instanceKey);
    if (instance->Start(files) == TSingleInstance::kForwarded) {
      qCInfo(LogStartup) << "Files handed to the running instance";
      return 0;
    }
    QObject::connect(instance.get(), &TSingleInstance::SignalFilesReceived, &app,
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
    g_shellAudioFileServices->InitAudioFileLog();
  }

  const QString activeRoot = TAppSettings::GetRootPath(TAppSettings::kActive);
  {
    TScopedLoggingInfo scope(LogStartup(), QStringLiteral("Settings"));
    ImportPreviousVersionSettings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                                  identity.family, identity.internalName, identity.versionMajor);
    app.SetCurrentSettingSyncOptions(SynchronizeSettingsAtStartup(activeRoot));
    TAutoSetting::SetSettingsRoot(activeRoot);
    TAutoSetting::CreateGlobalObjects(); // reads "Preferences/General.dat" under the active root
  }
  auto baseServices = std::make_unique<TBaseLibraryServices>(identity);
  {
    TScopedLoggingInfo scope(LogStartup(), QStringLiteral("Initialize"));
    app.Initialize();
  }
  InstallDocumentFactories();

  ShowMainWindow(app);
  TScreenshotRun::StartFromEnvironment();
  {
    // The device engine on its own thread, with the audio I/O bundle loaded.
    TScopedLoggingInfo scope(LogStartup(), QStringLiteral("AudioDeviceThread"));
    StartAudioDeviceThread();
  }
  QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &TSonmiraApplication::_LastWindowClosed);
  app.StartTimerAndQuitHandling();
  app.StartRegularTasks();
  CallSlotAsync(&app, "_ProcessPendingCommandLine");
  TApplication::SetApplicationRunOnceOk();
  app.SetStartupDone();

  TTerminationSignals terminationSignals;
  const int result = app.exec();

  app.PreDtorDeinit();
  // The window and its views are gone; the edit clipboard, the documents and
  // their factories follow.
  ClearAudioClipboard();
  TDocManager::Instance().UnregisterAll();
  StopAudioDeviceThread(); // before the settings group ends the configuration it uses
  ExitAudioFileLog(); // a normal exit leaves no log file behind
  baseServices.reset();
  TAutoSetting::DeleteGlobalObjects();
  instance.reset();
  return result;
}

} // namespace

int main(int argc, char** argv)
{
  qputenv("UNICODEMAP_JP", "cp932");
  const TSonmiraIdentity identity = MakeSonmiraIdentity();
  TAppIdentity::SetCurrent(identity); // names the start-up switches store
  ReadDiagnosticsSwitchesFromStartupStore();
  ApplyLoggingRules();

  const TCommandLine line = TCommandLine::Parse(ArgumentsAfterProgram(argc, argv));
  if (line.selfTests != TCommandLine::kNoSelfTests)
    return RunSelfTestProgram(argc, argv, line);

  const int result = RunApplication(argc, argv, identity, line);
  TSonmiraApplication::SetApplicationGone();
  qCInfo(LogQuitting) << "Before quitting main";
  return result;
}
