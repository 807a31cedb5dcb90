/*
 * Checks the defaults that new plug-in settings start with, the writing and reading of the
 * settings file, and the rules for category renamings and favourites. The settings table, menu
 * options and search settings are process-wide objects handed out by reference, which the write
 * and load functions work on directly. A round trip thus copies the values, writes them, resets
 * the globals and loads them again before comparing. The hand-built streams cover input that the
 * regular writer would not be asked to produce, such as an empty key in mid-table.
 */
#include "engine/plugins/organize/PluginSettings.h"
#include "engine/plugins/organize/tests/OrganizeFixture.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <QFile>

namespace {

using TPluginSettingsTest = TOrganizeFixture;

// Serialises whatever the global settings hold at the moment of the call, in memory; the caller
// decides whether the bytes reach a file.
QByteArray WrittenSettings()
{
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, "PluginSettings");
  WritePluginSettings(stream);
  return stream.GetAsByteArray();
}

TEST_F(TPluginSettingsTest, NewEntriesTakeTheDefaultsOfTheirRegistryEntry)
{
  struct TCase
  {
    const char* name;
    int type;
    const char* vendor;
    bool enabled, final, playback, favourite;
  };
  // Defaults depend on type as well as on vendor and name. "Room Tool" as type 6 starts disabled
  // and marked for playback, while "Room Tool 3" as QBX 3 starts merely enabled. In "Big PEAKWALL"
  // the word that matters need not open the name.
  const TCase cases[] = {
      {"Quandith Pro", kPluginTypeQbx3, "Vantorell", true, true, false, false},
      {"masterline suite", kPluginTypeQbx3, "Vantorell", true, false, false, true},
      {"Room Tool", 6, "Vantorell", false, false, true, false},
      {"Room Tool 3", kPluginTypeQbx3, "Vantorell", true, false, false, false},
      {"KL-Limit 2", kPluginTypeQbx2, "Keldar Audio", true, true, false, false},
      {"kl-limit 3", kPluginTypeQbx2, "Keldar Audio", true, false, false, false},
      {"Big PEAKWALL", kPluginTypeQbx3, "Orvane", true, true, false, false},
      {"Vivu Dedozi", kPluginTypeBuiltIn, "Acme", true, false, false, true},
      {"Plain", kPluginTypeQbx3, "Acme", true, false, false, false},
  };
  for (const TCase& c : cases) {
    const TPluginRef ref = Add(c.name, c.type, c.vendor);
    // The first request for a key creates its entry from the registry, so the plug-in has to be
    // added before this line.
    const TPluginUserSettings settings = GetPluginUserSettings(ref.GetKey());
    EXPECT_EQ(settings.enabled, c.enabled) << c.name;
    EXPECT_EQ(settings.final, c.final) << c.name;
    EXPECT_EQ(settings.playback, c.playback) << c.name;
    EXPECT_EQ(settings.favourite, c.favourite) << c.name;
  }
}

TEST_F(TPluginSettingsTest, AnEntryMadeBeforeRegistrationKeepsThePlainDefaults)
{
  // The key is computed without registering anything. The first request therefore finds no
  // registry entry and stores plain defaults, and the later Add, which yields the same key, does
  // not revise them. Registered first, the same name and vendor could have started with other
  // values.
  const QByteArray key = TPluginRef::Create("Quandith", 6).GetKey();
  EXPECT_EQ(GetPluginUserSettings(key), TPluginUserSettings());
  Add("Quandith", 6, "Vantorell");
  EXPECT_EQ(GetPluginUserSettings(key), TPluginUserSettings());
}

