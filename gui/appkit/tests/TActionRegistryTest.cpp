/*
 * Checks the registry that makes commands from seed tables, finds the receiver serving each one,
 * and calls the receiver's slot both to ask for state and to execute. A slot named after the
 * command gets the registry and calls IsExecuteContext, which takes the state and tells whether to
 * go on, so the receivers here count runs and queries apart. Receivers are chosen by command key,
 * document type and how recently they were mapped, unless a target lookup names another object.
 * Later tests cover menus, per-preset commands with a file, and shortcuts stored per registry
 * name. Seeds are shared by all registries and must be registered before a command is created.
 */
#include "gui/appkit/TActionRegistry.h"

#include "framework/appkit/TAppSettings.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TUserShortcuts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMenuBar>

namespace {

class TReceiver : public QObject
{
  Q_OBJECT
public:
  bool canRun = true;
  bool isOn = false;
  int runs = 0;
  int queries = 0;
  QString caption = "Run";

public slots:
  // Serves both kinds of call. In a state query IsExecuteContext takes canRun, isOn and the
  // caption and returns false, so only queries grows. In an execution the slot goes on and flips
  // isOn, which the query after the run then shows as the check mark.
  void _ActRun(const TActionRegistry* registry)
  {
    if (registry && !registry->IsExecuteContext(canRun, isOn, &caption)) {
      ++queries;
      return;
    }
    ++runs;
    isOn = !isOn;
  }
  void _ActSilent(const TActionRegistry* registry)
  {
    if (registry && !registry->IsExecuteContext(true))
      return;
    ++runs;
    // The trigger data is there only while the command executes, so it has to be copied here for
    // the tests to look at later.
    data = registry ? registry->CurrentTriggerData() : QVariant();
    arguments << CurrentActionVariantArgument(registry);
  }
  void _ActApplyPreset(const TActionRegistry* registry)
  {
    if (registry && !registry->IsExecuteContext(true))
      return;
    presets << ExtractActionPresetFileName(registry);
    arguments << CurrentActionVariantArgument(registry);
  }

  // Refreshes every command while it runs, as a window's commands do after
  // changing a mode.
  void _ActSilentRefresh(const TActionRegistry* registry)
  {
    if (registry && !registry->IsExecuteContext(true))
      return;
    // Slots get a const registry while a refresh changes the actions, hence the cast. The
    // registries in these tests are not const themselves.
    const_cast<TActionRegistry*>(registry)->UpdateAllActions();
  }
  // Acts, in the fashion of a command that a shortcut reaches even when it
  // is disabled, whenever some command is being executed.
  void _ActRunWhenExecuted(const TActionRegistry* registry)
  {
    // Reports itself as disabled, so it goes on only if some command counts as executed. If a
    // refresh left the refreshing command visible as the executed one, this slot would run during
    // a mere query.
    if (registry && !registry->IsExecuteContext(false) && !registry->CurrentlyExecutedAction())
      return;
    ++runs;
  }

public:
  QVariant data;
  QStringList presets;
  QVariantList arguments;
};

// Serves nothing: a target without the command's slot.
class TBystander : public QObject
{
  Q_OBJECT
};

// Serves a command of the same name with a slot of its own, at another
// place among its methods.
class TOtherReceiver : public QObject
{
  Q_OBJECT
public:
  int runs = 0;

public slots:
  void _Unrelated(const TActionRegistry*) {}
  void _ActSilent(const TActionRegistry* registry)
  {
    if (registry && !registry->IsExecuteContext(true))
      return;
    ++runs;
  }
};

// Serves through the slots it inherits.
class TDerivedReceiver : public TReceiver
{
  Q_OBJECT
};

// The table ends at the row with a null key. SeedColumnsAreKept reads the ActRun row back column
// by column, so the two must change together. The key "MenuBarTest/MenuFunctions" gives that menu
// its title, "Functions".
const TAction::TSeed kSeeds[] = {
    {"ActRun", "", 0x10100, 1001, -1, "Run", "Go", "Run it.", "", "Runs the thing.", "play",
     Qt::CTRL + Qt::Key_R, 0, 0x34},
    {"ActSilent", "", 0x100, 19, 7, "Silent", "", "", "", "", "", 0, 0, 0x30},
    {"MenuBarTest/MenuFunctions", "", 0x100, 0, -1, "Functions", "", "", "", "", "", 0, 0, 0x2},
    {"ActSilentRefresh", "", 0x100, 0, -1, "Refresh", "", "", "", "", "", 0, 0, 0x30},
    {"ActRunWhenExecuted", "", 0x100, 0, -1, "Run When Executed", "", "", "", "", "", 0, 0, 0x30},
    {nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0},
};

// A flat list whose nesting follows from the order of its rows. The first null key closes SubMore,
// the next MenuFunctions and the third MenuBarTest; PopupTest then stands alone with its own
// closing row, and the last row ends the table.
const TMenuItem::TSeed kMenus[] = {
    {"MenuBarTest", 0x40}, {"MenuFunctions", 0x82},
    {"ActRun", 0x2},       {"Separator", 0x200},
    {"SubMore", 0x100},    {"ActSilent", 0},
    {nullptr, 0x400},      {"ActSilent", 0x2},
    {nullptr, 0x400},      {nullptr, 0x400},
    {"PopupTest", 0x80},   {"ActSilent", 0},
    {nullptr, 0x400},      {nullptr, 0},
};

class TActionRegistryTest : public ::testing::Test
{
protected:
  // The registry member is constructed before this runs, so it cannot take the seeds in its
  // constructor and must look them up when a command or menu is asked for.
  void SetUp() override
  {
    TActionRegistry::RegisterActionSeeds(kSeeds);
    TActionRegistry::RegisterMenuSeeds(kMenus);
  }
  // The seed tables are static and would otherwise stay registered for the tests that follow.
  void TearDown() override { TActionRegistry::ClearRegisteredSeeds(); }

