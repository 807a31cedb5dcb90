/*
 * Checks the shell's commands, menus, context names, document signalers and the rule for the sound
 * after a long task. The fixture tests work on an application object and register what they need
 * themselves, such as actions, factories or signalers. The sound test calls a static function with
 * plain values and needs no fixture.
 */
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TActionRegistry.h"
#include "framework/appkit/TMenu.h"
#include "framework/appkit/TProject.h"
#include "framework/appkit/TView.h"
#include "framework/shell/ShellCommandTables.h"
#include "framework/shell/TDocumentSignaler.h"
#include "framework/shell/TSonmiraActionInformer.h"
#include "framework/shell/tests/AppTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Lists the object names of a menu's actions, with "|" for a separator, so that one comparison
// covers the entries, their order and the places of the separators.
QStringList EntryNames(const QMenu* menu)
{
  QStringList names;
  for (const QAction* action : menu->actions())
    names << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
  return names;
}

// A montage kind with just the names the informer needs. It is registered in the middle of a test
// to compare the answers before and after.
class TMontageFactory : public TDocFactory
{
public:
  TMontageFactory() : TDocFactory("AudioMontage", kDocTypeAudioMontage, "200")
  {
    SetNames("Audio Montage", "Audio Montages");
    SetFilterText("{mon}Audio Montage (*.mon)|*.mon");
  }
};

// Views of two kinds, told apart by a property.
TView* NewView(TDocument* document, const char* kind)
{
  auto* view = new TView(document);
  view->setProperty("kind", kind);
  return view;
}

// The lambda keeps the bare pointer, so the kind must outlive the signaler, as a string literal
// does. It may use the view without a null test, because TDocumentSignaler::Cast answers null
// before calling it.
TDocumentSignaler::TCast CastFor(const char* kind)
{
  return [kind](QObject* view) -> TView* {
    return view->property("kind").toString() == kind ? qobject_cast<TView*>(view) : nullptr;
  };
}

} // namespace

// Looks commands up by key, first without a registry, then with one filled by the four register
// functions, and finally samples the texts, icons and flags of single commands.
TEST_F(TAppFixture, FindActionAnswersTheRegisteredCommandsOfTheMainWindow)
{
  EXPECT_EQ(App().FindAction("ActLoop"), nullptr); // no main window yet
  TActionRegistry registry("Main");
  RegisterTransportActions(registry);
  RegisterWaveEditorActions(registry);
  RegisterExtraActions(registry);
  RegisterPathCopyActions(registry);
  App().SetMainActionRegistry(&registry);
  // Each table ends with a row whose key is null, which stops the inner loop, so a table without
  // that row would be read past its end.
  for (const TAction::TSeed* table :
       {kTransportCommandSeeds, kNewFileGroupCommandSeeds, kLevelMeterCommandSeeds, kMarkerCommandSeeds,
        kWaveEditingCommandSeeds}) {
    for (const TAction::TSeed* seed = table; seed->key; ++seed) {
      // Rows without the kCommand flag are not expected to be found and are passed over. The key
      // is printed on a failure, since the loop alone would not tell which row it was.
      if (seed->flags & TAction::kCommand) {
        EXPECT_NE(App().FindAction(seed->key), nullptr) << seed->key;
      }
    }
  }
  // These keys are checked by name rather than through a seed table.
  for (const char* key :
       {"ActOpenDocFolder", "ActCopyPathAndName", "ActCopyPath", "ActCopyName", "ActCopyNameNoExt"})
    EXPECT_NE(App().FindAction(key), nullptr) << key;
  EXPECT_EQ(App().FindAction("ActNoSuchCommand"), nullptr);

  // The samples cover different properties: this command is checkable and belongs to the transport
  // group, while the layout command at the end must not be checkable.
  const TAction* back = App().FindAction("ActMoveCursorBack");
  EXPECT_EQ(back->text(), "After Standard Playback");
  EXPECT_EQ(back->toolTip(), "On stop, move cursor back");
  EXPECT_EQ(back->whatsThis(),
            "If this button is activated, the cursor jumps back to the start position when playback stops.");
  EXPECT_EQ(back->Category(), kGroupTransport);
  EXPECT_TRUE(back->isCheckable());
  const TAction* preRoll = App().FindAction("ActTogglePreRoll");
  EXPECT_EQ(preRoll->IconName(), "play_pre_roll");
  const TAction* meter = App().FindAction("ActCustomizeLevelMeter");
  EXPECT_EQ(meter->text(), "Customize Command Bar...");
  EXPECT_EQ(meter->toolTip(), "Define what buttons should be visible in the command bar.");
  EXPECT_EQ(meter->Category(), kGroupAudioMeters);
  const TAction* layout = App().FindAction("ActNewFileGroupThreeTabGroupsExt");
  EXPECT_EQ(layout->text(), "Three Tab Groups (Mix)");
  EXPECT_EQ(layout->IconName(), "layout1v2h");
  EXPECT_FALSE(layout->isCheckable());
}