TEST_F(TPluginSettingsTest, TheSettingsFileRoundTrips)
{
  TPluginUserSettings a;
  a.enabled = false;
  a.final = true;
  a.playback = true;
  a.gen = true;
  a.dyn = 5;
  a.favourite = true;
  a.category = QString::fromUtf8("Räume|Hall");
  SetPluginUserSettings("[alpha/7]", a);
  TPluginUserSettings b;
  b.dyn = -100;
  SetPluginUserSettings("beta-id", b);
  // A reference to the global, as is the one for the search settings below: the assignments change
  // the live settings that WrittenSettings then serialises.
  TPluginMenuOptions& options = PluginMenuOptions();
  options.sortMode = 1;
  options.compressHierarchy = false;
  options.compressionThreshold = 40;
  options.prefixMinimum = 4;
  options.recentSize = 7;
  options.recentPerContext = false;
  options.mergeSingleSubmenus = false;
  options.prefixSubmenus = false;
  options.useRecentSubmenu = false;
  // The two lists are matched by position, so "Dynamics" becomes "Dyn" and "Reverb" becomes
  // "Space".
  options.originalCategories = QStringList{"Dynamics", "Reverb"};
  options.modifiedCategories = QStringList{"Dyn", "Space"};
  TPluginSearchSettings& search = PluginSearchSettings();
  search.useSharedQbxFolder = false;
  search.fastQbxGraphics = false;
  search.keepPluginsLoadedUntilExit = true;
  search.knobMode = 0;
  search.ignoredFolders64 = "Old; Broken";
  search.extraQbxFolder64[1] = TFileName("/opt/qbx");
  search.ignoredFolders = "legacy";
  search.extraQbxFolder[2] = TFileName("/old/qbx");
  // Real copies are needed here. The references above follow the globals, so comparing against
  // them after loading would compare the settings with themselves.
  const TPluginUserSettingsTable table = PluginUserSettingsTable();
  const TPluginMenuOptions writtenOptions = options;
  const TPluginSearchSettings writtenSearch = search;

  const QString file = TTestEnvironment::NewFolder("plugin-settings") + "/PluginSettings.dat";
  ASSERT_TRUE(TTestEnvironment::WriteFile(file, WrittenSettings()));
  // Running the fixture's steps by hand empties the table and resets the options, so whatever
  // matches below came from the file. The pair also leaves a fresh engine in place for the
  // framework's own TearDown.
  TearDown();
  SetUp();
  PluginSearchSettings() = TPluginSearchSettings();
  ASSERT_TRUE(LoadPluginSettingsFile(file).IsOk());
  EXPECT_EQ(PluginUserSettingsTable(), table);
  EXPECT_EQ(PluginMenuOptions(), writtenOptions);
  // Checked separately because comparing options ignores the category map. Finding "Space" shows
  // that loading rebuilt the map from the two lists.
  EXPECT_EQ(PluginMenuOptions().categoryMap.value("Reverb"), "Space");
  EXPECT_TRUE(PluginSearchSettings() == writtenSearch);
}

TEST_F(TPluginSettingsTest, ADamagedFileIsRefusedByNameAndKeepsTheValues)
{
  const QString folder = TTestEnvironment::NewFolder("plugin-settings-bad");
  // A marker value: a refused file must leave it at 2, even if reading fails halfway through.
  PluginMenuOptions().sortMode = 2;
  const QByteArray good = WrittenSettings();
  const struct
  {
    const char* name;
    QByteArray bytes;
  } files[] = {{"truncated.dat", good.left(good.size() / 2)},
               {"garbage.dat", QByteArray(300, '\x7f')},
               {"other.dat", [] {
                  // A well-formed stream whose root name is not "PluginSettings", so the refusal
                  // does not depend on broken bytes.
                  TTaggedOutputStream other(TTaggedStream::kBinaryMode, "SomethingElse");
                  other.SetValue(1, "Srt");
                  return other.GetAsByteArray();
                }()}};
  for (const auto& f : files) {
    const QString file = folder + "/" + f.name;
    ASSERT_TRUE(TTestEnvironment::WriteFile(file, f.bytes));
    const TStatus status = LoadPluginSettingsFile(file);
    ASSERT_FALSE(status.IsOk()) << f.name;
    EXPECT_TRUE(status.Error().text.contains(file)) << status.Error().text.toStdString();
    EXPECT_EQ(PluginMenuOptions().sortMode, 2) << f.name;
    EXPECT_EQ(TTestEnvironment::ReadFile(file), f.bytes) << "the file is left for the user to see";
  }
  // An absent file is not an error, as on a first run: the load succeeds and the current values
  // stay.
  EXPECT_TRUE(LoadPluginSettingsFile(folder + "/missing.dat").IsOk());
  EXPECT_EQ(PluginMenuOptions().sortMode, 2);
}

// Writes a table section by hand, as an older or foreign writer may have.
QByteArray TableFile(const std::function<void(TTaggedOutputStream&)>& fill)
{
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, "PluginSettings");
  // Steps down to the level where the table lives, so that the entries written by the callback
  // land where ReadPluginMenuOptions looks for them.
  stream.MoveDown("pluginMenuOptions");
  stream.MoveDown("Opt");
  fill(stream);
  return stream.GetAsByteArray();
}

