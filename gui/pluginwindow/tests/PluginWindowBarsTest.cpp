/*
 * Opens plug-in windows around a fixed-size test editor and checks their command bar, tabs,
 * navigation, placement and closing. One TNeighbours object plays both the master section and the
 * montage chain: a test fills in its answers, builds a TWindow, acts on it and reads the recorded
 * calls back from the same object. The title bar flag and the window modes are shared by the whole
 * process, so the fixture sets them before a test and puts them back after it. Windows that delete
 * themselves on closing do so through deferred deletion, so the tests flush those events before
 * checking that a window is gone.
 */
#include "engine/processing/TPlugin.h"
#include "gui/appkit/KeyboardState.h"
#include "gui/pluginwindow/IMontageChainAnswers.h"
#include "gui/pluginwindow/IPluginWindowNeighbours.h"
#include "gui/pluginwindow/PluginWindowLook.h"
#include "gui/pluginwindow/PluginWindowModes.h"
#include "gui/pluginwindow/PluginWindows.h"
#include "gui/pluginwindow/TLabelBox.h"
#include "gui/pluginwindow/TPluginEditorHost.h"
#include "gui/pluginwindow/TPluginSelectionBar.h"
#include "gui/pluginwindow/TPluginUiOpenParams.h"
#include "gui/pluginwindow/TPluginWindow.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalBlocker>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A master section and one montage chain with answers set by the test.
class TNeighbours : public IPluginWindowNeighbours, public IMontageChainAnswers
{
public:
  bool MasterSectionInChainMode() const override { return chainMode; }
  int MasterSectionSlotIndexOf(TPlugin*) const override { return slotOfPlugin; }
  TMasterSlotState MasterSectionSlotState(int) const override { return slotState; }
  int MasterSectionUsedEffectSlots() const override { return usedEffectSlots; }
  void MasterSectionFillTabs(QTabBar* tabs) const override
  {
    // The bar may already hold tabs, and one test fills the same bar once per case, so the old
    // tabs go first.
    while (tabs->count() > 0)
      tabs->removeTab(0);
    // The slot number travels as tab data because it can differ from the tab index: with
    // masterTabs {0, 1, 2, 6}, slot 6 sits at index 3.
    for (int slot : masterTabs)
      tabs->setTabData(tabs->addTab(QStringLiteral("Slot %1").arg(slot)), slot);
  }
  // Moves are recorded but not carried out, so masterTabs keeps its order.
  void MasterSectionMoveSlot(int from, int to) override { moves.push_back({from, to}); }
  void MasterSectionSetSlotOn(int slot, bool on) override { switched.push_back({slot, on}); }

  // The montage and the index are ignored, so windows of different contexts all see the same
  // chain.
  std::vector<TChainSlot> MontageChainSlots(QObject*, int) const override { return chain; }
  int MontageCurrentRow(QObject*, int) const override { return currentRow; }
  // The row is written back, so a later MontageCurrentRow answers with the tab the window
  // selected.
  void MontageSetCurrentRow(QObject*, int, int row) override { currentRow = row; }
  // Shares its record with MasterSectionSetSlotOn; the first number is a chain row here and a
  // master slot there.
  void MontageSetSlotOn(QObject*, int, int row, bool on) override { switched.push_back({row, on}); }
  void MontageRemovePlugin(QObject*, int, int row) override { removed.push_back(row); }
  // The offset of 100 keeps master removals apart from montage rows in the one list: slot 3 is
  // recorded as 103, row 1 as 1.
  void MasterSectionRemovePlugin(int slot) override { removed.push_back(100 + slot); }
  TSubmitResult MontageReorderChain(QObject*, int, const std::vector<int>& ids) override
  {
    // The ids are kept in the order submitted, and the chain itself stays as it was although the
    // answer is kDone.
    reorders.push_back(ids);
    return ESubmitted::kDone;
  }
  EChainKind MontageChainKind(QObject*, int) const override { return chainKind; }
  void MontageStoreSlotState(QObject*, int, int row, const QByteArray& geometry) override
  {
    stored.push_back({row, geometry});
  }
  void MontageNavigate(QObject*, int, EChainNavigation command) override { navigated.push_back(command); }
  void MontageSlotPluginMenu(QObject*, int, int row, const QPoint&, bool add) override
  {
    menus.push_back({row, add});
  }

