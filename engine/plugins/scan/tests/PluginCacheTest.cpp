#include "engine/plugins/scan/PluginCache.h"
#include "foundation/core/TConfig.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <utime.h>

namespace {

TDllInFolder ShellEntry(const QString& path)
{
  TDllInFolder e;
  e.file = TFileName(path);
  e.vendor = QString::fromUtf8("Fabrik Ü");
  e.dateTime = 1700000000;
  e.className = "AE";
  e.isPlugin = true;
  e.isNew = true;
  e.check = false;
  e.realTime = true;
  e.shell = 2;
  e.sdkVersion = 2400;
  e.subPlugins = {{QStringLiteral("One"), QStringLiteral("Delay"), "2001"},
                  {QString::fromUtf8("Zwei Ä"), QString(), "{00112233-4455-6677-8899-AABBCCDDEEFF}"}};
  return e;
}

void SetTime(const QString& path, qint64 seconds)
{
  utimbuf times{static_cast<time_t>(seconds), static_cast<time_t>(seconds)};
  ASSERT_EQ(utime(path.toLocal8Bit().constData(), &times), 0);
}

} // namespace

TEST(PluginCache, EntriesSurviveTheStoredFormat)
{
  TDllInFolder single;
  single.file = TFileName(QString::fromUtf8("/plug ins/Éclat.qbx"));
  single.className = "AE";
  single.uniqueId = "1001";
  single.check = false;
  single.realTime = true;
  single.category = QStringLiteral("Fx|Delay");
  single.sdkVersion = 2400;
  TDllInFolder rejected;
  rejected.file = TFileName(QStringLiteral("/p/Broken.qbx"));
  rejected.isPlugin = false;
  rejected.check = false;
  const std::vector<TDllInFolder> entries = {ShellEntry(QStringLiteral("/p/Shell.qbx")), single, rejected};

  TConfig config(QStringLiteral("PlugIns"));
  PluginCache::EntriesToConfig(entries, config);
  TConfig back(QStringLiteral("PlugIns"));
  ASSERT_TRUE(back.BuildFromTextBlock(config.GetAsBlock())) << back.GetReadError().toStdString();
  bool damaged = false;
  EXPECT_EQ(PluginCache::EntriesFromConfig(back, damaged), entries);
  EXPECT_FALSE(damaged);

  // The tags of an entry, in their order.
  const QByteArray text = config.GetAsBlock();
  const char* tags[] = {"Class=", "Vendor=", "Categ=", "dateTime=", "PlugIn=", "New=",
                        "ID=",    "Check=",  "QbxRT=", "QbxOL=",    "Shell=",  "QbxVer="};
  int at = text.indexOf("Broken");
  for (const char* tag : tags) {
    const int next = text.indexOf(tag, at);
    EXPECT_GT(next, at) << tag;
    at = next;
  }
}

TEST(PluginCache, AnEntryToBeCheckedIsWrittenUnclassified)
{
  TDllInFolder e = ShellEntry(QStringLiteral("/p/Shell.qbx"));
  e.check = true;
  TConfig config;
  PluginCache::EntriesToConfig({e}, config);
  bool damaged = false;
  const std::vector<TDllInFolder> back = PluginCache::EntriesFromConfig(config, damaged);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_TRUE(back[0].className.isEmpty());
}

TEST(PluginCache, ReadingStopsAtTheFirstEmptySubPluginName)
{
  TConfig config;
  TConfigKey& key = config.Root().Get(QStringLiteral("/p/Shell.qbx"));
  key.SetInt(QStringLiteral("Shell"), 2);
  TConfigKey& inside = key.Get(QStringLiteral("PlugIns"));
  inside.SetString(QStringLiteral("Name8"), QStringLiteral("First"), 0);
  inside.SetString(QStringLiteral("Name8"), QString(), 1);
  inside.SetString(QStringLiteral("Name8"), QStringLiteral("Third"), 2);
  bool damaged = false;
  const std::vector<TDllInFolder> back = PluginCache::EntriesFromConfig(config, damaged);
  ASSERT_EQ(back.size(), 1u);
  ASSERT_EQ(back[0].subPlugins.size(), 1u);
  EXPECT_EQ(back[0].subPlugins[0].name, QStringLiteral("First"));
}

TEST(PluginCache, ImpossibleEntriesAreLeftOutAndTheCacheRewritten)
{
  struct TCase
  {
    const char* what;
    QString path;
    int shell;
    QByteArray cls;
  };
  const TCase cases[] = {{"relative path", QStringLiteral("rel/X.qbx"), 0, "AE"},
                         {"shell kind", QStringLiteral("/p/X.qbx"), 7, "AE"},
                         {"class", QStringLiteral("/p/X.qbx"), 0, "ZZ"}};
  for (const TCase& c : cases) {
    TConfig config;
    TConfigKey& key = config.Root().Get(c.path);
    key.SetInt(QStringLiteral("Shell"), c.shell);
    key.SetString8(QStringLiteral("Class"), c.cls);
    config.Root().Get(QStringLiteral("Qbx2InternalPlugin/Zizuzi")).SetBool(QStringLiteral("PlugIn"), true);
    bool damaged = false;
    const std::vector<TDllInFolder> back = PluginCache::EntriesFromConfig(config, damaged);
    EXPECT_TRUE(damaged) << c.what;
    ASSERT_EQ(back.size(), 1u) << c.what;
    EXPECT_EQ(back[0].file.qString(), QStringLiteral("Qbx2InternalPlugin/Zizuzi"));
  }
}

