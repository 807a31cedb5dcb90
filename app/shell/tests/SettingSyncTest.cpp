/*
 * Exercises the copying of settings between a master folder and the active one: the rules for
 * single files, the options with their stored form, the run at startup, the way back to the master
 * and the import from an older settings root. Files get fixed modification times, so the test and
 * not the clock decides which side is newer. The tests that touch the startup store share one ini
 * file, so they clear it when done.
 */
#include "framework/shell/SettingSync.h"

#include "app/shell/tests/AppTestSupport.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TAppSettings.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

// Whole seconds survive on file systems that keep no fractions, so times meant to be equal stay
// equal after a copy.
const QDateTime kOld = QDateTime::fromSecsSinceEpoch(1600000000);
const QDateTime kNew = QDateTime::fromSecsSinceEpoch(1700000000);

void Write(const QString& path, const QByteArray& content, const QDateTime& time)
{
  // The content is written first and the time set last, because writing would move the time on
  // again.
  ASSERT_TRUE(TTestEnvironment::WriteFile(path, content));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)); // the time is set through an open file
  ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

} // namespace

TEST(SynchronizeSettingFolder, ReplacesByTimeAndMirrorsWithDeletion)
{
  // Each file name stands for one case, and the content names the tree the file began in. Reading
  // "master" in the active tree therefore proves a copy, and "active" proves that the file was
  // left alone.
  const QString root = TTestEnvironment::NewFolder("sync-times");
  const QString src = root + "/master", dst = root + "/active";
  Write(src + "/newer.dat", "master", kNew); // destination older: replaced in both modes
  Write(dst + "/newer.dat", "active", kOld);
  Write(src + "/older.dat", "master", kOld); // destination newer: kept, except when mirroring
  Write(dst + "/older.dat", "active", kNew);
  Write(src + "/equal.dat", "master", kOld); // equal times: left alone
  Write(dst + "/equal.dat", "active", kOld);
  Write(src + "/Gain/new.dat", "master", kOld);
  Write(src + "/Intern/skip.dat", "master", kNew);
  Write(dst + "/Intern/keep.dat", "active", kOld);
  Write(dst + "/stray.dat", "active", kOld);

  // Importing copies what is absent or newer in the master and deletes nothing, so stray.dat
  // survives. The ignored folder Intern is not copied, even though its file in the master has the
  // newer time.
  ASSERT_TRUE(SynchronizeSettingFolder(src, dst, TSettingSyncOptions::kPresetImportNew, {"Intern"}));
  EXPECT_EQ(TTestEnvironment::ReadFile(dst + "/newer.dat"), "master");
  EXPECT_EQ(TTestEnvironment::ReadFile(dst + "/older.dat"), "active");
  EXPECT_EQ(TTestEnvironment::ReadFile(dst + "/equal.dat"), "active");
  EXPECT_EQ(TTestEnvironment::ReadFile(dst + "/Gain/new.dat"), "master");
  EXPECT_EQ(QFileInfo(dst + "/Gain/new.dat").lastModified(), kOld); // the copy keeps the source time
  EXPECT_FALSE(QFile::exists(dst + "/Intern/skip.dat"));
  EXPECT_TRUE(QFile::exists(dst + "/stray.dat"));

  // This run starts from the result of the first. Mirroring replaces a file when the times differ
  // in either direction, so the older master copy of older.dat now wins over the newer active one.
  // Equal times still mean no copy, whatever the contents are.
  ASSERT_TRUE(SynchronizeSettingFolder(src, dst, TSettingSyncOptions::kPresetMirror, {"Intern"}));
  EXPECT_EQ(TTestEnvironment::ReadFile(dst + "/older.dat"), "master");
  EXPECT_EQ(TTestEnvironment::ReadFile(dst + "/equal.dat"), "active");
  EXPECT_FALSE(QFile::exists(dst + "/stray.dat"));
  EXPECT_TRUE(QFile::exists(dst + "/Intern/keep.dat")); // ignored folders are not touched

  // A second run finds equal times and changes nothing.
  Write(dst + "/equal.dat", "edited", kOld);
  ASSERT_TRUE(SynchronizeSettingFolder(src, dst, TSettingSyncOptions::kPresetMirror, {"Intern"}));
  EXPECT_EQ(TTestEnvironment::ReadFile(dst + "/equal.dat"), "edited");
  EXPECT_TRUE(SynchronizeSettingFolder(src, dst, 0, {}));
}