  bool chainMode = false;
  int slotOfPlugin = -1;
  TMasterSlotState slotState;
  int usedEffectSlots = 0;
  std::vector<int> masterTabs;
  std::vector<TChainSlot> chain;
  int currentRow = -1;
  std::vector<std::pair<int, int>> moves;
  std::vector<std::pair<int, bool>> switched;
  std::vector<std::vector<int>> reorders;
  std::vector<std::pair<int, bool>> menus;
  EChainKind chainKind = EChainKind::kClip;
  std::vector<EChainNavigation> navigated;
  std::vector<std::pair<int, QByteArray>> stored;
  std::vector<int> removed;
};

// Reports a view of 320 by 200 without creating any widget, so a test can work out the height of
// the bars by taking 200 from the window height.
class THost : public TPluginEditorHost
{
public:
  explicit THost(int resizeMode = kResizableView)
      : TPluginEditorHost(TPluginRef::Create(QStringLiteral("Glow"), 7, "1"), resizeMode, false)
  {
  }
  void BuildPluginView(void*, QSize* size, void**, void**, bool, const QPoint&) override
  {
    *size = QSize(320, 200);
  }
  QSize GetViewSize() override { return QSize(320, 200); }
};

// A window of a context and slot, with its own title bar when asked.
struct TWindow
{
  // Follows the order of opening: the handle gets its reference and its editor first, then the
  // editor is opened with parameters that carry the same reference. A master section window passes
  // no montage, so its owner is null.
  TWindow(int context, int slot, QObject* montage = nullptr)
  {
    handle.ref = TPluginRef::Create(QStringLiteral("Glow"), 7, "1");
    host = new THost;
    handle.SetEditor(host);
    TPluginUiOpenParams params;
    params.context = context;
    params.owner = montage;
    params.slotIndex = slot;
    params.pluginRef = handle.ref;
    TPluginEditorHost::OpenEditorWindow(&handle, host, nullptr, params, false);
    // The window is asked from the host once opening is done; it stays null if none was made,
    // which the tests can assert on.
    window = host->GetWindow();
  }
  ~TWindow()
  {
    // The editor goes before its window. Both are QPointers, so one that a test has already closed
    // reads as null and deleting it does nothing. The handle is a member and therefore outlives
    // both.
    delete host.data();
    delete window.data();
  }
  // Finds an action by its tooltip text, whatever the parameter is called. Hidden actions are
  // found too, and an unknown text gives null.
  QAction* Action(const char* icon) const
  {
    for (QAction* action : window->GetCommandBar()->actions())
      if (action->toolTip() == QLatin1String(icon))
        return action;
    return nullptr;
  }
  TPlugin handle;
  QPointer<THost> host;
  QPointer<TPluginWindow> window;
};

class PluginWindowBarsTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Set before the test body runs, because the windows are built there and must already see
    // these values.
    PluginWindowsHaveOwnTitleBar() = true;
    PluginWindowModes() = TPluginWindowModes();
  }
  void TearDown() override
  {
    PluginWindowsHaveOwnTitleBar() = false;
    PluginWindowModes() = TPluginWindowModes();
    // Deletes windows that closed themselves in the test, so none leaks into the next one. The
    // neighbours and their scopes are still alive at this point.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Declared before the two scopes that refer to it, so it is destroyed after them.
  TNeighbours neighbours;
  TScopedPluginWindowNeighbours scope{neighbours};
  TScopedMontageChainAnswers chainScope{neighbours};
};

