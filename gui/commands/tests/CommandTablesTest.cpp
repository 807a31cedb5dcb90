/*
 * Checks the command and menu tables both as raw rows and through the objects built from them. The
 * fixture installs the command answers and registers the shell's seeds; its tests then create a
 * TActionRegistry, build menus or query the informer, and compare names, texts and order. The flag
 * test needs no fixture, since it reads the montage tables directly. The document manager and the
 * command seed tables are shared by the whole process, so a test that changes them has to leave
 * them as it found them.
 */
#include "gui/commands/CommandAnswers.h"
#include "gui/commands/MontageCommandTables.h"
#include "gui/commands/ShellCommandTables.h"

#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/CommandSeedTables.h"
#include "gui/appkit/TActionInformer.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMenu.h"

#include <gtest/gtest.h>

#include <memory>

// Has external linkage, unlike the helpers below, so that code outside this file can call it. The
// tests build QMenu widgets, which Qt permits only once an application object for widgets exists.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication;
}

namespace {

// Turns a menu into a flat list in display order, with "|" for a separator, so one comparison
// covers names, order and grouping. It dereferences the menu, so callers assert that it was built
// first.
QStringList EntryNames(const QMenu* menu)
{
  QStringList names;
  for (const QAction* action : menu->actions())
    names << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
  return names;
}

// Supplies a document kind with just its names, which is all the informer test needs to see a
// context named after a registered kind.
class TKindFactory : public TDocFactory
{
public:
  TKindFactory(const char* kind, int type, const char* single, const char* plural)
      : TDocFactory(kind, type, "100")
  {
    SetNames(single, plural);
  }
};

// The tables registered as the application object registers them, and the
// informer in place, for one test.
class CommandTables : public ::testing::Test
{
protected:
  // Runs before each test of the fixture, so the install and register calls are repeated within
  // one process and must tolerate that.
  void SetUp() override
  {
    InstallCommandAnswers();
    RegisterShellActionSeeds();
    RegisterShellMenuSeeds();
  }
  // Adopted factories live in a singleton and would outlast the test. The informer test, for one,
  // expects an empty name for the montage context until it registers that kind itself.
  void TearDown() override
  {
    RemoveCommandAnswers();
    TDocManager::Instance().UnregisterAll();
  }
};

} // namespace

TEST_F(CommandTables, TheMainWindowsKeyListsMakeEveryCommandOfTheirTables)
{
  TActionRegistry registry("Main");
  RegisterTransportActions(registry);
  RegisterWaveEditorActions(registry);
  RegisterExtraActions(registry);
  RegisterPathCopyActions(registry);
  // Walks the tables themselves instead of a list of keys, so a row added to one of them is
  // checked without a change here.
  for (const TAction::TSeed* table :
       {kTransportCommandSeeds, kNewFileGroupCommandSeeds, kLevelMeterCommandSeeds, kMarkerCommandSeeds,
        kWaveEditingCommandSeeds}) {
    for (const TAction::TSeed* seed = table; seed->key; ++seed) {
      // Rows without the command bit are passed over, as the registry is only expected to hold an
      // action for a command.
      if (seed->flags & TAction::kCommand) {
        EXPECT_NE(registry.Find(seed->key), nullptr) << seed->key;
      }
    }
  }
  for (const char* key :
       {"ActOpenDocFolder", "ActCopyPathAndName", "ActCopyPath", "ActCopyName", "ActCopyNameNoExt"})
    EXPECT_NE(registry.Find(key), nullptr) << key;
  // Shows that Find reports an unknown key as null, without which the non-null checks above would
  // prove nothing.
  EXPECT_EQ(registry.Find("ActNoSuchCommand"), nullptr);

  const TAction* back = registry.Find("ActMoveCursorBack");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->text(), "After Standard Playback");
  EXPECT_EQ(back->toolTip(), "On stop, move cursor back");
  EXPECT_EQ(back->whatsThis(),
            "If this button is activated, the cursor jumps back to the start position when playback stops.");
  EXPECT_EQ(back->Category(), kGroupTransport);
  EXPECT_TRUE(back->isCheckable());
  const TAction* preRoll = registry.Find("ActTogglePreRoll");
  EXPECT_EQ(preRoll->IconName(), "play_pre_roll");
  const TAction* meter = registry.Find("ActCustomizeLevelMeter");
  EXPECT_EQ(meter->text(), "Customize Command Bar...");
  EXPECT_EQ(meter->toolTip(), "Define what buttons should be visible in the command bar.");
  EXPECT_EQ(meter->Category(), kGroupAudioMeters);
  const TAction* layout = registry.Find("ActNewFileGroupThreeTabGroupsExt");
  EXPECT_EQ(layout->text(), "Three Tab Groups (Mix)");
  EXPECT_EQ(layout->IconName(), "layout1v2h");
  EXPECT_FALSE(layout->isCheckable());
}