TEST_F(TPluginSettingsTest, ReadingTheTableStopsAtAnEmptyKeyAndKeepsEntriesApart)
{
  // An entry is an indexed "key" value followed by an "opt" section of the same index. Each
  // section has to be closed before the next key, or that key would be nested inside it. The empty
  // key at index 2 ends the table, so "fourth" at index 3 is not read.
  const QByteArray bytes = TableFile([](TTaggedOutputStream& stream) {
    stream.SetValue("first", "key", 0);
    stream.MoveDown("opt", 0);
    stream.SetValue(true, "fav");
    stream.SetValue(false, "ena");
    stream.ExitXmlSection();
    stream.SetValue("second", "key", 1);
    stream.MoveDown("opt", 1);
    stream.SetValue(QStringLiteral("Delay"), "cat");
    stream.ExitXmlSection();
    stream.SetValue("", "key", 2);
    stream.MoveDown("opt", 2);
    stream.ExitXmlSection();
    stream.SetValue("fourth", "key", 3);
    stream.MoveDown("opt", 3);
    stream.ExitXmlSection();
  });
  TPluginUserSettings untouched;
  untouched.category = "Kept";
  // Reading adds to the table instead of replacing it. This entry survives, which makes the
  // expected size 3: "first", "second" and "elsewhere".
  SetPluginUserSettings("elsewhere", untouched);
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, bytes);
  TPluginMenuOptions options;
  EXPECT_TRUE(ReadPluginMenuOptions(options, stream, "pluginMenuOptions"));
  EXPECT_TRUE(WasPluginMenuOptionsRead());
  const TPluginUserSettingsTable& table = PluginUserSettingsTable();
  EXPECT_EQ(table.size(), 3);
  EXPECT_TRUE(table.value("first").favourite);
  EXPECT_FALSE(table.value("first").enabled);
  // The second entry has neither "fav" nor "ena": it keeps its own values,
  // not those of the entry read before it.
  EXPECT_FALSE(table.value("second").favourite);
  EXPECT_TRUE(table.value("second").enabled);
  EXPECT_EQ(table.value("second").category, "Delay");
  EXPECT_FALSE(table.contains("fourth"));
  EXPECT_EQ(table.value("elsewhere").category, "Kept");

  TTaggedInputStream empty(TTaggedStream::kBinaryMode, TableFile([](TTaggedOutputStream&) {}));
  // The stream holds no section of this name, and the return value reports that, whereas a section
  // that is present but has no entries is not treated as missing.
  EXPECT_FALSE(ReadPluginMenuOptions(options, empty, "otherSection"));
}

TEST(PluginMenuOptions, TheCategoryMapTakesOnlyRealRenamings)
{
  TPluginMenuOptions options;
  // Rows pair up by index. A to X is entered first, B has an empty new name and C keeps its own,
  // so both are left out, D goes to Y, and the second A replaces X with Z. That leaves two
  // entries.
  options.originalCategories = QStringList{"A", "B", "C", "D", "A", "F"};
  options.modifiedCategories = QStringList{"X", "", "C", "Y", "Z"};
  options.RebuildCategoryMap();
  EXPECT_EQ(options.categoryMap.size(), 2);
  EXPECT_EQ(options.categoryMap.value("A"), "Z"); // the later row wins
  EXPECT_EQ(options.categoryMap.value("D"), "Y");
  EXPECT_FALSE(options.categoryMap.contains("F")); // beyond the shorter list
  // The map is derived from the two lists, so equality leaves it out: clearing it keeps the copies
  // equal, while changing a list does not.
  TPluginMenuOptions copy = options;
  copy.categoryMap.clear();
  EXPECT_EQ(copy, options);
  copy.modifiedCategories[0] = "W";
  EXPECT_NE(copy, options);
}

TEST_F(TPluginSettingsTest, FavouritesCountOnlyWhenTheyAreInAMenu)
{
  TTaggedInputStream none(TTaggedStream::kBinaryMode, TableFile([](TTaggedOutputStream&) {}));
  TPluginMenuOptions options;
  // What reading an empty table leaves behind is looked at below.
  (void)ReadPluginMenuOptions(options, none, "pluginMenuOptions");
  EXPECT_FALSE(HasFavoritePlugins());
  TPluginUserSettings outOfMenus;
  // Marked as a favourite but offered in no menu, so it does not count. Setting playback below is
  // enough to put it in one, even with enabled still off.
  outOfMenus.enabled = false;
  outOfMenus.favourite = true;
  SetPluginUserSettings("a", outOfMenus);
  EXPECT_FALSE(HasFavoritePlugins());
  outOfMenus.playback = true;
  SetPluginUserSettings("a", outOfMenus);
  EXPECT_TRUE(HasFavoritePlugins());
}

} // namespace