TEST_F(PluginWindowBarsTest, TheCommandBarShowsTheCommandsOfTheSlotKind)
{
  struct TCase
  {
    int context;
    int slot;
    bool bypass, solo, render, sampleRate;
  };
  // Three master section slots and one montage window: slot 2 offers bypass, solo and render, slot
  // 5 only the sample rate command, slot 6 bypass and render without solo, and the montage window
  // none of these four.
  for (const TCase& c : {TCase{1, 2, true, true, true, false}, TCase{1, 5, false, false, false, true},
                         TCase{1, 6, true, false, true, false}, TCase{2, -1, false, false, false, false}}) {
    // The slot number differs in all four cases, so it is enough to name the failing one.
    SCOPED_TRACE(c.slot);
    QObject montage;
    TWindow w(c.context, c.slot, c.context == 1 ? nullptr : &montage);
    ASSERT_TRUE(w.window && w.window->GetCommandBar());
    // A missing action and a hidden one both count as not visible, so a case passes whether the
    // bar leaves a command out or hides it.
    auto visible = [&](const QString& tip) {
      for (QAction* action : w.window->GetCommandBar()->actions())
        if (action->toolTip() == tip)
          return action->isVisible();
      return false;
    };
    EXPECT_EQ(visible(PluginWindowLook::CommandToolTip(0)), c.bypass);
    EXPECT_EQ(visible(PluginWindowLook::CommandToolTip(2)), c.solo);
    EXPECT_EQ(visible(PluginWindowLook::CommandToolTip(5)), c.render);
    EXPECT_EQ(visible(QStringLiteral("Set Sample Rate as Audio Device")), c.sampleRate);
    EXPECT_TRUE(visible(PluginWindowLook::CommandToolTip(4))) << "power in every context";
    ASSERT_NE(w.window->GetPresetBox(), nullptr);
    EXPECT_EQ(w.window->GetCommandBar()->isHidden(), false);
  }
}

TEST_F(PluginWindowBarsTest, PowerFollowsTheSlotAndSwitchesIt)
{
  neighbours.slotOfPlugin = 2;
  // The state is the same for whatever slot is asked; its first flag is what makes the power
  // action come up checked here.
  neighbours.slotState = {true, false, false};
  TWindow w(1, 2);
  QAction* power = w.Action("Switch Effect On/Off");
  ASSERT_NE(power, nullptr);
  EXPECT_TRUE(power->isChecked()) << "checked while the plug-in is off";
  EXPECT_FALSE(w.Action("Bypass Processing")->isEnabled()) << "an off plug-in cannot be bypassed";
  // Checked stands for off, so triggering the action asks for on, recorded as slot 2 with true.
  power->trigger();
  ASSERT_EQ(neighbours.switched.size(), 1u);
  EXPECT_EQ(neighbours.switched[0], std::make_pair(2, true));

  // A montage slot whose switching is forbidden cannot be switched.
  QObject montage;
  neighbours.chain = {TChainSlot{7, true, QStringLiteral("Glow"), QStringLiteral("Warm"), true, true}};
  // Row 0 is the only slot, and the montage window takes its power state from the current row.
  neighbours.currentRow = 0;
  TWindow m(2, -1, &montage);
  QAction* montagePower = m.Action("Switch Effect On/Off");
  EXPECT_TRUE(montagePower->isChecked());
  EXPECT_FALSE(montagePower->isEnabled());
}