TEST(PluginCache, ReadingAppliesTheDiskTheRetestListAndTheClearRequest)
{
  const QString folder = TTestEnvironment::NewFolder(QStringLiteral("cache-read"));
  const QString kept = folder + QStringLiteral("/Kept.qbx");
  const QString changed = folder + QStringLiteral("/Changed.qbx");
  const QString retested = folder + QStringLiteral("/Retested.qbx");
  for (const QString& path : {kept, changed, retested}) {
    ASSERT_TRUE(TTestEnvironment::WriteFile(path, "x"));
    SetTime(path, 1600000000);
  }
  SetTime(changed, 1600000500);
  auto entry = [](const QString& path, bool isPlugin) {
    TDllInFolder e;
    e.file = TFileName(path);
    e.dateTime = 1600000000;
    e.isPlugin = isPlugin;
    e.check = false;
    e.isNew = true;
    e.className = isPlugin ? QByteArray("AE") : QByteArray();
    return e;
  };
  const std::vector<TDllInFolder> stored = {entry(kept, true), entry(changed, false), entry(retested, false),
                                            entry(folder + QStringLiteral("/Gone.qbx"), true),
                                            entry(QStringLiteral("Qbx2InternalPlugin/Zizuzi"), false)};
  const TFileName cacheFile(folder + QStringLiteral("/Cache/plugin-cache.txt"));
  ASSERT_TRUE(PluginCache::Write(cacheFile, stored));

  const PluginCache::TReadResult read = PluginCache::Read(
      cacheFile, {retested.toUpper().replace(QStringLiteral("/TMP"), QStringLiteral("/tmp"))}, true);
  EXPECT_TRUE(read.existed);
  EXPECT_TRUE(read.dirty); // a file went and one changed
  ASSERT_EQ(read.entries.size(), 4u);
  const TDllInFolder& k = read.entries[0];
  EXPECT_FALSE(k.check);
  EXPECT_FALSE(k.isNew); // cleared by the request
  const TDllInFolder& c = read.entries[1];
  EXPECT_TRUE(c.check);
  EXPECT_TRUE(c.isPlugin);
  EXPECT_EQ(c.dateTime, 1600000500u);
  const TDllInFolder& r = read.entries[2];
  EXPECT_TRUE(r.check);
  EXPECT_TRUE(r.isPlugin);
  EXPECT_EQ(read.entries[3].file.qString(), QStringLiteral("Qbx2InternalPlugin/Zizuzi"));
  EXPECT_TRUE(read.entries[3].isPlugin);
  EXPECT_EQ(read.nonPlugins.size(), 3);
}

TEST(PluginCache, ADamagedOrMissingFileGivesAnEmptyCacheToRebuild)
{
  const QString folder = TTestEnvironment::NewFolder(QStringLiteral("cache-damaged"));
  const TFileName missing(folder + QStringLiteral("/none.txt"));
  PluginCache::TReadResult read = PluginCache::Read(missing, {}, false);
  EXPECT_TRUE(read.entries.empty());
  EXPECT_FALSE(read.existed);

  const QString damaged = folder + QStringLiteral("/damaged.txt");
  ASSERT_TRUE(TTestEnvironment::WriteFile(damaged, "[/p/A.qbx]\nShell=2\n[unterminated\n\x01\x02"));
  read = PluginCache::Read(TFileName(damaged), {}, false);
  EXPECT_TRUE(read.entries.empty());
  EXPECT_TRUE(read.dirty);
}

TEST(PluginCache, FileNamesCarryTheInstallationKey)
{
  const TFileName root(QStringLiteral("/settings/"));
  const QString cache = PluginCache::GetPluginCacheFile(root).qString();
  const QString retest = PluginCache::GetPluginRetestFile(root).qString();
  const QString key = TFileName::GetAppUniqueHexKey(true, "v4");
  EXPECT_EQ(cache, QStringLiteral("/settings/Cache/plugin-cache-") + key + QStringLiteral(".txt"));
  EXPECT_EQ(retest, QStringLiteral("/settings/Cache/plugin-retest-") + key + QStringLiteral(".txt"));
  EXPECT_EQ(key.size(), 8);
}

TEST(PluginCache, RetestListRoundTripAndNothingWrittenForNone)
{
  const QString folder = TTestEnvironment::NewFolder(QStringLiteral("retest"));
  const TFileName file(folder + QStringLiteral("/Cache/retest.txt"));
  const QStringList paths = {QStringLiteral("/a/Ü.qbx"), QStringLiteral("/b/B.qbx3")};
  ASSERT_TRUE(PluginCache::WriteRetestList(file, paths));
  EXPECT_EQ(PluginCache::ReadRetestList(file), paths);
  ASSERT_TRUE(PluginCache::WriteRetestList(file, {}));
  EXPECT_FALSE(QFileInfo::exists(file.qString()));
  EXPECT_TRUE(PluginCache::ReadRetestList(file).isEmpty());
}