  TActionRegistry registry{"Test"};
};

// Describes a menu by object names, which hold the keys, so the comparison does not depend on
// captions a receiver may change. A separator becomes "|" and a submenu is named by its menu, not
// by the action that opens it.
QStringList EntryNames(const QMenu* menu)
{
  QStringList names;
  for (const QAction* action : menu->actions())
    names << (action->isSeparator() ? QStringLiteral("|")
              : action->menu()      ? action->menu()->objectName()
                                    : action->objectName());
  return names;
}

} // namespace

TEST_F(TActionRegistryTest, StateQueryDoesNotRunAndExecutionRunsOnce)
{
  TReceiver receiver;
  registry.AddToActionMap(&receiver, {"ActRun"});
  registry.UpdateAction("ActRun");
  EXPECT_EQ(receiver.runs, 0);
  EXPECT_EQ(receiver.queries, 1);
  TAction* action = registry.Find("ActRun");
  ASSERT_NE(action, nullptr);
  EXPECT_TRUE(action->isEnabled());
  EXPECT_FALSE(action->isChecked());

  action->trigger();
  EXPECT_EQ(receiver.runs, 1);
  EXPECT_TRUE(action->isChecked()); // state re-read after the run
  EXPECT_EQ(registry.CurrentlyExecutedAction(), nullptr);

  receiver.canRun = false;
  receiver.caption = "Cannot run";
  registry.UpdateAction("ActRun");
  EXPECT_FALSE(action->isEnabled());
  EXPECT_EQ(action->text(), "Cannot run");
  // True says that the command was found, not that it ran; an unknown key gives false.
  EXPECT_TRUE(registry.TriggerAction("ActRun"));
  EXPECT_EQ(receiver.runs, 1); // a disabled command does not run

  receiver._ActRun(nullptr); // a null registry runs at once
  EXPECT_EQ(receiver.runs, 2);
}

// A command that refreshes the others while it runs only asks them for
// their state: none of them counts as the executed command meanwhile.
TEST_F(TActionRegistryTest, ARefreshDuringAnExecutionRunsNoOtherCommand)
{
  TReceiver receiver;
  registry.AddToActionMap(&receiver, {"ActSilentRefresh", "ActRunWhenExecuted"});
  ASSERT_TRUE(registry.TriggerAction("ActSilentRefresh"));
  // The refresh does call the slot of ActRunWhenExecuted, but as a query with no executed command,
  // so it returns early.
  EXPECT_EQ(receiver.runs, 0) << "the refresh ran another command";
  ASSERT_TRUE(registry.TriggerAction("ActRunWhenExecuted"));
  EXPECT_EQ(receiver.runs, 1) << "the command itself still runs when executed";
}