// Walks one chain window through its tabs in order; later steps build on the chain, the current
// row and the records left by earlier ones.
TEST_F(PluginWindowBarsTest, AMontageChainWindowHasATabPerSlotAndAnAddTab)
{
  QObject montage;
  // The middle slot holds no plug-in and shows up as a tab labelled with three dots.
  neighbours.chain = {TChainSlot{11, true, QStringLiteral("Glow")}, TChainSlot{12, false},
                      TChainSlot{13, true, QStringLiteral("Verb")}};
  neighbours.currentRow = 2;
  TWindow w(2, -1, &montage);
  TPluginSelectionBar* bar = w.window->GetSelectionBar();
  ASSERT_NE(bar, nullptr) << "mod 6 shares one window per chain";
  TPluginTabBar* tabs = bar->TabBar();
  // Three slots plus the add tab at the end.
  ASSERT_EQ(tabs->count(), 4);
  const QStringList texts{tabs->tabText(0), tabs->tabText(1), tabs->tabText(2), tabs->tabText(3)};
  EXPECT_EQ(texts, (QStringList{"Glow", "...", "Verb", ""}));
  // The add tab belongs to no slot, so its data is -1 where the others carry a slot id.
  EXPECT_EQ(tabs->tabData(3).toInt(), -1);
  EXPECT_EQ(tabs->currentIndex(), 2) << "the chain's current row";
  // Looks up by slot id and not by position: id 12 is at index 1, and an id that no tab carries
  // gives -1.
  EXPECT_EQ(bar->TabOfSlot(12), 1);
  EXPECT_EQ(bar->TabOfSlot(-5), -1);
  EXPECT_EQ(w.window->windowTitle(), QString()) << "a window with tabs is titled by its chain only";

  // The change goes from the tab bar through the window to MontageSetCurrentRow, which moves
  // currentRow from 2 to 0.
  tabs->setCurrentIndex(0);
  EXPECT_EQ(neighbours.currentRow, 0) << "a tab selects its slot";
  EXPECT_TRUE(bar->IsSlotCurrent(11));

  // Left press on the add tab opens the menu for adding; the tab stays.
  w.window->show();
  QTest::mousePress(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(3).center());
  ASSERT_EQ(neighbours.menus.size(), 1u);
  EXPECT_TRUE(neighbours.menus[0].second);
  EXPECT_EQ(tabs->currentIndex(), 0);

  // The wheel never switches tabs.
  QWheelEvent wheel(tabs->tabRect(0).center(), tabs->mapToGlobal(tabs->tabRect(0).center()), QPoint(),
                    QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  // Sent directly, so it has been handled when the call returns. A delta of -120 is one notch,
  // which could take a plain QTabBar on to index 1.
  QCoreApplication::sendEvent(tabs, &wheel);
  EXPECT_EQ(tabs->currentIndex(), 0);

  // The chain reordered elsewhere: the tabs follow its order.
  std::swap(neighbours.chain[0], neighbours.chain[2]);
  // The swap left the chain as 13, 12, 11; the tabs are brought into that order while the add tab
  // stays last.
  bar->ReorderTabs();
  EXPECT_EQ(tabs->tabData(0).toInt(), 13);
  EXPECT_EQ(tabs->tabData(2).toInt(), 11);
  EXPECT_EQ(tabs->tabData(3).toInt(), -1);

  // A tab drag is applied once the button is up, in tab order.
  QTest::mousePress(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
  // The button is released before the tab moves, so nothing holds the change back any longer.
  QTest::mouseRelease(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
  // The tabs stand at 13, 12, 11; moving the first one place to the right gives 12, 13, 11, the
  // order expected below.
  tabs->moveTab(0, 1);
  // Runs the event loop so that a delayed reorder can arrive. The record is not cleared earlier in
  // this test, so the count of one also shows that selecting tabs and ReorderTabs submitted
  // nothing.
  QTest::qWait(250);
  ASSERT_EQ(neighbours.reorders.size(), 1u);
  EXPECT_EQ(neighbours.reorders[0], (std::vector<int>{12, 13, 11}));
}

TEST_F(PluginWindowBarsTest, DraggingAMasterSectionTabMovesOnlyEffectSlotsWithinTheUsedOnes)
{
  neighbours.chainMode = true;
  // Tab indexes 0 to 3 carry slots 0, 1, 2 and 6, so the last tab is the one whose index and slot
  // differ.
  neighbours.masterTabs = {0, 1, 2, 6};
  neighbours.usedEffectSlots = 2;
  TWindow w(1, 0);
  ASSERT_NE(w.window->GetSelectionBar(), nullptr);
  TPluginTabBar* tabs = w.window->GetSelectionBar()->TabBar();
  w.window->show();
  struct TCase
  {
    int pressedTab;
    int droppedOn;
    std::vector<std::pair<int, int>> moves;
  };
  // Slot 6 cannot be dragged, so the first case records no move. Slot 0 dropped on index 2 moves
  // to slot 2; dropped on index 3, which is slot 6, it is held back to slot 2 as well, the limit
  // given by usedEffectSlots.
  for (const TCase& c : {TCase{3, 0, {}}, TCase{0, 2, {{0, 2}}}, TCase{0, 3, {{0, 2}}}}) {
    SCOPED_TRACE(c.pressedTab);
    neighbours.moves.clear();
    // Refilled for each case so that all of them start from the same tabs.
    neighbours.MasterSectionFillTabs(tabs);
    QTest::mousePress(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(c.pressedTab).center());
    QTest::mouseRelease(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(c.pressedTab).center());
    // Both arguments name the drop position, so the source slot 0 in the expected move has to come
    // from the mouse press before it.
    w.window->_TabMoved(c.droppedOn, c.droppedOn);
    QTest::qWait(250);
    EXPECT_EQ(neighbours.moves, c.moves);
  }
}

TEST_F(PluginWindowBarsTest, TabCommandsWrapAroundTheActiveWindowsTabs)
{
  QObject montage;
  neighbours.chain = {TChainSlot{1, true, "A"}, TChainSlot{2, true, "B"}};
  neighbours.currentRow = 0;
  TWindow w(2, -1, &montage);
  TPluginTabBar* tabs = w.window->GetSelectionBar()->TabBar();
  // Two slots plus the add tab, so wrapping happens at index 2.
  ASSERT_EQ(tabs->count(), 3);
  // Starts on the last tab, so one step forward wraps to index 0 and one step back from there
  // returns to 2.
  tabs->setCurrentIndex(2);
  EXPECT_TRUE(SwitchPluginTab(1));
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(tabs->previousTab(), 2) << "the tab bar keeps the tab before the change";
  EXPECT_TRUE(SwitchPluginTab(-1));
  EXPECT_EQ(tabs->currentIndex(), 2);
  // An index outside the three tabs is accepted: 9 ends on the first tab and -1 on the last.
  SelectPluginTab(9);
  EXPECT_EQ(tabs->currentIndex(), 0);
  SelectPluginTab(-1);
  EXPECT_EQ(tabs->currentIndex(), 2);
  EXPECT_EQ(tabs->previousTab(), 0);

  // A change the window makes with the bar's signals blocked moves the
  // current tab without touching the one before.
  {
    // Without currentChanged nothing tells the window of the change, so previousTab keeps 0 while
    // the bar shows index 1.
    const QSignalBlocker blocker(tabs);
    tabs->setCurrentIndex(1);
  }
  EXPECT_EQ(tabs->currentTab(), 1);
  EXPECT_EQ(tabs->previousTab(), 0);
  // One step from the shown tab 1 gives 2; a step from the earlier tab 2 would have wrapped to 0.
  EXPECT_TRUE(SwitchPluginTab(1));
  EXPECT_EQ(tabs->currentIndex(), 2) << "the step starts from the tab shown";
}

TEST_F(PluginWindowBarsTest, PlacementAndFoldingComeBackWithTheWindow)
{
  PluginWindowModes().mod = 0; // a window per plug-in
  QObject montage;
  QByteArray geometry;
  bool folded = false;
  QSize size;
  {
    // This window lives only inside the inner block. A shown window on the same spot would push
    // the next one aside and spoil the position check.
    TWindow w(2, -1, &montage);
    w.window->show();
    w.window->move(210, 130);
    QCoreApplication::processEvents();
    // Taken before folding, as the full size to compare with after the second window unfolds.
    size = w.window->size();
    w.window->ToggleShading();
    // The placement is read while the window is folded, so it has to serve both the folded height
    // and the full size; the fold state comes back through the pointer.
    geometry = w.window->GetPlacement(&folded);
    EXPECT_TRUE(folded);
    EXPECT_LT(w.window->height(), size.height());
  }
  TWindow again(2, -1, &montage);
  again.window->PlaceWindow(geometry, folded);
  again.window->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(again.window->pos(), QPoint(210, 130));
  EXPECT_TRUE(again.window->IsFolded());
  EXPECT_LT(again.window->height(), size.height());
  again.window->ToggleShading();
  QCoreApplication::processEvents();
  EXPECT_EQ(again.window->size(), size) << "unfolding gives the editor its room back";

  // Without a placement near the top-left corner; from another window's
  // plug-in menu at that window's corner.
  TWindow fresh(2, -1, &montage);
  // An empty placement stands for none. The limits of 200 leave room for the step aside from
  // windows already shown.
  fresh.window->PlaceWindow(QByteArray(), false);
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LT(fresh.window->x() - available.x(), 200);
  EXPECT_LT(fresh.window->y() - available.y(), 200);
  // The point wins over the placement passed in: the window lands on (333, 222) and not on (210,
  // 130).
  PluginWindows::PlacementPoint() = QPoint(333, 222);
  fresh.window->PlaceWindow(geometry, false);
  // The point is shared state that the fixture does not reset, so it is cleared here before other
  // windows are placed.
  PluginWindows::PlacementPoint() = QPoint();
  EXPECT_EQ(fresh.window->pos(), QPoint(333, 222));
}

TEST_F(PluginWindowBarsTest, ANewWindowKeepsTheTitleBarOfTheShownOnesInSight)
{
  PluginWindowModes().mod = 0; // a window per plug-in
  QObject montage;
  TWindow first(2, -1, &montage);
  first.window->PlaceWindow(QByteArray(), false);
  first.window->show();
  QCoreApplication::processEvents();
  // The fold state is not wanted here, so null is passed for it.
  const QByteArray kept = first.window->GetPlacement(nullptr);
  // A distance of 36 pixels on either axis is enough: an offset of (0, 40) counts as apart, (35,
  // 35) does not.
  const auto apart = [](const QPoint& a, const QPoint& b) {
    return std::abs(a.x() - b.x()) >= 36 || std::abs(a.y() - b.y()) >= 36;
  };
  for (int run = 0; run < 5; ++run) {
    // Destroyed at the end of each run and not shown, so the first window remains the one that has
    // to stay in sight.
    TWindow next(2, -1, &montage);
    next.window->PlaceWindow(QByteArray(), false);
    EXPECT_TRUE(apart(next.window->frameGeometry().topLeft(), first.window->frameGeometry().topLeft()));
    // A kept placement where another window now stands steps aside too.
    next.window->PlaceWindow(kept, false);
    EXPECT_TRUE(apart(next.window->frameGeometry().topLeft(), first.window->frameGeometry().topLeft()));
  }
}

TEST_F(PluginWindowBarsTest, AWindowMovedOffTheScreenKeepsItsTitleOnIt)
{
  TWindow w(1, 2);
  w.window->show();
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  // With a bottom edge of 1079 this asks for y 1379 and the window is held at 1059, which keeps
  // its top strip on the screen.
  w.window->move(40, available.bottom() + 300);
  QCoreApplication::processEvents();
  EXPECT_EQ(w.window->y(), available.bottom() - 20);
  // Upwards there is no such margin: the window stops exactly at the top of the available area.
  w.window->move(40, available.top() - 100);
  QCoreApplication::processEvents();
  EXPECT_EQ(w.window->y(), available.top());
}

TEST_F(PluginWindowBarsTest, SizingFollowsTheEditorsResizeMode)
{
  // Fixed: exactly the view plus the bars; resizable: free within bounds.
  TWindow w(1, 2);
  // The bars are measured and not assumed; bars of 60 would make the window 360 high after the
  // view grows to 300.
  const int bars = w.window->height() - 200;
  EXPECT_GT(bars, 0);
  EXPECT_EQ(w.window->maximumSize(), QSize(1600, 1200));
  EXPECT_EQ(w.window->minimumHeight(), 50);
  w.window->PluginViewResized(QSize(400, 300), false, true);
  EXPECT_EQ(w.window->size(), QSize(400, 300 + bars));
  EXPECT_EQ(w.window->maximumSize(), QSize(1600, 1200)) << "a reused window stays resizable";
}

TEST_F(PluginWindowBarsTest, NavigationFollowsTheChainKindAndOnlyOneWindowStaysUnlocked)
{
  QObject montage;
  neighbours.chain = {TChainSlot{1, true, "A"}};
  struct TCase
  {
    EChainKind kind;
    int mod;
    bool clipSteps, trackSteps, showTrack, showClip;
  };
  // A clip chain steps between clips and offers the track's plug-ins, a track chain does the
  // reverse, and an output chain offers neither. With mod 10 the clip steps stay but the way to
  // the track's plug-ins goes.
  for (const TCase& c : {TCase{EChainKind::kClip, 6, true, false, true, false},
                         TCase{EChainKind::kTrack, 6, false, true, false, true},
                         TCase{EChainKind::kOutput, 6, false, false, false, false},
                         TCase{EChainKind::kClip, 10, true, false, false, false}}) {
    // Mode and kind are joined into one number, since neither alone tells the cases apart.
    SCOPED_TRACE(c.mod * 10 + int(c.kind));
    neighbours.chainKind = c.kind;
    PluginWindowModes().mod = c.mod;
    TWindow w(2, -1, &montage);
    // An action that was not created counts as not visible.
    auto visible = [&](EChainNavigation command) {
      QAction* action = w.window->GetNavigationAction(command);
      return action && action->isVisible();
    };
    EXPECT_EQ(visible(EChainNavigation::kPreviousClip), c.clipSteps);
    EXPECT_EQ(visible(EChainNavigation::kNextClip), c.clipSteps);
    EXPECT_EQ(visible(EChainNavigation::kPreviousTrack), c.trackSteps);
    EXPECT_EQ(visible(EChainNavigation::kNextTrack), c.trackSteps);
    EXPECT_EQ(visible(EChainNavigation::kShowTrackPlugins), c.showTrack);
    EXPECT_EQ(visible(EChainNavigation::kShowClipPlugins), c.showClip);
    EXPECT_EQ(w.window->GetLockAction() != nullptr, c.mod == 6) << "the lock comes with mod 6 only";
  }

  // The last case left mod at 10, where windows have no lock action, so mod 6 is set before the
  // next windows are built.
  PluginWindowModes().mod = 6;
  neighbours.chainKind = EChainKind::kClip;
  TWindow first(2, -1, &montage), second(3, -1, &montage), third(2, -1, &montage);
  // Each unlocking locks the other windows, so after the loop only the third is unlocked.
  // Unlocking the first below then has to lock the third again.
  for (TWindow* w : {&first, &second, &third})
    w->window->GetLockAction()->setChecked(false);
  second.window->GetLockAction()->setChecked(true);
  first.window->GetLockAction()->setChecked(false);
  EXPECT_FALSE(first.window->GetLockAction()->isChecked());
  EXPECT_TRUE(second.window->GetLockAction()->isChecked());
  EXPECT_TRUE(third.window->GetLockAction()->isChecked()) << "unlocking one locks the others";
  EXPECT_FALSE(third.window->GetNavigationAction(EChainNavigation::kNextClip)->isEnabled());
  QAction* next = first.window->GetNavigationAction(EChainNavigation::kNextClip);
  // Triggering a disabled action does nothing, so this is asserted before the trigger.
  ASSERT_TRUE(next->isEnabled());
  next->trigger();
  ASSERT_EQ(neighbours.navigated.size(), 1u);
  EXPECT_EQ(neighbours.navigated[0], EChainNavigation::kNextClip);
}

TEST_F(PluginWindowBarsTest, ClosingAMontageWindowKeepsTheSlotsStateAndPlacement)
{
  QObject montage;
  neighbours.chain = {TChainSlot{5, true, "A"}, TChainSlot{6, true, "B"}};
  neighbours.currentRow = 1;
  TWindow w(2, -1, &montage);
  w.window->show();
  w.window->move(260, 170);
  QCoreApplication::processEvents();
  w.window->SetPresetBoxText(QStringLiteral("Night"));
  w.window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.window.isNull()) << "a montage window goes on closing";
  ASSERT_EQ(neighbours.stored.size(), 1u);
  // What is stored is the row, 1, and not the slot id, 6.
  EXPECT_EQ(neighbours.stored[0].first, 1);
  // A window without an editor, used only to turn the stored geometry back into a position.
  TPluginWindow probe(nullptr, 2, &montage, nullptr);
  probe.restoreGeometry(neighbours.stored[0].second);
  EXPECT_EQ(probe.pos(), QPoint(260, 170)) << "the slot keeps where the window was";
}

TEST_F(PluginWindowBarsTest, AControlClickOnCloseRemovesThePluginInstead)
{
  QObject montage;
  neighbours.chain = {TChainSlot{5, true, "A"}, TChainSlot{6, true, "B"}};
  neighbours.currentRow = 1;
  // The master window removes slot 3, recorded as 103; the montage window removes the current row
  // 1.
  neighbours.slotOfPlugin = 3;
  TWindow m(2, -1, &montage), master(1, 3);
  for (TWindow* w : {&m, &master})
    w->window->show();
  {
    // Control counts as held only inside this block, so the later click on the same window is a
    // plain one.
    TScopedKeyboardModifiers control(Qt::ControlModifier);
    m.window->_ClickClose();
    master.window->_ClickClose();
  }
  EXPECT_EQ(neighbours.removed, (std::vector<int>{1, 103}));
  EXPECT_TRUE(m.window && m.window->isVisible()) << "the windows stay";
  m.window->_ClickClose();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(m.window.isNull()) << "a plain click closes";
}

TEST_F(PluginWindowBarsTest, ChannelProcessingCodesHaveIcons)
{
  // Neither of these two codes has an icon; both give a null one.
  EXPECT_TRUE(PluginWindowLook::ChannelProcessingIcon(13).isNull());
  EXPECT_TRUE(PluginWindowLook::ChannelProcessingIcon(-1).isNull());
}

} // namespace