TEST(SynchronizeSettingFolder, RefusesEqualAndNestedFolders)
{
  const QString root = TTestEnvironment::NewFolder("sync-nested");
  Write(root + "/a/inner/x.dat", "x", kOld);
  Write(root + "/a/y.dat", "y", kOld);
  // The trailing slash must not make the same folder look like two.
  EXPECT_FALSE(SynchronizeSettingFolder(root + "/a", root + "/a/", 1, {}));
  // Nesting is refused in both directions. Copying into an inner folder would feed the copy back
  // into its own source, and mirroring an inner folder onto its parent would delete files around
  // the source.
  EXPECT_FALSE(SynchronizeSettingFolder(root + "/a", root + "/a/inner", 1, {}));
  EXPECT_FALSE(SynchronizeSettingFolder(root + "/a/inner", root + "/a", 1, {}));
  EXPECT_TRUE(QFile::exists(root + "/a/y.dat")); // mirroring into itself would have deleted it
  EXPECT_FALSE(SynchronizeSettingFolder(root + "/missing", root + "/b", 1, {}));
  // Similar names are not nested.
  EXPECT_TRUE(SynchronizeSettingFolder(root + "/a", root + "/ab", 2, {}));
  // /ab begins with the text /a without lying inside it, so a plain comparison of prefixes would
  // have refused this copy. The subfolder came along too.
  EXPECT_EQ(TTestEnvironment::ReadFile(root + "/ab/inner/x.dat"), "x");
}

TEST(SynchronizeSettingFolder, NeverLeavesTheTwoTreesAndNeverMirrorsAnEmptyMaster)
{
  const QString root = TTestEnvironment::NewFolder("sync-links");
  const QString src = root + "/master", dst = root + "/active", outside = root + "/outside";
  Write(outside + "/secret.dat", "secret", kOld);
  Write(src + "/Presets/own.dat", "own", kNew);
  Write(src + "/Linked/x.dat", "x", kNew);
  // A linked file and a linked folder in the master, a linked folder in the active tree.
  ASSERT_TRUE(QFile::link(outside + "/secret.dat", src + "/Presets/link.dat"));
  ASSERT_TRUE(QFile::link(outside, src + "/Presets/LinkedFolder"));
  QDir().mkpath(dst);
  // The master has a real folder Linked with x.dat in it. Following this link on the active side
  // would write x.dat into the outside folder, and mirroring there would delete secret.dat.
  ASSERT_TRUE(QFile::link(outside, dst + "/Linked"));

  // False does not mean that nothing was done: own.dat is copied all the same.
  EXPECT_FALSE(SynchronizeSettingFolder(src, dst, TSettingSyncOptions::kPresetMirror, {}));
  EXPECT_EQ(TTestEnvironment::ReadFile(dst + "/Presets/own.dat"), "own");
  EXPECT_FALSE(QFileInfo::exists(dst + "/Presets/link.dat")); // links are skipped
  EXPECT_FALSE(QFileInfo::exists(dst + "/Presets/LinkedFolder"));
  EXPECT_FALSE(QFileInfo::exists(outside + "/x.dat"));                      // nothing written through a link
  EXPECT_EQ(TTestEnvironment::ReadFile(outside + "/secret.dat"), "secret"); // nor deleted
  EXPECT_TRUE(QFileInfo(dst + "/Linked").isSymLink());

  // An empty master (an empty mount point, say) never wipes the active tree.
  const QString empty = TTestEnvironment::NewFolder("sync-empty-master");
  EXPECT_FALSE(SynchronizeSettingFolder(empty, dst, TSettingSyncOptions::kPresetMirror, {}));
  EXPECT_EQ(TTestEnvironment::ReadFile(dst + "/Presets/own.dat"), "own");
  // Importing never deletes, so an empty master can do no harm in this mode and counts as success.
  EXPECT_TRUE(SynchronizeSettingFolder(empty, dst, TSettingSyncOptions::kPresetImportNew, {}));
}

