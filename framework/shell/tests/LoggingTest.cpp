#include "framework/shell/AppLogging.h"

#include "framework/appkit/TAppSettings.h"

#include <gtest/gtest.h>

#include <QSettings>

namespace {

// Restores the switches, the core library's included.
struct TSwitchesScope
{
  ~TSwitchesScope()
  {
    DiagnosticsSwitches() = saved;
    g_diagUserLoggingEnabled = userLogging;
    g_diagLoggingRules = rules;
    g_diagCode1 = code1;
    ApplyLoggingRules();
  }
  TDiagnosticsSwitches saved = DiagnosticsSwitches();
  bool userLogging = g_diagUserLoggingEnabled;
  QByteArray rules = g_diagLoggingRules;
  QString code1 = g_diagCode1;
};

} // namespace

TEST(AppLogging, RulesAreSplitAtLineBreaksAndSemicolonsAndMalformedOnesDropped)
{
  struct TCase
  {
    const char* text;
    QStringList rules;
  };
  const TCase cases[] = {
      {"", {}},
      {"Log.Qbx=true", {"Log.Qbx=true"}},
      {"Log.Qbx=true\nLog.Cd=false;Log.Midi.debug=true",
       {"Log.Qbx=true", "Log.Cd=false", "Log.Midi.debug=true"}},
      {"  Log.Qbx = true \r\n;;", {"Log.Qbx=true"}},
      {"Log.Qbx\n=true\nLog.Cd=maybe\nLog Cd=true\nLog.*=false", {"Log.*=false"}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ParseLoggingRules(c.text), c.rules) << c.text;
}

TEST(AppLogging, DefaultLevelsBuiltInRuleAndUserRules)
{
  TSwitchesScope scope;
  DiagnosticsSwitches() = {};
  g_diagUserLoggingEnabled = false;
  ApplyLoggingRules();
  QLoggingCategory bench("Bench.DocActivation");
  EXPECT_TRUE(LogExchange().isInfoEnabled());
  EXPECT_FALSE(LogAudioFileFormat().isInfoEnabled());
  EXPECT_TRUE(LogAudioFileFormat().isWarningEnabled());
  EXPECT_FALSE(bench.isDebugEnabled());

  // User rules count only with user logging on; they come after the built-in rule and win.
  g_diagLoggingRules = "Bench.DocActivation=true;Log.AudioFileFormat.info=true";
  ApplyLoggingRules();
  EXPECT_FALSE(bench.isDebugEnabled());
  g_diagUserLoggingEnabled = true;
  const QString installed = ApplyLoggingRules();
  EXPECT_TRUE(installed.startsWith("Bench.DocActivation=false\n"));
  EXPECT_TRUE(bench.isDebugEnabled());
  EXPECT_TRUE(LogAudioFileFormat().isInfoEnabled());
}

TEST(AppLogging, SwitchesAreReadOnlyWithUserLoggingAndOpenTheirCategory)
{
  TSwitchesScope scope;
  QSettings store(TAppSettings::StartupStoreFileName(), QSettings::IniFormat);
  store.setValue("diagUserLoggingEnabled", false);
  store.setValue("diagQbx", true);
  store.setValue("diagCode1", "vendor");
  store.sync();
  ReadDiagnosticsSwitchesFromStartupStore();
  EXPECT_FALSE(DiagnosticsSwitches().qbx);
  EXPECT_TRUE(g_diagCode1.isEmpty());

  store.setValue("diagUserLoggingEnabled", true);
  store.sync();
  ReadDiagnosticsSwitchesFromStartupStore();
  EXPECT_TRUE(DiagnosticsSwitches().qbx);
  EXPECT_EQ(g_diagCode1, "vendor");
  ApplyLoggingRules();
  EXPECT_TRUE(LogQbx().isDebugEnabled());
  EXPECT_FALSE(LogCd().isInfoEnabled());
  EXPECT_TRUE(DiagnosticsBanner().contains("diagQbx=1"));

  // Saving writes every switch back.
  DiagnosticsSwitches().cd = true;
  SaveDiagnosticsSwitches();
  QSettings reread(TAppSettings::StartupStoreFileName(), QSettings::IniFormat);
  EXPECT_TRUE(reread.value("diagCd").toBool());
  EXPECT_TRUE(reread.value("diagQbx").toBool());
  reread.clear();
}

TEST(AppLogging, TheLogFileChoiceIsReadWithoutUserLoggingAndWatchFoldersOnlyWithIt)
{
  TSwitchesScope scope;
  QSettings store(TAppSettings::StartupStoreFileName(), QSettings::IniFormat);
  store.setValue("diagUserLoggingEnabled", false);
  store.setValue("diagLogToFile", true);
  store.setValue("diagWatchFolder", true);
  store.sync();
  ReadDiagnosticsSwitchesFromStartupStore();
  EXPECT_TRUE(DiagnosticsSwitches().logToFile);
  EXPECT_FALSE(DiagnosticsSwitches().watchFolder);

  store.setValue("diagUserLoggingEnabled", true);
  store.sync();
  ReadDiagnosticsSwitchesFromStartupStore();
  EXPECT_TRUE(DiagnosticsSwitches().watchFolder);
  ApplyLoggingRules();
  EXPECT_TRUE(LogWatchFolders().isInfoEnabled());
  EXPECT_TRUE(DiagnosticsBanner().contains("diagLogToFile=1"));
  EXPECT_TRUE(GetAllLoggingCategoryNames().contains("Log.WatchFolders"));
  store.clear();
}