// Work that makes commands and receivers (a window, a ribbon tab) updates
// the commands it made and those it gave another receiver, and no other.
TEST_F(TActionRegistryTest, WorkThatMakesCommandsUpdatesThoseItMadeOrRetargeted)
{
  TReceiver before, made, taker;
  registry.AddToActionMap(&before, {"ActSilent", "ActApplyPreset"});
  int silentUpdates = 0, presetUpdates = 0;
  // Counts updates from here on, so those made while the commands were first mapped do not matter.
  QObject::connect(registry.Find("ActSilent"), &TAction::SignalUpdated, [&] { ++silentUpdates; });
  QObject::connect(registry.Find("ActApplyPreset"), &TAction::SignalUpdated, [&] { ++presetUpdates; });
  // A new action is enabled by default, so finding it disabled afterwards proves that the
  // receiver's state was fetched.
  made.canRun = false;
  registry.UpdateActionsChangedBy([&] {
    registry.AddToActionMap(&made, {"ActRun"});
    registry.AddToActionMap(&taker, {"ActSilent"});
  });
  ASSERT_NE(registry.Find("ActRun"), nullptr);
  EXPECT_EQ(made.queries, 1) << "the command made was asked for its state";
  EXPECT_FALSE(registry.Find("ActRun")->isEnabled());
  EXPECT_EQ(silentUpdates, 1) << "the command given another receiver";
  EXPECT_EQ(presetUpdates, 0) << "a command the work did not touch";
}

TEST_F(TActionRegistryTest, MostRecentReceiverOfTheDocumentTypeServes)
{
  TReceiver window, waveView;
  registry.AddToActionMap(&window, {"ActSilent"});
  {
    // Lives in this block only, so it is destroyed while type 2 is still the current one. The
    // command must then fall back to the window, mapped without a type, and not to the wave view,
    // which belongs to type 1.
    TReceiver montageView;
    registry.AddToActionMap(&waveView, {"ActSilent"}, 1);
    registry.AddToActionMap(&montageView, {"ActSilent"}, 2);
    registry.ConfigureForDocumentType(1, 0);
    EXPECT_EQ(registry.ReceiverOf("ActSilent"), &waveView);
    registry.ConfigureForDocumentType(2, 1);
    EXPECT_EQ(registry.ReceiverOf("ActSilent"), &montageView);
  }
  EXPECT_EQ(registry.ReceiverOf("ActSilent"), &window); // the montage view is gone
  registry.TriggerAction("ActSilent");
  EXPECT_EQ(window.runs, 1);

  // Only the wave view is left and it serves type 1, while the current type is 2. Nobody answers
  // the query, so the command is disabled.
  registry.RemoveActionMap(&window);
  registry.UpdateAction("ActSilent");
  EXPECT_FALSE(registry.Find("ActSilent")->isEnabled());
  EXPECT_FALSE(registry.TriggerAction("ActUnknown"));
}

