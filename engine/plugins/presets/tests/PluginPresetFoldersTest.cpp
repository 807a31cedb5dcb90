/*
 * Checks how a plug-in's name, vendor and type become a preset folder, for user presets, for
 * factory presets and for the start folder of the program dialogs. Expected paths are built from
 * the settings and library roots of the test environment, so no absolute user path is fixed here.
 * The factory test changes the system preset root and must put it back at its end.
 */
#include "engine/plugins/presets/PluginPresetFolders.h"
#include "engine/plugins/presets/Qbx2ProgramFiles.h"
#include "engine/plugins/presets/tests/FixturePlugin.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TAppSettings.h"
#include "model/audio/TPluginRef.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace PluginPresets;

namespace {

// Both sides of a comparison need the same spelling, without doubled or trailing slashes.
QString Clean(const QString& folder)
{
  return QDir::cleanPath(folder);
}

} // namespace

TEST(PluginPresetFolders, EachKindOfPluginHasItsUserFolder)
{
  // The tests keep their settings for the user alone.
  ASSERT_EQ(TAppSettings::GetDesiredSettingScope(), TAppSettings::kEachUser);
  const QString library = Clean(TAppSettings::UserLibraryPath());
  const QString settings = Clean(TAppSettings::GetRootPath(TAppSettings::kActive));
  struct TCase
  {
    QString name, vendor;
    int type;
    QString expected;
  };
  // The same plug-in name gives two results: version 3 drops the "Acme: " prefix and uses the
  // library, version 2 keeps the whole name under the settings. Other rows cover replaced
  // characters, a vendor whose folder differs from its name, a final dot turned into an
  // underscore, and type 1, which shares the version 2 root.
  const TCase cases[] = {
      {QStringLiteral("Acme: Verb"), QStringLiteral("Acme"), kPluginTypeQbx3,
       library + "/Audio/Presets/Acme/Verb"},
      {QStringLiteral("Acme: Verb"), QStringLiteral("Acme"), kPluginTypeQbx2,
       settings + "/Presets/Plugins/Acme/Acme: Verb"},
      // What a file name cannot hold here: the separators and control characters.
      {QStringLiteral("Verb/Hall\tX"), QStringLiteral("A/B\\C"), kPluginTypeQbx2,
       settings + "/Presets/Plugins/A-B-C/Verb-Hall-X"},
      {QStringLiteral("EQ"), QStringLiteral("Vantorell"), kPluginTypeQbx3,
       library + "/Audio/Presets/Vantorell Audio/EQ"},
      {QStringLiteral("RX"), QStringLiteral("iZotope, Inc."), kPluginTypeQbx3,
       library + "/Audio/Presets/iZotope, Inc_/RX"},
      {QStringLiteral("Gain"), QStringLiteral("Acme"), 1, settings + "/Presets/Plugins/Acme/Gain"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name.toStdString() + " / " + c.vendor.toStdString());
    EXPECT_EQ(Folder(c.name, c.vendor, false, c.type), c.expected);
  }
  // With the last argument true the result stops at the root, before the vendor and name folders.
  EXPECT_EQ(Folder(QStringLiteral("Acme: Verb"), QStringLiteral("Acme"), false, kPluginTypeQbx3, true),
            library + "/Audio/Presets");
  EXPECT_EQ(Folder(QStringLiteral("Acme: Verb"), QStringLiteral("Acme"), false, kPluginTypeQbx2, true),
            settings + "/Presets/Plugins");
  EXPECT_EQ(RegisteredPathKey(QStringLiteral("Verb")), QStringLiteral("Preset-Verb"));
}

TEST(PluginPresetFolders, FactoryPresetsExistOnlyForVersionThreeWhereInstalled)
{
  const QString system = TTestEnvironment::NewFolder(QStringLiteral("system-presets"));
  SetSystemPresetRoot(system);
  // The system root exists but holds no Acme/Verb yet, so the answer is empty and not a path to a
  // missing folder.
  EXPECT_TRUE(Folder(QStringLiteral("Verb"), QStringLiteral("Acme"), true, kPluginTypeQbx3).isEmpty());
  EXPECT_TRUE(Folder(QStringLiteral("Verb"), QStringLiteral("Acme"), true, kPluginTypeQbx2).isEmpty());
  ASSERT_TRUE(QDir().mkpath(system + QStringLiteral("/Acme/Verb")));
  EXPECT_EQ(Folder(QStringLiteral("Acme: Verb"), QStringLiteral("Acme"), true, kPluginTypeQbx3),
            Clean(system) + QStringLiteral("/Acme/Verb"));
  EXPECT_TRUE(Folder(QStringLiteral("Verb"), QStringLiteral("Acme"), true, kPluginTypeQbx2).isEmpty());
  // The program's own factory data comes first.
  const QString factory =
      TAppSettings::GetSettingPath(QStringLiteral("Plugins/Acme/Verb"), TAppSettings::kFactory);
  // Where the factory folder cannot be made, this check is skipped. The folder is removed again so
  // that it does not hide the system presets from later lookups.
  if (QDir().mkpath(factory)) {
    EXPECT_EQ(Folder(QStringLiteral("Verb"), QStringLiteral("Acme"), true, kPluginTypeQbx3), Clean(factory));
    QDir(factory).removeRecursively();
  }
  // An empty root brings back the built-in path, which the next line confirms.
  SetSystemPresetRoot(QString());
  EXPECT_EQ(SystemPresetRoot(), QStringLiteral("/usr/share/sonmira/presets"));
}

TEST(PluginPresetFolders, ProgramDialogsStartInThePluginsOwnFolder)
{
  TFixturePlugin plugin("PresetValues");
  EXPECT_EQ(Qbx2ProgramFiles::DefaultQbx2PresetFolder(plugin.Effect(), QStringLiteral("/x/Verb.qbx")),
            Folder(QStringLiteral("Acme: Verb"), QStringLiteral("Acme"), false, kPluginTypeQbx2));
  // Without an effect there is no vendor or name to build on, yet the dialog still gets a folder
  // to start in.
  EXPECT_FALSE(Qbx2ProgramFiles::DefaultQbx2PresetFolder(nullptr, QString()).isEmpty());
}