// Builds menus by their path and compares them entry by entry. A command added to one of these
// menus, or moved in it, needs the same change in the list here.
TEST_F(TAppFixture, ShellMenusBuildInTheirOrderWithSeparators)
{
  App().Initialize();
  TActionRegistry registry("Main");
  // The test owns the built menu through the unique_ptr. The assertion after it ends the test on a
  // null menu, before the title is read through it.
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
  // The entries form three blocks: the zoom steps from the overview down to the microscope and the
  // selection, then the custom zoom alone between two separators, then the vertical zoom.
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
  // The definition is read through a static function, without a registry object. It must hold two
  // entries, and two menus below this bar were built above.
  EXPECT_EQ(TActionRegistry::FindMenuDefinition("MenuBarWaveMarkers")->entries.size(), 2);
}

// Asks the informer for the same contexts before and after a document kind is registered, then for
// groups with and without a name.
TEST_F(TAppFixture, InformerNamesContextsAndGroups)
{
  Factory(); // "Wave" as "Audio File"
  const TActionInformer& informer = TActionInformer::Current();
  QIcon icon;
  EXPECT_EQ(informer.GetActionContextUiName(0x10100, &icon), "Audio File");
  EXPECT_EQ(informer.GetActionContextUiName(0x101FF), "Audio File"); // the low 8 bits do not count
  EXPECT_EQ(informer.GetActionContextUiName(0x10200), "");           // no montage kind registered
  // The same informer answered an empty text for 0x10200 just before. The next check shows that
  // the name is looked up again once the factory is there.
  TDocManager::Instance().AdoptFactory(std::make_unique<TMontageFactory>());
  EXPECT_EQ(informer.GetActionContextUiName(0x10200), "Audio Montage");
  // 0x10300 has the bits of both 0x10100 and 0x10200, and it has a name of its own instead of
  // either document name.
  EXPECT_EQ(informer.GetActionContextUiName(0x10300), "Shared Audio File and Montage");
  EXPECT_EQ(informer.GetActionContextUiName(0x10500), "Master Section");
  EXPECT_EQ(informer.GetActionContextUiName(0x100), "Main Window");
  // An unknown context gives an empty text, not a failure.
  EXPECT_EQ(informer.GetActionContextUiName(0x77700), "");

  // The last two rows, 1002 and -1, stand for groups without a name and must give an empty text.
  const std::pair<int, const char*> groups[] = {
      {1000, "Audio Meters"},     {1001, "Transport"}, {1005, "Episode Commands"},
      {1006, "Publish Commands"}, {1002, ""},          {-1, ""}};
  for (const auto& [group, name] : groups)
    EXPECT_EQ(informer.GetActionLogicalGroupUiName(group, -1), name) << group;
}