// A document of another kind coming to the front is told first, and then
// every command is asked once, of the receiver of the new kind.
TEST_F(TActionRegistryTest, ADocumentOfAnotherKindIsToldThenEachCommandAskedOnceOfItsKind)
{
  TReceiver window, waveView, montageView;
  waveView.canRun = true;
  montageView.canRun = false;
  registry.AddToActionMap(&window, {"ActRun"});
  registry.AddToActionMap(&waveView, {"ActRun"}, 1);
  registry.AddToActionMap(&montageView, {"ActRun"}, 2);
  TAction* run = registry.CreateAction("ActRun");
  QObject wave, montage;
  // Going back to the wave view checks that a type seen before is asked afresh. The last row has
  // no document and falls to the window, mapped without a type.
  const struct
  {
    QObject* document;
    int type;
    TReceiver* asked;
    bool enabled;
  } cases[] = {
      {&wave, 1, &waveView, true},
      {&montage, 2, &montageView, false},
      {&wave, 1, &waveView, true},
      {nullptr, 0, &window, true},
  };
  for (const auto& c : cases) {
    int queriesWhenTold = -1;
    // Starts as an object that is none of the documents, so that in the last case a null that was
    // told differs from a signal that never came.
    QObject* told = &window;
    const QMetaObject::Connection heard =
        QObject::connect(&registry, &TActionRegistry::SignalActiveDocChange, [&](QObject* document) {
          told = document;
          // Catches the count at the moment of the signal. Had the commands been asked first, it
          // would already be one higher than queriesBefore.
          queriesWhenTold = c.asked->queries;
        });
    const int queriesBefore = c.asked->queries;
    registry.NotifyActiveDocChange(c.document, c.type);
    // The lambda refers to variables of this round, so it must not stay connected when the next
    // round begins.
    QObject::disconnect(heard);
    EXPECT_EQ(registry.CurrentDocumentType(), c.type);
    EXPECT_EQ(told, c.document);
    EXPECT_EQ(queriesWhenTold, queriesBefore) << "the commands were asked before the change was told";
    EXPECT_EQ(c.asked->queries, queriesBefore + 1) << "type " << c.type << ": one pass, not two";
    EXPECT_EQ(run->isEnabled(), c.enabled) << "type " << c.type;
  }
}

// An owed pass asks nothing until it is paid; whichever full pass comes
// first pays it, and it is paid only once.
TEST_F(TActionRegistryTest, AnOwedFullPassRunsOnceWhicheverPassComesFirst)
{
  enum class EPaidBy
  {
    kOwedPass,
    kDocumentFocus,
    kFullPass
  };
  // Each way of paying gets a registry and receiver of its own, so no pass from an earlier round
  // can hide a missing one.
  for (const EPaidBy paidBy : {EPaidBy::kOwedPass, EPaidBy::kDocumentFocus, EPaidBy::kFullPass}) {
    SCOPED_TRACE(int(paidBy));
    TActionRegistry owing{"Owing"};
    TReceiver receiver;
    owing.AddToActionMap(&receiver, {"ActRun"});
    TAction* run = owing.CreateAction("ActRun");
    // Mapping and creating the command may already have asked for its state, so the counts below
    // are relative to this one.
    const int asked = receiver.queries;
    // Changed behind the registry's back: the action stays enabled until a pass asks again, which
    // makes the moment of payment visible.
    receiver.canRun = false;
    owing.OweFullUpdate();
    EXPECT_TRUE(owing.IsFullUpdateOwed());
    EXPECT_EQ(receiver.queries, asked) << "owing asked the commands";
    EXPECT_TRUE(run->isEnabled()) << "no state yet";
    QObject document;
    switch (paidBy) {
    case EPaidBy::kOwedPass:
      owing.UpdateOwedActions();
      break;
    case EPaidBy::kDocumentFocus:
      owing.NotifyActiveDocChange(&document);
      break;
    case EPaidBy::kFullPass:
      owing.UpdateAllActions();
      break;
    }
    EXPECT_FALSE(owing.IsFullUpdateOwed());
    EXPECT_EQ(receiver.queries, asked + 1);
    EXPECT_FALSE(run->isEnabled()) << "the pass brought the state";
    owing.UpdateOwedActions();
    EXPECT_EQ(receiver.queries, asked + 1) << "paid twice";
  }
}

TEST_F(TActionRegistryTest, SeedColumnsAreKept)
{
  TAction* action = registry.CreateAction("ActRun");
  EXPECT_EQ(action->Key(), "ActRun");
  EXPECT_EQ(action->Options(), 0x10100);
  EXPECT_EQ(action->Category(), 1001);
  EXPECT_EQ(action->SubGroup(), -1);
  EXPECT_EQ(action->Flags(), 0x34);
  EXPECT_TRUE(action->isCheckable());
  EXPECT_EQ(action->text(), "Run");
  EXPECT_EQ(action->ShortText(), "Go");
  EXPECT_EQ(action->toolTip(), "Run it.");
  EXPECT_EQ(action->whatsThis(), "Runs the thing.");
  EXPECT_EQ(action->IconName(), "play");
  EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL + Qt::Key_R));

  TAction* silent = registry.CreateAction("ActSilent");
  EXPECT_FALSE(silent->isCheckable());
  EXPECT_EQ(silent->SubGroup(), 7);
  EXPECT_TRUE(silent->shortcuts().isEmpty());
  // Creating a command twice gives the same action, so menus, buttons and callers share one state.
  EXPECT_EQ(registry.CreateAction("ActSilent"), silent);
  EXPECT_EQ(CreateArgumentedKeyName("ActApplyTransportPreset", "0"), "ActApplyTransportPreset>0");
}