TEST(TSettingSyncOptions, IgnoredFoldersTextAndComparison)
{
  struct TCase
  {
    const char* text;
    QStringList folders;
  };
  // Empty parts between semicolons are dropped, but spaces are kept as part of a name: " a ;B"
  // gives " a " and "B".
  const TCase cases[] = {{"", {}},
                         {";", {}},
                         {"Gain", {"Gain"}},
                         {"Gain;;Intern;", {"Gain", "Intern"}},
                         {" a ;B", {" a ", "B"}}};
  for (const TCase& c : cases) {
    TSettingSyncOptions options;
    options.SetIgnoredFoldersFromText(c.text);
    EXPECT_EQ(options.ignoredFolders, c.folders) << c.text;
  }
  TSettingSyncOptions a, b;
  // The failure flag is the outcome of a run and not a choice of the user, so two sets of options
  // that differ just there are equal.
  b.lastStartupSyncFailed = true;
  EXPECT_EQ(a, b);
  b.syncOnce = true;
  EXPECT_NE(a, b);
}

TEST(SynchronizeSettingsAtStartup, CopiesFromTheMasterAndClearsSyncOnce)
{
  const QString root = TTestEnvironment::NewFolder("sync-startup");
  Write(root + "/master/Presets/Gain/a.dat", "preset", kOld);
  {
    // The block ends the life of this QSettings object, whose destructor writes the values to the
    // file. The startup code must find them there.
    QSettings store(TAppSettings::StartupStoreFileName(), QSettings::IniFormat);
    store.setValue("MasterFolder", root + "/master");
    store.setValue("PresetSync", 2);
    store.setValue("PrefSync", 1); // the master has no Preferences/: the failure flag
    store.setValue("SyncOnce", true);
    store.setValue("SyncAlways", false);
  }
  // Presets and preferences are handled independently: the preset is copied even though the
  // preferences fail. SyncOnce is used up by the run, failure or not, and is cleared both in the
  // answer and in the store, while PresetSync stays as it was.
  const TSettingSyncOptions options = SynchronizeSettingsAtStartup(root + "/active/");
  EXPECT_EQ(TTestEnvironment::ReadFile(root + "/active/Presets/Gain/a.dat"), "preset");
  EXPECT_TRUE(options.lastStartupSyncFailed);
  EXPECT_FALSE(options.syncOnce);
  QSettings store(TAppSettings::StartupStoreFileName(), QSettings::IniFormat);
  EXPECT_FALSE(store.value("SyncOnce").toBool());
  EXPECT_EQ(store.value("PresetSync").toInt(), 2);

  // Neither switch set: nothing is copied.
  QFile::remove(root + "/active/Presets/Gain/a.dat");
  // The first run cleared SyncOnce, and SyncAlways was stored as false, so this start has nothing
  // to do. The copied file was removed beforehand, so its absence proves that no copy took place,
  // and without an attempt there is no failure to report.
  EXPECT_FALSE(SynchronizeSettingsAtStartup(root + "/active/").lastStartupSyncFailed);
  EXPECT_FALSE(QFile::exists(root + "/active/Presets/Gain/a.dat"));
  store.clear();
}