// Follows two signalers through activation, a switch of kind, a view that is merely shown, and the
// deletion of a view.
TEST_F(TAppFixture, ActiveViewGoesOnlyToTheSignalerOfItsKind)
{
  TRecordingFactory& waves = Factory();
  TDocumentSignaler montageSignaler("AudioMontage", CastFor("montage"));
  TDocumentSignaler waveSignaler("Wave", CastFor("wave"));
  // The montage signaler is registered first on purpose: the expected list has the wave signaler
  // in front, which proves the sorting by kind.
  RegisterDocumentSignaler(&montageSignaler);
  RegisterDocumentSignaler(&waveSignaler);
  ASSERT_EQ(DocumentSignalers(), QList<TDocumentSignaler*>({&waveSignaler, &montageSignaler}));

  auto* waveDocument = new TDocument(&waves);
  TView* waveView = NewView(waveDocument, "wave");
  // The document has no factory. The cast looks only at the view's property, so the signaler can
  // still recognize the montage view.
  auto* montageDocument = new TDocument(nullptr);
  TView* montageView = NewView(montageDocument, "montage");

  App().DefineActiveView(waveView);
  EXPECT_EQ(waveSignaler.ActiveView(), waveView);
  EXPECT_EQ(montageSignaler.ActiveView(), nullptr);
  EXPECT_EQ(TDocManager::Instance().ActiveView(), waveView);

  // The wave signaler receives null from its own cast here, which ends its active view but leaves
  // its last one.
  App().DefineActiveView(montageView);
  EXPECT_EQ(waveSignaler.ActiveView(), nullptr);
  EXPECT_EQ(waveSignaler.LastView(), waveView); // a null view does not replace the last one
  EXPECT_EQ(montageSignaler.LastView(), montageView);

  // Switching to the audio files brings their last view back.
  EXPECT_TRUE(App().SwitchToDocumentType("Wave"));
  // Only the manager's active view is checked after the switch. The montage signaler keeps its own
  // active view, as a later check shows.
  EXPECT_EQ(TDocManager::Instance().ActiveView(), waveView);
  EXPECT_TRUE(App().SwitchToDocumentType("Wave")); // already there: nothing changes
  EXPECT_EQ(TDocManager::Instance().ActiveView(), waveView);

  // A second view of the same document, shown but not activated: it becomes the last wave view and
  // leaves the montage signaler alone.
  auto* restored = NewView(waveDocument, "wave");
  App().NotifyViewShown(restored);
  EXPECT_EQ(waveSignaler.LastView(), restored);
  EXPECT_EQ(montageSignaler.LastView(), montageView);
  EXPECT_EQ(montageSignaler.ActiveView(), montageView); // only a relayed activation changes it

  delete montageView;
  EXPECT_EQ(montageSignaler.LastView(), nullptr); // weak references
  // The signalers are local objects, so they leave the registry before they go out of scope.
  UnregisterDocumentSignaler(&waveSignaler);
  UnregisterDocumentSignaler(&montageSignaler);
  delete montageDocument;
}

// Starts from settings that allow the sound and breaks one condition at a time.
TEST(LongTaskSound, PlaysOnlyWhenEveryConditionHolds)
{
  const QString sound = TTestEnvironment::NewFolder("sound") + "/done.wav";
  // The temporary object creates an empty file and closes it at once. The path only has to exist,
  // as the function under test decides whether to play and plays nothing here.
  QFile(sound).open(QIODevice::WriteOnly);
  // The 600 is the shortest duration in seconds that plays the sound.
  TLongTaskSoundSettings on{true, sound, 600, false};
  struct TCase
  {
    TLongTaskSoundSettings settings;
    bool suppressed;
    int seconds;
    bool blocking;
    bool plays;
  };
  // Each variant is a copy of the working settings with one field changed, so a failure points to
  // the condition that field controls.
  TLongTaskSoundSettings off = on;
  off.playAlarm = false;
  TLongTaskSoundSettings blockingOnly = on;
  blockingOnly.blockingTasksOnly = true;
  TLongTaskSoundSettings missing = on;
  missing.soundFile += ".gone";
  // The first two rows mark the limit: 600 seconds play and 599 do not, even for a blocking task.
  // The two rows with blockingOnly differ only in the blocking flag, so that flag alone turns
  // silence into sound. The rows that must stay silent for another reason use 900 or 3600 seconds,
  // well above the limit, so the duration cannot be the cause.
  const TCase cases[] = {
      {on, false, 600, false, true},
      {on, false, 599, true, false},
      {off, false, 3600, true, false},
      {on, true, 3600, true, false},
      {blockingOnly, false, 900, false, false},
      {blockingOnly, false, 900, true, true},
      {missing, false, 900, true, false},
  };
  int row = 0;
  for (const TCase& c : cases)
    EXPECT_EQ(TSonmiraApplication::ShouldPlayLongTaskSound(c.settings, c.suppressed, c.seconds, c.blocking),
              c.plays)
        << "row " << row++;
}
