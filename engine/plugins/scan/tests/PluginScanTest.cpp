#include "ScanFixtures.h"

#include "engine/plugins/scan/PluginCache.h"
#include "engine/plugins/scan/PluginEvaluation.h"
#include "engine/plugins/scan/PluginIdentities.h"
#include "engine/plugins/scan/PluginScanLists.h"
#include "engine/plugins/scan/TPlugInDLL.h"
#include "engine/processing/TPluginRegistry.h"
#include "foundation/core/TConfig.h"
#include "foundation/core/TFile.h"
#include "foundation/core/tests/TTestFileOperationRecorder.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

bool Rejected(const TPluginScanResult& result, const QString& title)
{
  return std::any_of(result.rejections.begin(), result.rejections.end(),
                     [&](const TPluginRejection& r) { return r.file.contains(title); });
}

QStringList ReadLines(const QString& path)
{
  return QString::fromUtf8(TTestEnvironment::ReadFile(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

TEST(PluginScanRules, IgnoreEntriesAndLegacyPaths)
{
  EXPECT_TRUE(IgnoreEntryMatches(QStringLiteral("*Verb"), QStringLiteral("SuperVerb")));
  EXPECT_FALSE(IgnoreEntryMatches(QStringLiteral("*Verb"), QStringLiteral("Superverb")));
  EXPECT_TRUE(IgnoreEntryMatches(QStringLiteral("verb"), QStringLiteral("VERB")));
  EXPECT_FALSE(IgnoreEntryMatches(QStringLiteral("verb"), QStringLiteral("SuperVerb")));
  EXPECT_FALSE(IgnoreEntryMatches(QString(), QStringLiteral("Any")));
  EXPECT_TRUE(IsLegacyPluginPath(QStringLiteral("/x/System/Plugins/Legacy/A.qbx")));
  EXPECT_TRUE(IsLegacyPluginPath(QStringLiteral("C:\\System\\32\\Plugins\\Legacy\\A.qbx")));
  EXPECT_FALSE(IsLegacyPluginPath(QStringLiteral("/x/system/plugins/legacy/A.qbx")));
  EXPECT_TRUE(IsHardwiredRejected(QStringLiteral("vantorell bridge")));
  EXPECT_TRUE(IsHardwiredRejected(QStringLiteral("My Uninstaller")));
  EXPECT_FALSE(IsHardwiredRejected(QStringLiteral("Echo")));
}

TEST_F(TScanTree, AScanRegistersWhatItFindsAndRemembersIt)
{
  for (const char* f :
       {"FixEditor.qbx", "FixPlain.qbx", "FixOldEditor.qbx", "FixOldPlain.qbx", "FixInstrument.qbx",
        "FixShell.qbx", "FixExcluded.qbx", "FixNoEntry.qbx", "FixModule.qbx3", "FixGarbage.qbx"})
    ASSERT_TRUE(PlaceFixture(QLatin1String(f), m_own));
  ASSERT_TRUE(PlaceFixture(QStringLiteral("FixNoVendor.qbx"), m_own + QStringLiteral("/Maker Folder")));
  ASSERT_TRUE(TTestEnvironment::WriteFile(m_own + QStringLiteral("/NotAPlugin.qbx"), "text"));
  // Left out: a file in an "Ignore" folder, a second file of the same name.
  ASSERT_TRUE(PlaceFixture(QStringLiteral("FixPlain.qbx"), m_own + QStringLiteral("/Ignore"),
                           QStringLiteral("Hidden.qbx")));
  ASSERT_TRUE(PlaceFixture(QStringLiteral("FixPlain.qbx"), m_own + QStringLiteral("/Ignored"),
                           QStringLiteral("Seen.qbx")));
  const QString extra = m_root + QStringLiteral("/extra");
  ASSERT_TRUE(PlaceFixture(QStringLiteral("FixPlain.qbx"), extra));
  // Titles are the same whatever their case.
  ASSERT_TRUE(PlaceFixture(QStringLiteral("FixPlain.qbx"), extra + QStringLiteral("/Upper"),
                           QStringLiteral("FIXPLAIN.qbx")));
  // The same title with the other extension is not a duplicate.
  ASSERT_TRUE(PlaceFixture(QStringLiteral("FixModule.qbx3"), extra, QStringLiteral("FixPlain.qbx3")));
  // Stale checker files are cleared.
  ASSERT_TRUE(
      TTestEnvironment::WriteFile(SettingsFile(QStringLiteral("Cache/PluginLogs/Old.qbx.ans_body")), "1"));

  TPluginScanRequest request = Request();
  request.extraFolders << extra;
  const TPluginScanResult first = InitPlugIns(request);

  const TPluginRegistry& registry = m_engine->GetRegistry();
  EXPECT_TRUE(Registered("[fixeditor/7/1001]"));
  EXPECT_TRUE(Registered("[fixplain/7/1002]"));
  EXPECT_TRUE(Registered("[fixoldplain/7/1004]")); // old, but without an editor of its own
  EXPECT_FALSE(Registered("[fixoldeditor/7/1003]"));
  EXPECT_FALSE(Registered("[fixinstrument/7/1005]"));
  EXPECT_FALSE(Registered("[fixexcluded/7/1280726099]"));
  EXPECT_TRUE(Registered("[seen/7/1002]"));
  EXPECT_FALSE(Registered("[hidden/7/1002]"));
  for (int m = 1; m <= 12; ++m)
    EXPECT_TRUE(Registered("[shell member " + QByteArray(1, char('a' + m - 1)) + "/7/" +
                           QByteArray::number(2000 + m) + "]"))
        << m;
  EXPECT_TRUE(Registered("{30313233-3435-3637-3839-3A3B3C3D3E3F}"));
  EXPECT_FALSE(Registered("{40414243-4445-4647-4849-4A4B4C4D4E4F}")); // the instrument class
  EXPECT_FALSE(Registered("{50515253-5455-5657-5859-5A5B5C5D5E5F}")); // the controller class
  EXPECT_TRUE(Registered("{60616263-6465-6667-6869-6A6B6C6D6E6F}"));
  EXPECT_TRUE(Rejected(first, QStringLiteral("FixGarbage.qbx")));
  EXPECT_TRUE(Rejected(first, QStringLiteral("NotAPlugin.qbx")));
  EXPECT_TRUE(Rejected(first, QStringLiteral("FixNoEntry.qbx")));
  QStringList duplicates = first.duplicates;
  duplicates.sort();
  EXPECT_EQ(duplicates, (QStringList{extra + QStringLiteral("/FixPlain.qbx"),
                                     extra + QStringLiteral("/Upper/FIXPLAIN.qbx")}));

  // The vendor of a file in a maker's folder that names none.
  TPluginInfo entry;
  ASSERT_TRUE(registry.Lookup("[fixnovendor/7/1008]", entry));
  EXPECT_EQ(entry.Vendor, QStringLiteral("Maker Folder"));
  EXPECT_FALSE(entry.IsNew); // the first scan marks nothing new
  ASSERT_TRUE(registry.Lookup("[fixeditor/7/1001]", entry));
  EXPECT_EQ(entry.Vendor, QStringLiteral("Fixture Works"));
  EXPECT_EQ(entry.FilePath, m_own + QStringLiteral("/FixEditor.qbx"));
  // Shell members show their vendor.
  ASSERT_TRUE(registry.Lookup("[shell member a/7/2001]", entry));
  EXPECT_TRUE(entry.ShowVendorPrefix);
  // The built-ins come last.
  EXPECT_TRUE(Registered(BuiltInPluginRef(QStringLiteral("Vivu Dedozi")).GetKey()));

  EXPECT_TRUE(first.cacheWritten);
  // One checker program answered for every file.
  EXPECT_EQ(first.checkerStarts, 1);
  const TFileName cacheFile = PluginCache::GetPluginCacheFile(TFileName(SettingsFile(QString())));
  ASSERT_TRUE(QFileInfo::exists(cacheFile.qString()));
  EXPECT_FALSE(QFileInfo::exists(SettingsFile(QStringLiteral("Cache/try.txt"))));
  EXPECT_TRUE(QDir(SettingsFile(QStringLiteral("Cache/PluginLogs"))).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(PluginScanLists::NonPluginFiles().contains(m_own + QStringLiteral("/FixInstrument.qbx")));
  EXPECT_TRUE(PluginScanLists::SearchedFolders().contains(m_own));

  // A second start with the same files loads none of them: with no checker
  // program at all the same plug-ins are registered from the cache.
  const QByteArray cacheText = TTestEnvironment::ReadFile(cacheFile.qString());
  const int count = registry.Count();
  m_engine = std::make_unique<TAudioEngine>();
  request.engine = m_engine.get();
  request.checkerProgram = TFileName(QStringLiteral("/no/checker"));
  TTestFileOperationRecorder operations;
  const TPluginScanResult second = InitPlugIns(request);
  operations.Disconnect();
  // Nothing is written either, not even a crash marker for the built-in
  // plug-ins that every start asks in the program.
  for (const TTestFileOperationRecorder::TRecord& record : operations.records)
    EXPECT_NE(record.operation, int(TFile::kRenamed)) << record.name.toStdString();
  EXPECT_EQ(m_engine->GetRegistry().Count(), count);
  EXPECT_EQ(second.rejections.size(), first.rejections.size());
  EXPECT_EQ(second.checkerStarts, 0);
  EXPECT_FALSE(second.cacheWritten); // nothing changed, nothing written
  EXPECT_EQ(TTestEnvironment::ReadFile(cacheFile.qString()), cacheText);
}

// A module whose factory refuses the second factory interface tells no
// sub-categories: its audio classes are all offered, without a category,
// and its controller is still passed over.
TEST_F(TScanTree, AFactoryThatRefusesTheSecondInterfaceOffersItsAudioClassesWithoutCategories)
{
  ASSERT_TRUE(PlaceFixture(QStringLiteral("FixOldModule.qbx3"), m_own));
  // What the scan found is read from the lists below.
  (void)InitPlugIns(Request());
  TPluginInfo entry;
  for (const char* id : {"{30313233-3435-3637-3839-3A3B3C3D3E3F}", "{40414243-4445-4647-4849-4A4B4C4D4E4F}",
                         "{60616263-6465-6667-6869-6A6B6C6D6E6F}"}) {
    ASSERT_TRUE(m_engine->GetRegistry().Lookup(id, entry)) << id;
    EXPECT_FALSE(entry.Category.contains("Fx")) << id;
  }
  EXPECT_FALSE(Registered("{50515253-5455-5657-5859-5A5B5C5D5E5F}"));
}

// A file stays new until the settings dialog asks to clear the marks.
TEST_F(TScanTree, AFileMetAfterTheFirstScanIsNewUntilTheMarksAreCleared)
{
  ASSERT_TRUE(PlaceFixture(QStringLiteral("FixPlain.qbx"), m_own));
  // What the scan found is read from the lists below.
  (void)InitPlugIns(Request());
  ASSERT_TRUE(PlaceFixture(QStringLiteral("FixEditor.qbx"), m_own));
  m_engine = std::make_unique<TAudioEngine>();
  TPluginScanRequest request = Request();
  request.engine = m_engine.get();
  request.clearNewMarks = true;
  const TPluginScanResult second = InitPlugIns(request);
  TPluginInfo entry;
  ASSERT_TRUE(m_engine->GetRegistry().Lookup("[fixeditor/7/1001]", entry));
  EXPECT_TRUE(entry.IsNew);
  ASSERT_TRUE(m_engine->GetRegistry().Lookup("[fixplain/7/1002]", entry));
  EXPECT_FALSE(entry.IsNew);
  EXPECT_TRUE(second.cacheWritten);
}

TEST_F(TScanTree, TheIgnoreListRejectsByTitle)
{
  for (const char* f : {"FixEditor.qbx", "FixPlain.qbx", "FixShell.qbx"})
    ASSERT_TRUE(PlaceFixture(QLatin1String(f), m_own));
  // The factory list holds the entries until the user has a list of his own.
  ASSERT_TRUE(TTestEnvironment::WriteFile(m_root + QStringLiteral("/factory/Plugins/Plugins to ignore.txt"),
                                          "fixeditor\n*Shell\n"));
  // What the scan found is read from the lists below.
  (void)InitPlugIns(Request());
  EXPECT_FALSE(Registered("[fixeditor/7/1001]"));
  EXPECT_FALSE(Registered("[shell member a/7/2001]"));
  EXPECT_TRUE(Registered("[fixplain/7/1002]"));
}

TEST_F(TScanTree, APluginThatHangsIsSkippedByTheWatchdog)
{
  ASSERT_TRUE(PlaceFixture(QStringLiteral("FixHang.qbx"), m_own));
  ASSERT_TRUE(PlaceFixture(QStringLiteral("FixPlain.qbx"), m_own));
  m_answers.ignorePermanently = true;
  TPluginScanRequest request = Request();
  request.watchdogMs = 300;
  QElapsedTimer timer;
  timer.start();
  const TPluginScanResult result = InitPlugIns(request);
  EXPECT_LT(timer.elapsed(), 20000);
  EXPECT_EQ(m_answers.waitQuestions, QStringList{QStringLiteral("FixHang.qbx")});
  EXPECT_EQ(m_answers.permanentQuestions, QStringList{QStringLiteral("FixHang.qbx")});
  EXPECT_TRUE(Rejected(result, QStringLiteral("FixHang.qbx")));
  EXPECT_TRUE(Registered("[fixplain/7/1002]"));
  EXPECT_EQ(result.checkerStarts, 2); // the killed program is not reused
  EXPECT_TRUE(ReadLines(SettingsFile(QStringLiteral("Preferences/Plugins to ignore.txt")))
                  .contains(QStringLiteral("FixHang")));
  EXPECT_FALSE(QFileInfo::exists(SettingsFile(QStringLiteral("Cache/try.txt"))));
}

TEST_F(TScanTree, APluginThatCrashesTheCheckerIsOnlyRejected)
{
  ASSERT_TRUE(PlaceFixture(QStringLiteral("FixCrash.qbx"), m_own));
  ASSERT_TRUE(PlaceFixture(QStringLiteral("FixPlain.qbx"), m_own));
  const TPluginScanResult result = InitPlugIns(Request());
  EXPECT_TRUE(Rejected(result, QStringLiteral("FixCrash.qbx")));
  EXPECT_TRUE(Registered("[fixplain/7/1002]"));
  EXPECT_FALSE(QFileInfo::exists(SettingsFile(QStringLiteral("Cache/try.txt"))));
  EXPECT_TRUE(m_answers.crashQuestions.isEmpty());
  EXPECT_EQ(result.checkerStarts, 2); // a fresh program after the crash
}

TEST_F(TScanTree, ACrashInsideTheProgramLeavesTheMarkerAndTheNextStartOffersToIgnoreIt)
{
  ASSERT_TRUE(PlaceFixture(QStringLiteral("FixCrash.qbx"), m_own));
  ASSERT_TRUE(PlaceFixture(QStringLiteral("FixPlain.qbx"), m_own));
  const QString crashed = m_own + QStringLiteral("/FixCrash.qbx");
  // Examined inside the process (the hidden "PlugScan"), the plug-in takes
  // the process down.
  TPluginScanRequest inside = Request();
  inside.outOfProcess = false;
  // Forked, so that the child writes into this test's folders.
  ::testing::FLAGS_gtest_death_test_style = "fast";
  EXPECT_DEATH((void)InitPlugIns(inside), "");
  EXPECT_EQ(ReadLines(SettingsFile(QStringLiteral("Cache/try.txt"))), QStringList{crashed});

  // The next start asks; "Retry" leaves the list alone and the marker goes.
  m_answers.ignoreCrashed = false;
  TPluginScanResult result = InitPlugIns(Request());
  EXPECT_TRUE(result.crashMarkerFound);
  EXPECT_EQ(m_answers.crashQuestions, QStringList{crashed});
  EXPECT_FALSE(QFileInfo::exists(SettingsFile(QStringLiteral("Preferences/Plugins to ignore.txt"))));
  EXPECT_FALSE(QFileInfo::exists(SettingsFile(QStringLiteral("Cache/try.txt"))));

  // "OK" adds the title to the user's list, beside the factory entries.
  ASSERT_TRUE(TTestEnvironment::WriteFile(m_root + QStringLiteral("/factory/Plugins/Plugins to ignore.txt"),
                                          "Other\n"));
  ASSERT_TRUE(
      TTestEnvironment::WriteFile(SettingsFile(QStringLiteral("Cache/try.txt")), crashed.toUtf8() + "\n"));
  m_answers.ignoreCrashed = true;
  m_engine = std::make_unique<TAudioEngine>();
  TPluginScanRequest request = Request();
  request.engine = m_engine.get();
  result = InitPlugIns(request);
  EXPECT_EQ(ReadLines(SettingsFile(QStringLiteral("Preferences/Plugins to ignore.txt"))),
            (QStringList{QStringLiteral("Other"), QStringLiteral("FixCrash")}));
  EXPECT_TRUE(Registered("[fixplain/7/1002]"));

  // A marker of two lines, or naming no file, is removed without a question.
  ASSERT_TRUE(TTestEnvironment::WriteFile(SettingsFile(QStringLiteral("Cache/try.txt")), "/a\n/b\n"));
  m_answers.crashQuestions.clear();
  // What the scan did with the marker is looked at below.
  (void)InitPlugIns(Request());
  EXPECT_TRUE(m_answers.crashQuestions.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(SettingsFile(QStringLiteral("Cache/try.txt"))));
}

TEST_F(TScanTree, ADamagedCacheIsRebuilt)
{
  ASSERT_TRUE(PlaceFixture(QStringLiteral("FixPlain.qbx"), m_own));
  const TFileName cacheFile = PluginCache::GetPluginCacheFile(TFileName(SettingsFile(QString())));
  ASSERT_TRUE(TTestEnvironment::WriteFile(
      cacheFile.qString(), "[" + m_own.toUtf8() + "/FixPlain.qbx]\nClass=ZZ\nPlugIn=0\n[broken\n"));
  const TPluginScanResult result = InitPlugIns(Request());
  EXPECT_TRUE(result.cacheWritten);
  EXPECT_TRUE(Registered("[fixplain/7/1002]"));
  TConfig config;
  ASSERT_TRUE(config.Load(cacheFile));
  bool damaged = false;
  const std::vector<TDllInFolder> entries = PluginCache::EntriesFromConfig(config, damaged);
  EXPECT_FALSE(damaged);
  EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const TDllInFolder& e) {
    return e.file.qString().endsWith(QLatin1String("/FixPlain.qbx")) && e.className == "AE";
  }));
}

TEST_F(TScanTree, WithoutWritableSettingsNothingIsLoaded)
{
  ASSERT_TRUE(PlaceFixture(QStringLiteral("FixPlain.qbx"), m_own));
  TPluginScanRequest request = Request();
  request.canWriteSettings = false;
  const TPluginScanResult result = InitPlugIns(request);
  EXPECT_FALSE(Registered("[fixplain/7/1002]"));
  EXPECT_FALSE(result.cacheWritten);
  EXPECT_EQ(m_answers.progressRuns, 0);
  EXPECT_EQ(result.examined, 4); // the file and the three pseudo-files
}