TEST_F(TAppFixture, SaveSettingSyncOptionsWritesOnlyChangesUnlessForced)
{
  QSettings store(TAppSettings::StartupStoreFileName(), QSettings::IniFormat);
  store.clear();
  // sync() works in both directions: it writes this object's pending changes and picks up what
  // others have written to the file. That is why it is called before every look at the store.
  store.sync();
  SaveSettingSyncOptions(TSettingSyncOptions{}, false); // equal to the current: nothing written
  store.sync();
  EXPECT_FALSE(store.contains("PresetSync"));

  SaveSettingSyncOptions(TSettingSyncOptions{}, true);
  store.sync();
  for (const char* key :
       {"MasterFolder", "PresetSync", "PrefSync", "SyncAlways", "SyncOnce", "FoldersToIgnore"})
    EXPECT_TRUE(store.contains(key)) << key;

  TSettingSyncOptions changed;
  // The list is stored as one text joined by semicolons, the same form that
  // SetIgnoredFoldersFromText takes apart.
  changed.ignoredFolders = QStringList{"Gain", "Intern"};
  changed.presetMode = 3;
  SaveSettingSyncOptions(changed, false);
  store.sync();
  EXPECT_EQ(store.value("FoldersToIgnore").toString(), "Gain;Intern");
  EXPECT_EQ(CurrentSettingSyncOptions(), changed);

  // The ban on writing outranks the forced save, so the store keeps the 3 from the save before and
  // not the new 1. The switch is static and outlives the test, so it is turned back on before
  // anything is checked.
  TSonmiraApplication::SetCanWriteSettings(false);
  changed.presetMode = 1;
  SaveSettingSyncOptions(changed, true);
  TSonmiraApplication::SetCanWriteSettings(true);
  store.sync();
  EXPECT_EQ(store.value("PresetSync").toInt(), 3);
  store.clear();
}

TEST_F(TAppFixture, TheActiveSettingsGoToAUsableMasterFolderInTheChosenModes)
{
  TSettingSyncOptions options;
  options.presetMode = TSettingSyncOptions::kPresetImportNew;
  options.masterFolder = TTestEnvironment::Root() + "/no-such-master";
  // A master that is named but does not exist is unusable, and so is an empty name.
  EXPECT_FALSE(IsUsableMasterFolder(options));
  options.masterFolder.clear();
  EXPECT_FALSE(IsUsableMasterFolder(options));

  // The root path ends with a slash, so the names below are appended without one.
  const QString active = TAppSettings::GetRootPath(TAppSettings::kActive);
  ASSERT_TRUE(TTestEnvironment::WriteFile(active + "Presets/Gain/a.dat", "a"));
  ASSERT_TRUE(TTestEnvironment::WriteFile(active + "Preferences/General.ini", "p"));
  options.masterFolder = TTestEnvironment::NewFolder("master");
  ASSERT_TRUE(IsUsableMasterFolder(options));
  // No preference mode has been chosen yet. Preferences are then left out without making the copy
  // fail; once the mode is set, a second call brings them over.
  EXPECT_TRUE(CopyActiveSettingsToMaster(options));
  EXPECT_EQ(TTestEnvironment::ReadFile(options.masterFolder + "/Presets/Gain/a.dat"), "a");
  EXPECT_FALSE(QFile::exists(options.masterFolder + "/Preferences/General.ini")) << "preferences ignored";
  options.preferenceMode = TSettingSyncOptions::kPreferenceMirror;
  EXPECT_TRUE(CopyActiveSettingsToMaster(options));
  EXPECT_EQ(TTestEnvironment::ReadFile(options.masterFolder + "/Preferences/General.ini"), "p");
}

TEST(ImportPreviousVersionSettings, CopiesTheNewestPreviousRootOnlyOnce)
{
  const QString config = TTestEnvironment::NewFolder("import-config");
  // Both older roots carry the same file time, so the choice of 8 over 7 must come from the number
  // in the folder name.
  Write(config + "/Sonmira/SonmiraQuenby7/Preferences/General.dat", "v7", kOld);
  Write(config + "/Sonmira/SonmiraQuenby8/Preferences/General.dat", "v8", kOld);
  EXPECT_EQ(ImportPreviousVersionSettings(config, "Sonmira", "SonmiraQuenby", 9),
            config + "/Sonmira/SonmiraQuenby8");
  EXPECT_EQ(TTestEnvironment::ReadFile(config + "/Sonmira/SonmiraQuenby9/Preferences/General.dat"), "v8");
  // The SonmiraQuenby9 root exists by now, and an empty answer means that nothing was imported.
  // Importing again would overwrite what the user has changed since.
  EXPECT_TRUE(ImportPreviousVersionSettings(config, "Sonmira", "SonmiraQuenby", 9).isEmpty());
}