TEST_F(TActionRegistryTest, MenusBuildInTheirRegisteredOrder)
{
  const TMenuDefinition* bar = TActionRegistry::FindMenuDefinition("MenuBarTest");
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->entries.size(), 1);
  // An entry directly in a bar gets the bar's name as a prefix, and that path is the key by which
  // both BuildMenu and the seed table know the menu.
  EXPECT_EQ(bar->entries[0].key, "MenuBarTest/MenuFunctions");

  // The caller owns the built menu. The actions in it remain the registry's, as the comparison
  // with Find below shows.
  std::unique_ptr<TMenu> menu(registry.BuildMenu("MenuBarTest/MenuFunctions"));
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->title(), "Functions");
  EXPECT_EQ(EntryNames(menu.get()), QStringList({"ActRun", "|", "SubMore", "ActSilent"}));
  // SubMore has no seed and is found by its plain name. Its ActSilent is a different entry from
  // the one that follows it in the parent menu.
  QMenu* sub = menu->FindSubMenu("SubMore");
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(EntryNames(sub), QStringList({"ActSilent"}));
  EXPECT_EQ(menu->FindAction("ActRun"), registry.Find("ActRun"));

  std::unique_ptr<TMenu> popup(registry.BuildMenu("PopupTest"));
  ASSERT_TRUE(popup);
  EXPECT_EQ(EntryNames(popup.get()), QStringList({"ActSilent"}));
  EXPECT_EQ(registry.BuildMenu("NoSuchMenu"), nullptr);

  QMenuBar menuBar;
  registry.BuildMenuBar("MenuBarTest", &menuBar);
  ASSERT_EQ(menuBar.actions().size(), 1);
  EXPECT_EQ(menuBar.actions()[0]->text(), "Functions");
}

TEST_F(TActionRegistryTest, ExclusiveGroupsKeepOneChecked)
{
  registry.AddActionGroup({"ActRun", "ActSilent"});
  registry.Find("ActRun")->setChecked(true);
  // The seed of ActSilent makes it not checkable, and checking such an action would have no effect
  // on the group. ActRun loses its mark only because AddActionGroup made its members checkable.
  registry.Find("ActSilent")->setChecked(true);
  EXPECT_FALSE(registry.Find("ActRun")->isChecked());
}

TEST_F(TActionRegistryTest, TheTargetLookupChoosesTheExecutingObjectWhenItHasTheSlot)
{
  TReceiver mapped, chosen;
  TBystander bystander;
  registry.AddToActionMap(&mapped, {"ActSilent"});
  // The lookup captures this variable by reference, so assigning it later changes the target
  // without setting a new lookup.
  QObject* answer = &chosen;
  QList<QVariant> asked;
  registry.SetTargetLookup([&](const TAction& action, const QVariant& data) {
    EXPECT_EQ(action.Key(), "ActSilent");
    asked << data;
    return answer;
  });
  EXPECT_EQ(registry.TargetOf("ActSilent"), &chosen);
  // TargetOf asks the lookup as well. Clearing the list makes its first entry the one from the
  // execution.
  asked.clear();
  EXPECT_TRUE(registry.TriggerAction("ActSilent", 2));
  EXPECT_EQ(chosen.runs, 1);
  EXPECT_EQ(chosen.data, QVariant(2)) << "the slot reads what the triggering passed";
  EXPECT_EQ(mapped.runs, 0);
  // One call finds the target for the execution and at least one more serves the state query that
  // follows it. The exact number is left open.
  ASSERT_GE(asked.size(), 2);
  EXPECT_EQ(asked.first(), QVariant(2)) << "the lookup sees the data while the command executes";
  EXPECT_EQ(asked.last(), QVariant()) << "and none in the state query after it";
  EXPECT_EQ(registry.CurrentTriggerData(), QVariant());

  // Both elements are cast to QObject* because a braced list in a range-for needs a single type.
  // Each of the two triggers ends at the mapped receiver, which gives its 2 runs.
  for (QObject* other : {static_cast<QObject*>(&bystander), static_cast<QObject*>(nullptr)}) {
    answer = other;
    registry.Find("ActSilent")->trigger();
  }
  EXPECT_EQ(mapped.runs, 2)
      << "a target without the slot, or none, leaves the command to the mapped receiver";
}

