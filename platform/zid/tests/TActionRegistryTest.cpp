/*
 * Tests the action registry with a small set of seeds for actions and menus. The fixture registers
 * the seeds before each test and clears them afterwards, while a receiver object counts how often
 * its slots are asked for their state and how often they run. The tests follow a command from the
 * registry to its receiver and back to the action, then check receiver choice by document type,
 * the seed columns, menu building and exclusive groups.
 */
#include "platform/zid/TActionRegistry.h"

#include "platform/zid/TMenu.h"

#include <gtest/gtest.h>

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
  // One slot serves two purposes. In a state query, IsExecuteContext takes canRun, isOn and the
  // caption and answers false, so the slot must return before doing any work; otherwise the
  // command runs and flips isOn.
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
  }
};

const TAction::TSeed kSeeds[] = {
    {"ActRun", "", 0x10100, 1001, -1, "Run", "Go", "Run it.", "", "Runs the thing.", "play",
     Qt::CTRL + Qt::Key_R, 0, 0x34},
    {"ActSilent", "", 0x100, 19, 7, "Silent", "", "", "", "", "", 0, 0, 0x30},
    {"MenuBarTest/MenuFunctions", "", 0x100, 0, -1, "Functions", "", "", "", "", "", 0, 0, 0x2},
    {nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0},
};

// Rows are nested by their order, as the menu test expects: SubMore holds the ActSilent right
// after it, up to the next null key, and the second ActSilent belongs to MenuFunctions again.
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
  void SetUp() override
  {
    TActionRegistry::RegisterActionSeeds(kSeeds);
    TActionRegistry::RegisterMenuSeeds(kMenus);
  }
  // Seeds are registered through static calls and not in one registry, so they would otherwise
  // leak into the next test.
  void TearDown() override { TActionRegistry::ClearRegisteredSeeds(); }

  // Constructed before SetUp runs, so the seeds reach a registry that already exists.
  TActionRegistry registry{"Test"};
};

QStringList EntryNames(const QMenu* menu)
{
  // Separators read as "|" and submenus by the object name of their menu, so a whole menu can be
  // compared as one list.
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
  // The update calls the slot as a query: one query is counted and no run.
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
  // True does not mean that the command ran: the run count stays at 1.
  EXPECT_TRUE(registry.TriggerAction("ActRun"));
  EXPECT_EQ(receiver.runs, 1); // a disabled command does not run

  receiver._ActRun(nullptr); // a null registry runs at once
  EXPECT_EQ(receiver.runs, 2);
}

TEST_F(TActionRegistryTest, MostRecentReceiverOfTheDocumentTypeServes)
{
  // The window is mapped without a document type and serves as the fallback; the views are mapped
  // for types 1 and 2.
  TReceiver window, waveView;
  registry.AddToActionMap(&window, {"ActSilent"});
  {
    TReceiver montageView;
    registry.AddToActionMap(&waveView, {"ActSilent"}, 1);
    registry.AddToActionMap(&montageView, {"ActSilent"}, 2);
    registry.ConfigureForDocumentType(1, 0);
    // montageView was added last, but it is mapped for type 2 while type 1 is current.
    EXPECT_EQ(registry.ReceiverOf("ActSilent"), &waveView);
    registry.ConfigureForDocumentType(2, 1);
    EXPECT_EQ(registry.ReceiverOf("ActSilent"), &montageView);
  }
  EXPECT_EQ(registry.ReceiverOf("ActSilent"), &window); // the montage view is gone
  registry.TriggerAction("ActSilent");
  EXPECT_EQ(window.runs, 1);

  registry.RemoveActionMap(&window);
  // waveView is still mapped, but for type 1 while type 2 is current, so no receiver is left and
  // the action is disabled.
  registry.UpdateAction("ActSilent");
  EXPECT_FALSE(registry.Find("ActSilent")->isEnabled());
  EXPECT_FALSE(registry.TriggerAction("ActUnknown"));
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
  // A shortcut column of 0 must leave the list empty.
  EXPECT_TRUE(silent->shortcuts().isEmpty());
  // Asking again gives the same object, so an action's state exists once per registry.
  EXPECT_EQ(registry.CreateAction("ActSilent"), silent);
  EXPECT_EQ(CreateArgumentedKeyName("ActApplyTransportPreset", "0"), "ActApplyTransportPreset>0");
}

TEST_F(TActionRegistryTest, MenusBuildInTheirRegisteredOrder)
{
  const TMenuDefinition* bar = TActionRegistry::FindMenuDefinition("MenuBarTest");
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->entries.size(), 1);
  // A submenu's key is its path from the bar, which is also the key of the action seed that gives
  // it the title "Functions".
  EXPECT_EQ(bar->entries[0].key, "MenuBarTest/MenuFunctions");

  // The caller owns a built menu.
  std::unique_ptr<TMenu> menu(registry.BuildMenu("MenuBarTest/MenuFunctions"));
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->title(), "Functions");
  EXPECT_EQ(EntryNames(menu.get()), QStringList({"ActRun", "|", "SubMore", "ActSilent"}));
  QMenu* sub = menu->FindSubMenu("SubMore");
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(EntryNames(sub), QStringList({"ActSilent"}));
  // The menu shows the registry's own action, not a copy, so a state update reaches the menu too.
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
  // ActSilent is not checkable by its seed, and Qt signals no toggle for such an action, so this
  // relies on the group making its members checkable.
  registry.Find("ActSilent")->setChecked(true);
  EXPECT_FALSE(registry.Find("ActRun")->isChecked());
}

#include "TActionRegistryTest.moc"