// The stored flag words of the montage's rows are what other versions of the
// tables hold; the named forms must keep every bit.
TEST(MontageCommandTableFlags, NamedFlagsKeepTheStoredWords)
{
  // Returns -1 for a key that is not in the table. Zero would not do, because
  // ActCreateAudioMontageFromOpenWaves is expected to have the word 0x0 and a missing row would
  // then pass.
  auto actionFlags = [](const char* key) -> qint64 {
    for (const TAction::TSeed* seed = kMontageCommandSeeds; seed->key; ++seed)
      if (qstrcmp(seed->key, key) == 0)
        return seed->flags;
    return -1;
  };
  const struct
  {
    const char* key;
    qint64 flags;
  } actions[] = {{"ActTrackColor1", 0x234},
                 {"ActTrackColor20", 0x234},
                 {"ActGlobalSnap", 0x10034},
                 {"ActCopyInMontage", 0x330},
                 {"ActDeleteInMontage", 0x130},
                 {"ActShowLessTracks", 0x40008030},
                 {"ActFocusOnPrevTrack", 0x40008030},
                 {"ActEnvNewPoint", 0x230},
                 {"ActMonFxClip", 0x4},
                 {"ActMontageMetaNormalizer", 0x20},
                 {"ActCreateAudioMontageFromOpenWaves", 0x0},
                 {"ActSoloTrack", 0x34},
                 {"ActAddStereoTrack", 0x30}};
  for (const auto& row : actions)
    EXPECT_EQ(actionFlags(row.key), row.flags) << row.key;
  // Compares the whole word and not single bits, so a fade shape that gains or loses a flag drops
  // out of the count just as a deleted row does.
  int fadeShapes = 0;
  for (const TAction::TSeed* seed = kMontageCommandSeeds; seed->key; ++seed)
    fadeShapes += seed->flags == 0x20034;
  EXPECT_EQ(fadeShapes, 14);

  // Menu rows: the menu's own word, then the words of its entries in order.
  auto menuWords = [](const char* menu) {
    QList<qint64> words;
    for (const TMenuItem::TSeed* seed = kMontageWindowMenuSeeds; seed->key || seed->flags; ++seed)
      if (!words.isEmpty() || qstrcmp(seed->key, menu) == 0) {
        if (!seed->key)
          break;
        words << seed->flags;
      }
    return words;
  };
  EXPECT_EQ(menuWords("MenuMinCd"),
            (QList<qint64>{0x82, 0x2000000, 0x2000000, 0x2000200, 0x2000000, 0x2000000, 0}));
  EXPECT_EQ(menuWords("MenuColor").mid(0, 3), (QList<qint64>{0x2000082, 0, 0x208}));
  EXPECT_EQ(menuWords("MenuBarClipsAndCd").first(), 0x2000040);
  EXPECT_TRUE(menuWords("MenuOptions").contains(0xa));
}

