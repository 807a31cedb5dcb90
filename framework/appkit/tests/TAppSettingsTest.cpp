/*
 * Checks where settings, caches, presets and libraries live, and how the choice of a settings
 * scope carries over from one run to the next. Most expected paths are built from the XDG
 * variables of the test environment. The scope is cached for a run and the startup store is a file
 * that outlives a test, so the tests that change them either put the old state back or clear it
 * first.
 */
#include "framework/appkit/TAppSettings.h"

#include "foundation/testkit/TTestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>

namespace {

QString Env(const char* name)
{
  return QString::fromLocal8Bit(qgetenv(name));
}

} // namespace

TEST(TAppSettings, UserFoldersLieUnderTheUsersXdgFolders)
{
  EXPECT_EQ(TAppSettings::GetRootPath(TAppSettings::kEachUser),
            Env("XDG_CONFIG_HOME") + "/Sonmira/SonmiraQuenby9/");
  EXPECT_EQ(TAppSettings::StartupStoreFileName(), Env("XDG_CONFIG_HOME") + "/Sonmira/SonmiraQuenby9.conf");
  EXPECT_EQ(TAppSettings::CachePath(), Env("XDG_CACHE_HOME") + "/Sonmira/SonmiraQuenby9/");
  EXPECT_EQ(TAppSettings::GetMementoFolder(), TAppSettings::CachePath() + "Mementos/");
  EXPECT_EQ(TAppSettings::UserLibraryPath(), Env("XDG_DATA_HOME") + "/");
  // The test runs from the staged bin/ folder, so the root is the stage.
  EXPECT_TRUE(TAppSettings::ApplicationRoot().endsWith("/stage/"));
  EXPECT_EQ(TAppSettings::GetRootPath(TAppSettings::kFactory),
            TAppSettings::ApplicationRoot() + "share/sonmira/");
  EXPECT_EQ(TAppSettings::GetSettingFile("Cache/AudioFileLog.dat"),
            TAppSettings::GetRootPath(TAppSettings::kEachUser) + "Cache/AudioFileLog.dat");
  EXPECT_EQ(TAppSettings::GetUserPresetRoot(), TAppSettings::GetRootPath(TAppSettings::kActive) + "Presets/");
}

TEST(TAppSettings, MachineLibraryIsTheLastDataFolderOutsideHome)
{
  const QByteArray saved = qgetenv("XDG_DATA_DIRS");
  // The last entry is the one taken, with a slash added: "/usr/local/share:/opt/machine/share"
  // gives "/opt/machine/share/".
  qputenv("XDG_DATA_DIRS", "/usr/local/share:/opt/machine/share");
  EXPECT_EQ(TAppSettings::MachineLibraryPath(), "/opt/machine/share/");
  // The variable belongs to the whole process; without this line later tests would see the changed
  // list.
  qputenv("XDG_DATA_DIRS", saved);
}

TEST(TAppSettings, DesiredScopeAppliesAtTheNextStart)
{
  TAppSettings::ResetCachedScope();
  ASSERT_EQ(TAppSettings::GetDesiredSettingScope(), TAppSettings::kEachUser);
  const QString specific = TTestEnvironment::NewFolder("specific-settings");
  TAppSettings::SaveDesiredSpecificSettingScope(TAppSettings::kSpecificFolder, specific);
  EXPECT_EQ(TAppSettings::GetDesiredSettingScope(), TAppSettings::kEachUser); // this run keeps its scope

  TAppSettings::ResetCachedScope(); // as a new start would
  EXPECT_EQ(TAppSettings::GetDesiredSettingScope(), TAppSettings::kSpecificFolder);
  EXPECT_EQ(TAppSettings::GetRootPath(TAppSettings::kActive), specific + "/");

  // The all-users folder of a test run cannot be written: the user's own root serves.
  TAppSettings::SaveDesiredSpecificSettingScope(TAppSettings::kAllUsers);
  TAppSettings::ResetCachedScope();
  EXPECT_EQ(TAppSettings::GetRootPath(TAppSettings::kActive),
            TAppSettings::GetRootPath(TAppSettings::kEachUser));

  // The chosen scope is stored beyond this test, so it is set back and the cached one dropped.
  // Otherwise later tests would resolve kActive to another root.
  TAppSettings::SaveDesiredSpecificSettingScope(TAppSettings::kEachUser);
  TAppSettings::ResetCachedScope();
}

TEST(TAppSettings, RegisteredPathsSurviveInTheStartupStore)
{
  // The store outlives the test: a repeated run starts without the path too.
  QSettings(TAppSettings::StartupStoreFileName(), QSettings::IniFormat).remove("Paths/Import");
  EXPECT_EQ(TAppSettings::GetRegisteredPath("Import", "/fallback"), "/fallback");
  TAppSettings::RegisterPath("Import", "/music/in");
  EXPECT_EQ(TAppSettings::GetRegisteredPath("Import"), "/music/in");
  // Reads the same INI file directly, which pins the key under which a registered path is kept.
  QSettings file(TAppSettings::StartupStoreFileName(), QSettings::IniFormat);
  EXPECT_EQ(file.value("Paths/Import").toString(), "/music/in");
}
