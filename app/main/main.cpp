// The program's entry point: the self-tests, or the program's start-up,
// its event loop and its shutdown.

#include "app/shell/SelfTests.h"
#include "app/shell/TCommandLine.h"
#include "app/shell/TSonmiraApplication.h"
#include "app/wiring/TProgram.h"
#include "foundation/core/TAutoSetting.h"
#include "framework/shell/AppLogging.h"
#include "framework/shell/TSonmiraIdentity.h"

#include <QApplication>

namespace {

QStringList ArgumentsAfterProgram(int argc, char** argv)
{
  QStringList arguments;
  // Starts at 1 to skip the program's name.
  for (int i = 1; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

int RunSelfTestProgram(int argc, char** argv, const TCommandLine& line)
{
  const bool withUi = line.selfTests == TCommandLine::kSelfTestsWithUi;
  // Must come before the QApplication, which chooses its platform plug-in when constructed. A
  // platform already set in the environment is kept.
  if (!withUi && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TApplication::SetHasGui(withUi);
  TAutoSetting::SetCanWriteSettings(false); // self-tests leave the user's settings alone
  TProgram::InstallSubsystemHooks();
  return RunSelfTests(withUi, line.selfTestArguments);
}

int RunApplication(int argc, char** argv, const TSonmiraIdentity& identity, const TCommandLine& line)
{
  TProgram program(identity, line);
  // A forwarded start ends with exit code 0, and neither the event loop nor Shutdown runs.
  if (program.Start(argc, argv) == TProgram::EStart::kForwarded)
    return 0;
  const int result = program.Exec();
  program.Shutdown();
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

  // Parsed from the raw arguments before any application object exists, because the result decides
  // which kind is constructed.
  const TCommandLine line = TCommandLine::Parse(ArgumentsAfterProgram(argc, argv));
  if (line.selfTests != TCommandLine::kNoSelfTests)
    return RunSelfTestProgram(argc, argv, line);

  // The TProgram is local to RunApplication, so it is already destroyed when SetApplicationGone is
  // called. The self-test path returns earlier and skips both.
  const int result = RunApplication(argc, argv, identity, line);
  TSonmiraApplication::SetApplicationGone();
  qCInfo(LogQuitting) << "Before quitting main";
  return result;
}