TEST_F(CommandTables, MenusBuildInTheirOrderWithSeparators)
{
  // No Register...Actions call is made on this registry, so BuildMenu itself has to come up with
  // the entries. The registry is declared before the menus and is therefore destroyed after them.
  TActionRegistry registry("Main");
  // The path names a menu inside a menu bar; a pop-up such as PoupMenuWaveZoom is asked for by its
  // bare name. The caller owns the result.
  std::unique_ptr<TMenu> functions(registry.BuildMenu("MenuBarWaveMarkers/MenuMarkerFunctions"));
  ASSERT_TRUE(functions);
  EXPECT_EQ(functions->title(), "Functions");
  EXPECT_EQ(EntryNames(functions.get()),
            QStringList({"ActSelectedAllMarkers", "ActSelectMarkersInTimeRange", "ActInvertMarkerSelection",
                         "ActDeselectMarkers", "|", "ActDeleteSelectedMarkers", "ActMarkerNaming", "|",
                         "ActLockMarker", "|", "ActCustomizeMarkerMenu"}));
  std::unique_ptr<TMenu> filter(registry.BuildMenu("MenuBarWaveMarkers/MenuFilterMarker"));
  ASSERT_TRUE(filter);
  EXPECT_EQ(filter->title(), "Filter");
  EXPECT_EQ(EntryNames(filter.get()),
            QStringList({"ActFilterGenericMarker", "|", "ActFilterRegionMarkers", "ActFilterLoopMarkers"}));
  std::unique_ptr<TMenu> zoom(registry.BuildMenu("PoupMenuWaveZoom"));
  ASSERT_TRUE(zoom);
  EXPECT_EQ(EntryNames(zoom.get()), QStringList({"ActZoomForOverview",   "ActZoom_20MIN",
                                                 "ActZoom_4MIN",         "ActZoom_1MIN",
                                                 "ActZoom_30SEC",        "ActZoom_10SEC",
                                                 "ActZoom_2SEC",         "ActZoom_500MS",
                                                 "ActZoom_100MS",        "ActZoom_20MS",
                                                 "ActZoom1_1",           "ActZoomMicroscope",
                                                 "ActZoomSelection",     "|",
                                                 "ActZoomCustom",        "|",
                                                 "ActZoomResetVertical", "ActZoomOptimizeVertical",
                                                 "ActZoom_6dB",          "ActZoom_12dB",
                                                 "ActZoom_24dB",         "ActZoom_48dB",
                                                 "ActZoom_96dB"}));
  std::unique_ptr<TMenu> meter(registry.BuildMenu("MenuBarLevelMeterWindow/MenuFunctions"));
  ASSERT_TRUE(meter);
  EXPECT_EQ(meter->title(), "Functions");
  EXPECT_EQ(EntryNames(meter.get()), QStringList({"ActLevelMeterConfig", "ActLevelMeterRotate", "|",
                                                  "ActLevelMeterReset", "|", "ActCustomizeLevelMeter"}));
  EXPECT_EQ(TActionRegistry::FindMenuDefinition("MenuBarWaveMarkers")->entries.size(), 2);
}

TEST_F(CommandTables, TheInformerNamesContextsAndGroups)
{
  // Only the audio-file kind is registered at first. The montage context must give an empty name
  // until its factory is adopted and the right one straight after, so the informer may not
  // remember the earlier answer.
  TDocManager::Instance().AdoptFactory(
      std::make_unique<TKindFactory>("Wave", kDocTypeWave, "Audio File", "Audio Files"));
  const TActionInformer& informer = TActionInformer::Current();
  QIcon icon;
  EXPECT_EQ(informer.GetActionContextUiName(0x10100, &icon), "Audio File");
  EXPECT_EQ(informer.GetActionContextUiName(0x101FF), "Audio File"); // the low 8 bits do not count
  EXPECT_EQ(informer.GetActionContextUiName(0x10200), "");           // no montage kind registered
  TDocManager::Instance().AdoptFactory(std::make_unique<TKindFactory>("AudioMontage", kDocTypeAudioMontage,
                                                                      "Audio Montage", "Audio Montages"));
  EXPECT_EQ(informer.GetActionContextUiName(0x10200), "Audio Montage");
  EXPECT_EQ(informer.GetActionContextUiName(0x10300), "Shared Audio File and Montage");
  EXPECT_EQ(informer.GetActionContextUiName(0x10500), "Master Section");
  EXPECT_EQ(informer.GetActionContextUiName(0x100), "Main Window");
  EXPECT_EQ(informer.GetActionContextUiName(0x77700), "");

  // The last two pairs, 1002 and -1, cover numbers without a name, which must give an empty
  // string.
  const std::pair<int, const char*> groups[] = {
      {1000, "Audio Meters"},     {1001, "Transport"}, {1005, "Episode Commands"},
      {1006, "Publish Commands"}, {1002, ""},          {-1, ""}};
  for (const auto& [group, name] : groups)
    EXPECT_EQ(informer.GetActionLogicalGroupUiName(group, -1), name) << group;
}

TEST_F(CommandTables, TheInstallPutsTheTablesBeforeTheOtherSubsystemsOnce)
{
  // A table holding only the end row. It serves as a recognisable pointer from another subsystem,
  // as the comparison below is by table address and not by content.
  static const TAction::TSeed other[] = {
      {nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0}};
  TCommandSeedTables& tables = CommandSeedTables();
  // A copy by value, because tables is a reference to the global and the next line empties it. The
  // checks below are EXPECT and not ASSERT, so a failure still reaches the line that puts the copy
  // back.
  const TCommandSeedTables kept = tables;
  tables = {};
  tables.actions.push_back(other);
  InstallCommandAnswers();
  // The second call must add nothing: the expected list holds the shell tables once, followed by
  // the table that was there before.
  InstallCommandAnswers();
  std::vector<const TAction::TSeed*> expected = ShellActionSeedTables();
  expected.push_back(other);
  EXPECT_EQ(tables.actions, expected);
  EXPECT_EQ(tables.menus, ShellMenuSeedTables());
  tables = kept;
}