TEST_F(TActionRegistryTest, EachClassServesACommandWithItsOwnSlot)
{
  TReceiver first;
  TOtherReceiver other;
  TDerivedReceiver derived;
  TBystander bystander;
  // Each receiver in turn, each twice: a slot found once is found again for
  // the same class only.
  for (int round = 0; round < 2; ++round) {
    // Mapping a receiver again makes it the most recent one, so in the second round it takes the
    // command back from the derived receiver.
    registry.AddToActionMap(&first, {"ActSilent"});
    EXPECT_TRUE(registry.TriggerAction("ActSilent"));
    registry.AddToActionMap(&other, {"ActSilent"});
    EXPECT_TRUE(registry.TriggerAction("ActSilent"));
    registry.AddToActionMap(&derived, {"ActSilent"});
    EXPECT_TRUE(registry.TriggerAction("ActSilent"));
    // Now the most recent receiver, but without the slot. The command is disabled and not handed
    // on to the derived receiver mapped before it.
    registry.AddToActionMap(&bystander, {"ActSilent"});
    registry.UpdateAction("ActSilent");
    EXPECT_FALSE(registry.Find("ActSilent")->isEnabled()) << "a receiver without the slot serves nothing";
    registry.RemoveActionMap(&bystander);
  }
  EXPECT_EQ(first.runs, 2);
  EXPECT_EQ(other.runs, 2);
  EXPECT_EQ(derived.runs, 2);
}

TEST_F(TActionRegistryTest, PerPresetCommandsRunTheirFamilySlotWithTheirFile)
{
  TReceiver receiver;
  TAction* standard =
      registry.RegisterCustomAction("ActApplyPreset>0", 0x200, 0, "%factory%/Standard.dat", {}, true);
  ASSERT_NE(standard, nullptr);
  // The caption comes from the file name, without folder and extension.
  EXPECT_EQ(standard->text(), "Standard");
  EXPECT_EQ(standard->Context(), 0x200);
  // Registering a known key again keeps the action and replaces its file, which is why the trigger
  // below delivers Other.dat and not Standard.dat.
  EXPECT_EQ(registry.RegisterCustomAction("ActApplyPreset>0", 0x200, 0, "%factory%/Other.dat", {}, true),
            standard);
  // A key needs a family name, the ">" and an argument. Each of these lacks at least one of them.
  for (const char* key : {"ActApplyPreset", "ActApplyPreset>", ">0"})
    EXPECT_EQ(registry.RegisterCustomAction(key, 0, 0, "a.dat", {}, true), nullptr) << key;
  for (const char* file : {"/etc/passwd", "../../outside.dat", "%factory%/../x.dat", ""})
    EXPECT_EQ(registry.RegisterCustomAction("ActApplyPreset>9", 0, 0, file, {}, true), nullptr) << file;

  ASSERT_TRUE(registry.CreateAction("ActSilent"));
  // Offers the receiver to the commands that exist by now, so ActSilent has to be created before.
  // "ActApplyPreset>0" is matched by the slot of its family, _ActApplyPreset.
  registry.ConnectActions(&receiver);
  EXPECT_EQ(registry.ReceiverOf("ActApplyPreset>0"), &receiver);
  standard->trigger();
  EXPECT_EQ(receiver.presets, QStringList({"%factory%/Other.dat"}));
  EXPECT_EQ(ExtractActionPresetFileName(&registry), QString()) << "nothing runs now";
  // The command's argument is its file; a plain command's is what its
  // triggering passed.
  ASSERT_TRUE(registry.TriggerAction("ActSilent", 42));
  EXPECT_EQ(receiver.arguments, QVariantList({"%factory%/Other.dat", 42}));
  EXPECT_FALSE(CurrentActionVariantArgument(&registry).isValid());
}

TEST_F(TActionRegistryTest, CheckingACommandsButtonTellsWhetherItChanged)
{
  TReceiver receiver;
  registry.AddToActionMap(&receiver, {"ActRun", "ActSilent"});
  TAction* run = registry.Find("ActRun");
  ASSERT_TRUE(run && run->isCheckable());
  // True means that the mark changed, not that the button is now checked, so the same call
  // repeated gives false.
  EXPECT_TRUE(registry.CheckActionButton("ActRun", true));
  EXPECT_TRUE(run->isChecked());
  EXPECT_FALSE(registry.CheckActionButton("ActRun", true)) << "already checked";
  registry.SetChecked("ActRun", false);
  EXPECT_FALSE(run->isChecked());
  EXPECT_EQ(receiver.runs, 0) << "checking runs nothing";
  EXPECT_FALSE(registry.CheckActionButton("ActSilent", true)) << "not checkable";
  EXPECT_FALSE(registry.CheckActionButton("ActNone", true));
}

TEST_F(TActionRegistryTest, APerPresetCommandGoesToTheReceiverOfItsFamily)
{
  TReceiver family;
  registry.AddToActionMap(&family, {"ActApplyPreset"});
  TAction* loud = registry.RegisterCustomAction("ActApplyPreset>1", 0, 0, "%factory%/Loud.dat", {}, true);
  ASSERT_NE(loud, nullptr);
  // Nothing is mapped under the full key, so the part before ">" is looked up and finds the
  // family's receiver.
  EXPECT_EQ(registry.ReceiverOf("ActApplyPreset>1"), &family);
  registry.UpdateAction("ActApplyPreset>1");
  EXPECT_TRUE(loud->isEnabled());
  ASSERT_TRUE(registry.TriggerAction("ActApplyPreset>1"));
  EXPECT_EQ(family.presets, QStringList({"%factory%/Loud.dat"}));

  // A receiver of the command's own key comes first; keys of other
  // families, or without an argument, find nothing.
  TReceiver own;
  registry.AddToActionMap(&own, {"ActApplyPreset>1"});
  loud->trigger();
  EXPECT_EQ(own.presets, QStringList({"%factory%/Loud.dat"}));
  EXPECT_EQ(family.presets.size(), 1);
  // The family name must match as a whole: "ActApplyPresets" merely begins like the mapped one.
  EXPECT_EQ(registry.ReceiverOf("ActApplyPresets>1"), nullptr);
  EXPECT_EQ(registry.ReceiverOf(">1"), nullptr);
}

TEST_F(TActionRegistryTest, PresetFoldersAndTheStoredListGiveCommands)
{
  const QString folder = "Presets/CommandTest/";
  const QString user = TAppSettings::GetRootPath(TAppSettings::kActive) + folder;
  const QString factory = TAppSettings::GetRootPath(TAppSettings::kFactory) + folder;
  // Of these four files only Mine.dat and Loud.dat count as presets. The one in the Intern
  // subfolder and the text file must be passed over, which gives the 2 commands expected below.
  // The files stay empty, so registering cannot depend on their contents.
  for (const QString& file :
       {user + "Mine.dat", user + "Intern/LastUsed.dat", factory + "Loud.dat", user + "notes.txt"}) {
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << file.toStdString();
  }
  EXPECT_EQ(registry.RegisterSpecificCustomActions("ActApplyPreset", folder), 2);
  ASSERT_NE(registry.Find("ActApplyPreset>Mine.dat"), nullptr);
  ASSERT_NE(registry.Find("ActApplyPreset>%factory%/Loud.dat"), nullptr);

  ASSERT_TRUE(TActionRegistry::StoreCustomAction("ActApplyPreset>Fav", 0x400, "Mine.dat"));
  ASSERT_TRUE(TActionRegistry::StoreCustomAction("ActOther>1", 0x100, "x.dat"));
  // Replaces the entry stored for the same key two lines above, so "ActApplyPreset>Fav" ends up
  // with Loud.dat and is still stored once.
  ASSERT_TRUE(TActionRegistry::StoreCustomAction("ActApplyPreset>Fav", 0x400, "%factory%/Loud.dat"));
  EXPECT_FALSE(TActionRegistry::StoreCustomAction("ActApplyPreset>Bad", 0x400, "/tmp/x.dat"));
  // The list is stored through static functions, apart from any registry, so a new one has to find
  // it without having seen the calls above.
  TActionRegistry later{"Later"};
  EXPECT_EQ(later.RegisterCustomActions(0x400, 0), 1) << "only the context's commands, each once";
  TReceiver receiver;
  later.ConnectActions(&receiver);
  later.TriggerAction("ActApplyPreset>Fav");
  EXPECT_EQ(receiver.presets, QStringList({"%factory%/Loud.dat"}));
  // The stored list outlives this test, so both entries are taken out again; the empty registry
  // then confirms that nothing is left for the context.
  EXPECT_TRUE(TActionRegistry::RemoveStoredCustomAction("ActApplyPreset>Fav"));
  EXPECT_TRUE(TActionRegistry::RemoveStoredCustomAction("ActOther>1"));
  TActionRegistry empty{"Empty"};
  EXPECT_EQ(empty.RegisterCustomActions(0x400, 0), 0);
  QDir(user).removeRecursively();
  QDir(factory).removeRecursively();
}

#include "TActionRegistryTest.moc"

namespace {

TEST_F(TActionRegistryTest, TheUsersShortcutsAreStoredAndTakenByCommandsMadeLaterAndConflictsFound)
{
  // Drops what is held in memory, so the test starts from what the store contains.
  TUserShortcuts::Forget();
  const QKeySequence mine(Qt::CTRL + Qt::SHIFT + Qt::Key_R);
  TAction* run = registry.CreateAction("ActRun");
  ASSERT_EQ(run->shortcut(), QKeySequence(Qt::CTRL + Qt::Key_R)) << "the default";
  ASSERT_TRUE(TUserShortcuts::Save(registry, "ActRun", {mine}));
  EXPECT_EQ(run->shortcut(), mine) << "at once";
  ASSERT_TRUE(TUserShortcuts::Save(registry, "ActSilent", {}));

  // As in the next run: the store is read again and the commands take it
  // when they are made; another window's registry keeps the defaults.
  TUserShortcuts::Forget();
  {
    // Shortcuts are stored under the registry's name. This second "Test" takes the user's choice,
    // while "Other" below keeps the default for the same command.
    TActionRegistry again("Test");
    EXPECT_EQ(again.CreateAction("ActRun")->shortcut(), mine);
    EXPECT_TRUE(again.CreateAction("ActSilent")->shortcuts().isEmpty());
    TActionRegistry other("Other");
    EXPECT_EQ(other.CreateAction("ActRun")->shortcut(), QKeySequence(Qt::CTRL + Qt::Key_R));
    other.CreateAction("ActSilent");
    // The last argument is the command about to get the shortcut, and it is left out of the
    // result. In "Other", ActRun still has its default Ctrl+R, so giving that to ActSilent
    // conflicts, while the user's own sequence is free there.
    EXPECT_EQ(TUserShortcuts::FindConflicts(other, QKeySequence(Qt::CTRL + Qt::Key_R), "ActSilent"),
              QList<QByteArray>{"ActRun"});
    EXPECT_TRUE(TUserShortcuts::FindConflicts(other, QKeySequence(Qt::CTRL + Qt::Key_R), "ActRun").isEmpty())
        << "a command does not conflict with itself";
    EXPECT_TRUE(TUserShortcuts::FindConflicts(other, mine, "ActSilent").isEmpty());
  }

  ASSERT_TRUE(TUserShortcuts::Reset(registry, "ActRun"));
  EXPECT_EQ(run->shortcut(), QKeySequence(Qt::CTRL + Qt::Key_R)) << "the default again";
  ASSERT_TRUE(TUserShortcuts::Reset(registry, "ActSilent"));
  // Forgetting before the lookup makes sure that Reset removed the entry from the store and not
  // just from memory, so later runs begin with the defaults.
  TUserShortcuts::Forget();
  EXPECT_FALSE(TUserShortcuts::Find("Test", "ActRun").has_value());
}

} // namespace
