/*
 * Checks how docked groups, tool windows and whole main windows are arranged, captured as bytes
 * and restored. Most tests use a fixture that installs a panel factory in a window manager:
 * restoring a layout asks for panels by name, and tool windows already registered are used again.
 * A layout is usually captured from one dock space or site and restored into another, then
 * compared by groups, keys, tabs or the bytes of a second capture. Layouts that cannot be read
 * must be refused as a whole, leaving the target as it was. Later tests cover tab selection, busy
 * marks and styled titles.
 */
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/StyledTitles.h"
#include "framework/appkit/TWindowLayoutConfig.h"
#include "framework/appkit/WorkspaceOptions.h"
#include "gui/appkit/StyledDockTitles.h"
#include "gui/appkit/TAbstractEditArea.h"
#include "gui/appkit/TAbstractTabPanel.h"
#include "gui/appkit/TAppMainWindow.h"
#include "gui/appkit/TBusySpinner.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TDockSpace.h"
#include "gui/appkit/TFileTabGroup.h"
#include "gui/appkit/TWindowManager.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDockWidget>
#include <QMainWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabBar>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// Makes tool windows "A", "B", "C" and knows the file tabs it was given.
class TPanelFactory : public ITabPanelFactory
{
public:
  // File contents are only looked up among the known files, and a missing one gives null with
  // notFound set. Tool windows are made for the names A, B and C; any other name gives null
  // without notFound.
  TAbstractTabPanel* CreateTabPanel(const TContent& content, bool* notFound) override
  {
    // The flag is optional. It is cleared first, so that only a missing file leaves it set.
    if (notFound)
      *notFound = false;
    if (content.IsFile()) {
      for (TAbstractTabPanel* file : files)
        if (file->PanelName() == content.name)
          return file;
      if (notFound)
        *notFound = true;
      return nullptr;
    }
    if (content.name != "A" && content.name != "B" && content.name != "C")
      return nullptr;
    // Counts the panels really made, so a test can tell a reused tool window from a new one.
    ++created;
    return g_windowManager->RegisterTabPanel(new TToolPanel(content));
  }
  QList<TAbstractTabPanel*> files;
  int created = 0;
};

class WindowLayout : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Fixture and window manager share the factory, so a test can change the list of known files
    // after it was installed.
    factory = std::make_shared<TPanelFactory>();
    wm.Factories().tabPanel = factory;
    for (const char* name : {"A", "B", "C"})
      g_tabPanelRegistry[name] = TContent("Common", name);
  }
  // The registry is global and would carry its entries into the next test; the window manager and
  // the factory are new for each.
  void TearDown() override { g_tabPanelRegistry.clear(); }

  // Makes a file panel whose name is a new UUID in text form, so that it can be turned back into
  // the key of its tab. The factory only notes the pointer and does not own the panel.
  TAbstractTabPanel* FileTab(QWidget* owner)
  {
    auto* panel = new TAbstractTabPanel(TContent("File", QUuid::createUuid().toByteArray()), owner);
    factory->files << panel;
    return panel;
  }

  TWindowManager wm;
  std::shared_ptr<TPanelFactory> factory;
};

// The panel names of a group in the order of its tabs.
QStringList Names(TTabGroup* group)
{
  QStringList names;
  for (int i = 0; i < group->count(); ++i)
    names << QString::fromUtf8(group->widget(i)->PanelName());
  return names;
}

TEST_F(WindowLayout, DockSpaceLayoutRestoresToTheSameBytes)
{
  QWidget owner;
  TDockSpace space(&owner);
  // The two splits give g1 beside a column of g2 over g3, and TabGroups() lists them in that
  // order.
  TTabGroup* left = space.AddTabGroup("g1", "x");
  TTabGroup* right = space.Split(left, Qt::Horizontal, "g2");
  TTabGroup* below = space.Split(right, Qt::Vertical, "g3");
  TAbstractTabPanel* file = FileTab(&owner);
  space.Dock(wm.ToolPanel("A"), left);
  space.Dock(wm.ToolPanel("B"), left);
  space.Dock(file, right);
  space.Dock(wm.ToolPanel("C"), below);
  // Index 1 is not the first tab, so a restore that forgot the current tab would be noticed.
  left->setCurrentIndex(1);
  const QByteArray bytes = space.CaptureLayout();

  QWidget owner2;
  // The tool windows are registered with the window manager, so the copy takes over the same panel
  // objects instead of having new ones made.
  TDockSpace copy(&owner2);
  ASSERT_TRUE(copy.RestoreLayout(bytes));
  const QList<TTabGroup*> groups = copy.TabGroups();
  ASSERT_EQ(groups.size(), 3);
  EXPECT_EQ(groups[0]->Key(), "g1");
  EXPECT_EQ(groups[0]->SecondKey(), "x");
  EXPECT_EQ(Names(groups[0]), QStringList({"A", "B"}));
  EXPECT_EQ(groups[0]->currentIndex(), 1);
  EXPECT_EQ(groups[1]->TabIndexFromUuid(QUuid(file->PanelName())), 0);
  EXPECT_EQ(Names(groups[2]), QStringList({"C"}));
  // A second capture compares everything a layout stores, including what the checks above do not
  // look at.
  EXPECT_EQ(copy.CaptureLayout(), bytes);
  EXPECT_EQ(factory->created, 3) << "registered tool windows are reused, not made again";
}

TEST_F(WindowLayout, FileTabsThatAreGoneAreDroppedFromARestoredLayout)
{
  QWidget owner;
  TDockSpace space(&owner);
  TTabGroup* group = space.AddTabGroup("g1");
  space.Dock(FileTab(&owner), group);
  space.Dock(wm.ToolPanel("A"), group);
  const QByteArray bytes = space.CaptureLayout();
  // The panel still exists, but the factory no longer knows its name, so the restore is told that
  // the file was not found and goes on with the rest.
  factory->files.clear();

  TDockSpace copy(&owner);
  ASSERT_TRUE(copy.RestoreLayout(bytes));
  ASSERT_EQ(copy.TabGroups().size(), 1);
  EXPECT_EQ(Names(copy.TabGroups()[0]), QStringList({"A"}));
}

// Writes layout bytes by hand, with a header of choice, so that a case can be wrong in exactly one
// place.
QByteArray Stream(const std::function<void(TTaggedOutputStream&)>& fill, const char* header = "DockSpace")
{
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, header);
  fill(stream);
  return stream.GetAsByteArray();
}

TEST_F(WindowLayout, DamagedLayoutsLeaveTheDockSpaceAsItWas)
{
  QWidget owner;
  TDockSpace space(&owner);
  TTabGroup* group = space.AddTabGroup("keep");
  space.Split(group, Qt::Vertical, "too");
  space.Dock(wm.ToolPanel("A"), group);
  const QByteArray before = space.CaptureLayout();
  // Describes a node that claims to be a splitter with the given number of children, though no
  // child is ever written. The inner function copies both numbers, because it runs after the outer
  // one has returned.
  const auto splitter = [](int orientation, int count) {
    return [=](TTaggedOutputStream& s) {
      TTaggedSectionScope root(s, "nod");
      s.SetValue(true, "spl");
      s.SetValue(orientation, "ori");
      s.SetValue(count, "cnt");
    };
  };
  // Each entry fails at a different point: no data, no layout at all, a cut-off one, another kind
  // of header, an impossible orientation, child counts that do not fit what follows, and a tab
  // list lacking its second half.
  const struct
  {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"garbage", QByteArray("\x01\x02garbage", 9)},
      {"truncated", before.left(before.size() / 2)},
      {"foreign header", Stream([](TTaggedOutputStream&) {}, "DockSite")},
      {"bad orientation", Stream(splitter(7, 1))},
      {"splitter without children", Stream(splitter(Qt::Horizontal, 0))},
      {"missing child", Stream(splitter(Qt::Horizontal, 2))},
      {"too many children", Stream(splitter(Qt::Horizontal, 100000))},
      {"tab list without file flags", Stream([](TTaggedOutputStream& s) {
         TTaggedSectionScope root(s, "nod");
         s.SetValue(QStringList({"A"}), "tab");
       })},
  };
  // All cases run on the same space, so damage done by one would also show in those after it.
  for (const auto& c : cases) {
    EXPECT_FALSE(space.RestoreLayout(c.bytes)) << c.what;
    // Equal bytes show that nothing was built or taken away before the error was found: both
    // groups, the split and panel A are still there.
    EXPECT_EQ(space.CaptureLayout(), before) << c.what;
  }
}

TEST_F(WindowLayout, DockingIntoAnEmptySpaceBuildsItsFirstGroup)
{
  QWidget owner;
  TDockSpace space(&owner);
  QSignalSpy counts(&space, &TDockSpace::SignalNewNumberOfTabGroups);
  ASSERT_TRUE(space.TabGroups().isEmpty());
  // No target group is given and none exists, so docking has to make one, make it current and
  // report the new number once.
  TTabGroup* group = space.Dock(wm.ToolPanel("A"));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(space.CurrentTabGroup(), group);
  EXPECT_EQ(space.FindTabPanel("A"), wm.RegisteredTabPanel("A"));
  EXPECT_EQ(counts.size(), 1);
}

// A group docks at its position beside a named group, or beside the whole
// area: left of a group comes before it in its row, below it makes a column.
TEST_F(WindowLayout, AGroupDocksBesideANamedGroupOrTheWholeArea)
{
  QWidget owner;
  TDockSpace space(&owner);
  // Step by step the row grows from a to a b, then a c b, then a (c over d) b, and at last e a (c
  // over d) b. A column is listed where it stands in the row, hence e, a, c, d, b.
  TTabGroup* a = space.DockTabGroup({nullptr, TDockSpace::kFill}, "a");
  TTabGroup* b = space.DockTabGroup({a, TDockSpace::kRight}, "b");
  TTabGroup* c = space.DockTabGroup({b, TDockSpace::kLeft}, "c");
  TTabGroup* d = space.DockTabGroup({c, TDockSpace::kBelow}, "d");
  TTabGroup* e = space.DockTabGroup({nullptr, TDockSpace::kLeft}, "e");
  ASSERT_TRUE(a && b && c && d && e);
  QStringList order;
  for (TTabGroup* group : space.TabGroups())
    order << QString::fromLatin1(group->Key());
  EXPECT_EQ(order, QStringList({"e", "a", "c", "d", "b"}));
  // Docking d below c puts both into a vertical splitter of their own, with c at index 0 and d at
  // 1.
  auto* column = qobject_cast<QSplitter*>(c->parentWidget());
  ASSERT_TRUE(column);
  EXPECT_EQ(column->orientation(), Qt::Vertical);
  EXPECT_EQ(column->indexOf(d), 1);
  QWidget other;
  TDockSpace elsewhere(&other);
  TTabGroup* foreign = elsewhere.AddTabGroup("x");
  EXPECT_EQ(space.DockTabGroup({foreign, TDockSpace::kRight}, "f"), nullptr) << "a group of another area";
}

TEST_F(WindowLayout, RemovingGroupsCollapsesSplittersAndKeepsPanels)
{
  QWidget owner;
  TDockSpace space(&owner);
  // After the splits a stands beside a column of b over c.
  TTabGroup* a = space.AddTabGroup("a");
  TTabGroup* b = space.Split(a, Qt::Horizontal, "b");
  TTabGroup* c = space.Split(b, Qt::Vertical, "c");
  space.Dock(wm.ToolPanel("B"), c);
  // The stamp marks the group as the one used last, which makes it current until it is removed.
  space.StampActiveTabGroup(c);
  EXPECT_EQ(space.CurrentTabGroup(), c);
  QSignalSpy counts(&space, &TDockSpace::SignalNewNumberOfTabGroups);
  space.RemoveTabGroup(c);
  EXPECT_EQ(space.CurrentTabGroup(), a) << "a removed stamped group is forgotten";
  EXPECT_NE(wm.RegisteredTabPanel("B"), nullptr) << "the panel outlives its group";
  // Without a parent the panel is deleted neither with its group nor with the space.
  EXPECT_EQ(wm.RegisteredTabPanel("B")->parentWidget(), nullptr);
  // Removing c left b alone in its column, and removing b leaves a alone in the row. A splitter
  // with one child has no use, so none may remain.
  space.RemoveTabGroup(b);
  EXPECT_EQ(space.TabGroups(), QList<TTabGroup*>({a}));
  EXPECT_EQ(space.findChildren<QSplitter*>().size(), 0);
  EXPECT_EQ(counts.size(), 2);
  // The signal carries the new number of groups, here 2 after the first removal and 1 after the
  // second.
  EXPECT_EQ(counts.last().at(0).toInt(), 1);
}

TEST_F(WindowLayout, MaximizingShowsOneGroupAloneAndBack)
{
  QWidget owner;
  TDockSpace space(&owner);
  TTabGroup* a = space.AddTabGroup("a");
  TTabGroup* b = space.Split(a, Qt::Horizontal, "b");
  TTabGroup* c = space.Split(b, Qt::Vertical, "c");
  // isVisible() needs every ancestor to be shown, so without this the groups would all count as
  // hidden.
  owner.show();
  // Group c lies two splitters deep: b beside it in the column and a in the outer row must both go
  // out of view.
  wm.ToggleMaximizedState(c);
  EXPECT_TRUE(wm.IsAreaMaximized(c));
  EXPECT_FALSE(a->isVisible());
  EXPECT_FALSE(b->isVisible());
  EXPECT_TRUE(c->isVisible());
  wm.ToggleMaximizedState(c);
  EXPECT_FALSE(wm.IsAreaMaximized(c));
  EXPECT_TRUE(a->isVisible() && b->isVisible() && c->isVisible());
}

TEST_F(WindowLayout, FileTabGroupsComeFromTheInstalledFactory)
{
  struct TFileGroups : ITabGroupFactory
  {
    TTabGroup* CreateTabGroup(TDockSpace* space, const QByteArray& k1, const QByteArray& k2) override
    {
      return new TFileTabGroup(space, k1, k2);
    }
  };
  // Installed before the space has a group, as the factory is asked each time a group is made.
  wm.Factories().tabGroup = std::make_shared<TFileGroups>();
  QWidget owner;
  TDockSpace space(&owner);
  auto* group = qobject_cast<TFileTabGroup*>(space.AddTabGroup("f"));
  ASSERT_NE(group, nullptr);
  TAbstractTabPanel* file = FileTab(&owner);
  space.Dock(file, group);
  // The first tab becomes the current one, and with nothing checked the current tab alone is the
  // selection.
  EXPECT_EQ(group->CurrentTabKey(), QUuid(file->PanelName()));
  EXPECT_EQ(group->CurrentTabSelection(), QSet<QUuid>({QUuid(file->PanelName())}));
  QObject::connect(&space, &TDockSpace::SignalNewNumberOfTabGroups, group,
                   &TFileTabGroup::_NewNumberOfTabGroups);
  // The group learns of the split only through the connection made above.
  space.Split(group, Qt::Vertical);
  EXPECT_EQ(group->NumberOfTabGroups(), 2);
}

// A site restored out of view keeps its tab groups quiet while their tabs
// come (a current tab would activate its file), and they speak again
// afterwards; without its file content it brings back the same groups, new
// ids and no file tabs.
TEST_F(WindowLayout, ARestoredSiteCanKeepItsTabsQuietAndLeaveItsFilesOut)
{
  struct TCountingGroups : ITabGroupFactory
  {
    TTabGroup* CreateTabGroup(TDockSpace* space, const QByteArray& k1, const QByteArray& k2) override
    {
      auto* group = new TTabGroup(space, k1, k2);
      // Connected as soon as the group exists, before it gets any tab, so changes during a restore
      // are counted. The function writes into the factory, which must therefore outlive its
      // groups.
      QObject::connect(group, &TTabGroup::currentChanged, group, [this] { ++changes; });
      return group;
    }
    int changes = 0;
  };
  auto groups = std::make_shared<TCountingGroups>();
  wm.Factories().tabGroup = groups;
  QWidget owner;
  QByteArray bytes;
  {
    // Built only to get its bytes; the file panels stay known to the factory, so the restores
    // below can find them.
    TDockSite site(&owner);
    TTabGroup* left = site.DockSpace()->AddTabGroup("g1");
    TTabGroup* right = site.DockSpace()->Split(left, Qt::Horizontal, "g2");
    site.DockSpace()->Dock(FileTab(&owner), left);
    site.DockSpace()->Dock(FileTab(&owner), right);
    bytes = site.CaptureLayout();
  }

  TDockSite quiet(&owner);
  // Building the first site already counted changes, so the counter starts again.
  groups->changes = 0;
  ASSERT_TRUE(quiet.RestoreLayout(bytes, BRestoreFileContent(true), BBlockTabSignals(true)));
  ASSERT_EQ(quiet.DockSpace()->TabGroups().size(), 2);
  EXPECT_EQ(quiet.DockSpace()->TabGroups()[0]->count(), 1);
  EXPECT_EQ(groups->changes, 0) << "a tab group spoke while it was restored";
  quiet.DockSpace()->Dock(FileTab(&owner), quiet.DockSpace()->TabGroups()[0]);
  // The group has two tabs now, and switching to the second must count exactly once, which shows
  // that the signals were released after the restore.
  quiet.DockSpace()->TabGroups()[0]->setCurrentIndex(1);
  EXPECT_EQ(groups->changes, 1) << "the restored group stays quiet";

  // The same bytes without blocking must move the counter. This shows that the zero above came
  // from the option and not from a layout without tabs.
  TDockSite loud(&owner);
  groups->changes = 0;
  ASSERT_TRUE(loud.RestoreLayout(bytes));
  EXPECT_GT(groups->changes, 0);

  TDockSite empty(&owner);
  ASSERT_TRUE(empty.RestoreLayout(bytes, BRestoreFileContent(false)));
  ASSERT_EQ(empty.DockSpace()->TabGroups().size(), 2);
  for (TTabGroup* group : empty.DockSpace()->TabGroups()) {
    EXPECT_EQ(group->count(), 0);
    EXPECT_NE(group->Key(), "g1");
  }
  // Ten bytes are only the beginning of the layout, so it must be refused before the two groups
  // are touched.
  EXPECT_FALSE(empty.RestoreLayout(bytes.left(10), BRestoreFileContent(false)));
  EXPECT_EQ(empty.DockSpace()->TabGroups().size(), 2) << "a damaged layout changed the site";
}

TEST_F(WindowLayout, CtrlClickChecksTabsAndTheCheckedTabsAreTheSelection)
{
  QWidget owner;
  owner.resize(600, 400);
  TDockSpace space(&owner);
  // Used directly instead of through the space, so the test needs no group factory. It is
  // destroyed before the space it was given.
  TFileTabGroup group(&space, "g", "");
  group.resize(600, 300);
  QList<TAbstractTabPanel*> files;
  for (int i = 0; i < 3; ++i) {
    files << FileTab(&owner);
    group.AddPanel(files.last());
  }
  // Shown so that the tab bar is laid out before the clicks aim at its tab rectangles.
  owner.show();
  const auto key = [&](int i) { return QUuid(files[i]->PanelName()); };
  group.setCurrentIndex(0);
  QSignalSpy changes(&group, &TFileTabGroup::SignalCheckedFileItemsChanged);
  // Nothing is checked and tab 0 is current, so this click on tab 2 gives 0 and 2. The next click,
  // on tab 0, takes it out again and leaves 2, and each click counts as one change.
  QTest::mouseClick(group.TabBar(), Qt::LeftButton, Qt::ControlModifier, group.TabBar()->tabRect(2).center());
  EXPECT_EQ(group.currentIndex(), 0) << "a checking click selects no tab";
  EXPECT_EQ(group.CurrentTabSelection(), QSet<QUuid>({key(0), key(2)}))
      << "the current tab joins the first check";
  QTest::mouseClick(group.TabBar(), Qt::LeftButton, Qt::ControlModifier, group.TabBar()->tabRect(0).center());
  EXPECT_EQ(group.CurrentTabSelection(), QSet<QUuid>({key(2)}));
  EXPECT_EQ(changes.count(), 2);
  EXPECT_NE(group.TabBar()->tabTextColor(2), group.TabBar()->tabTextColor(1)) << "checked tabs look checked";

  group.RemovePanel(files[2]);
  EXPECT_TRUE(group.CheckedFileItems().isEmpty()) << "a removed tab leaves the check";
  EXPECT_EQ(group.CurrentTabSelection(), QSet<QUuid>({key(0)})) << "nothing checked: the current tab";
  group.SetFileItemChecked(key(1), true);
  // A key that belongs to no tab of the group must be ignored.
  group.SetFileItemChecked(QUuid::createUuid(), true);
  EXPECT_EQ(group.CheckedFileItems(), QSet<QUuid>({key(1)})) << "only tabs of the group can be checked";
  group.ResetCheckedFileItems();
  EXPECT_TRUE(group.CheckedFileItems().isEmpty());
  // RemovePanel() gives the panel back without deleting it, so this is left to the test.
  delete files[2];
}

TEST_F(WindowLayout, ClosingTheActiveFileTabActivatesTheTabTheUserChose)
{
  // Of the tabs 0 to 3, tab 3 was active before tab 1, and tab 1 is closed. The later tabs then
  // move down by one: the previous tab is now at 2, the left one is still at 0, and the right one,
  // once at 2, is at 1.
  const struct
  {
    int behaviour;
    int expected; // the index that becomes current
  } cases[] = {{kActivatePreviousTab, 2}, {kActivateLeftTab, 0}, {kActivateRightTab, 1}};
  for (const auto& c : cases) {
    QWidget owner;
    TDockSpace space(&owner);
    TFileTabGroup group(&space, "g", "");
    QList<TAbstractTabPanel*> files;
    for (int i = 0; i < 4; ++i) {
      files << FileTab(&owner);
      group.AddPanel(files.last());
    }
    // A global option, so it must be set before the tab is removed.
    g_behaviorAfterClosingTab = c.behaviour;
    group.setCurrentIndex(3); // the previously active one
    group.setCurrentIndex(1);
    group.RemovePanel(files[1]);
    EXPECT_EQ(group.currentIndex(), c.expected) << c.behaviour;
    delete files[1];
  }
  // Puts the option back to the right-hand tab, so that later tests do not inherit the last case.
  g_behaviorAfterClosingTab = kActivateRightTab;
}

TEST(EditAreaBase, LateWidgetsAreShownTogetherAndOnce)
{
  struct TArea : TAbstractEditArea
  {
    TAbstractTabPanel* FindTabPanel(const QByteArray&) const override { return nullptr; }
  } area;
  area.show();
  auto* first = new QWidget(&area);
  auto* gone = new QWidget(&area);
  first->hide();
  gone->hide();
  area.ShowLate(first);
  area.ShowLate(gone);
  // Deleted while it waits in the queue, which must drop it instead of showing a widget that is
  // gone.
  delete gone;
  // isHidden() tells the widget's own state, whatever its parent does, so it is still hidden here
  // although the area is shown.
  EXPECT_TRUE(first->isHidden());
  area.ShowLateWidgets();
  EXPECT_FALSE(first->isHidden());
  // Hidden again by hand: a queue that kept its entries would show it a second time.
  first->hide();
  area.ShowLateWidgets();
  EXPECT_TRUE(first->isHidden()) << "the queue empties when shown";
}

TEST_F(WindowLayout, DockSiteRestoresOpenClosedAndFloatingToolWindows)
{
  QByteArray bytes;
  {
    TDockSite site;
    site.resize(800, 600);
    site.show();
    wm.SetMainDockSite(&site);
    wm.RevealToolPanel("A", 1);
    wm.RevealToolPanel("B", 0);
    wm.RevealToolPanel("C", 0);
    // The three panels end up in different states, A docked, B floating and C closed, and the
    // layout must keep them apart.
    site.DockWidgetOf("B")->setFloating(true);
    wm.ClosePanel("C");
    int placement = 0;
    // The codes checked here are 3 for a panel in view, docked or floating, 1 for a registered
    // panel that is closed, and 0 for an unknown name. The placement is looked at only for panels
    // in view.
    EXPECT_EQ(wm.GetTabPanelVisibilityStatus("A", &placement), 3);
    EXPECT_EQ(placement, TDockSite::kDocked);
    EXPECT_EQ(wm.GetTabPanelVisibilityStatus("B", &placement), 3);
    EXPECT_EQ(placement, TDockSite::kFloating);
    EXPECT_EQ(wm.GetTabPanelVisibilityStatus("C", &placement), 1);
    EXPECT_EQ(wm.GetTabPanelVisibilityStatus("X", &placement), 0);
    bytes = site.CaptureLayout();
  }
  EXPECT_EQ(wm.RegisteredTabPanel("A")->parentWidget(), nullptr) << "tool windows outlive the site";

  TDockSite site;
  site.resize(800, 600);
  site.show();
  wm.SetMainDockSite(&site);
  ASSERT_TRUE(site.RestoreLayout(bytes));
  // The closed panel C is part of the restored site as well, so it can be opened again in its
  // place.
  EXPECT_EQ(site.PanelNames(), QList<QByteArray>({"A", "B", "C"}));
  int placement = 0;
  EXPECT_EQ(wm.GetTabPanelVisibilityStatus("A", &placement), 3);
  EXPECT_EQ(wm.GetTabPanelVisibilityStatus("B", &placement), 3);
  EXPECT_EQ(placement, TDockSite::kFloating);
  EXPECT_EQ(wm.GetTabPanelVisibilityStatus("C", &placement), 1);
  // A cut-off layout is refused, and the three panels restored before stay.
  EXPECT_FALSE(site.RestoreLayout(bytes.left(10)));
  EXPECT_EQ(site.PanelNames().size(), 3);
}

// A tool window with a state of its own.
class TStatefulPanel : public TToolPanel
{
public:
  using TToolPanel::TToolPanel;
  // The layout treats the state as plain bytes: what is returned here is handed back unchanged to
  // RestoreState().
  QByteArray CaptureState() const override { return state; }
  void RestoreState(const QByteArray& bytes) override { state = bytes; }
  QByteArray state;
};

TEST_F(WindowLayout, LayoutsKeepDockSizesAndThePanelsOwnState)
{
  auto* stateful = new TStatefulPanel(TContent("Common", "S"));
  wm.RegisterTabPanel(stateful);
  QByteArray bytes;
  {
    TDockSite site;
    site.resize(900, 600);
    site.show();
    wm.SetMainDockSite(&site);
    wm.RevealToolPanel("S", 0);
    wm.RevealToolPanel("A", 0);
    site.DockWidgetOf("A")->setFloating(true);
    // An unusual size, so that a default cannot pass for the restored one.
    site.DockWidgetOf("A")->resize(333, 222);
    site.resizeDocks({site.DockWidgetOf("S")}, {310}, Qt::Horizontal);
    // Lets the pending resizing happen first; otherwise the capture could store the widths from
    // before.
    QApplication::processEvents();
    stateful->state = "columns 1 2";
    bytes = site.CaptureLayout();
  }
  // Cleared, so the text can only come back out of the layout.
  stateful->state.clear();
  TDockSite site;
  site.resize(900, 600);
  site.show();
  wm.SetMainDockSite(&site);
  ASSERT_TRUE(site.RestoreLayout(bytes));
  QApplication::processEvents();
  EXPECT_EQ(stateful->state, "columns 1 2");
  // The main window shares out the room among its docks, so the width may miss the request by a
  // few pixels.
  EXPECT_NEAR(site.DockWidgetOf("S")->width(), 310, 8);
  EXPECT_EQ(site.DockWidgetOf("A")->size(), QSize(333, 222)) << "a floating window keeps its size";
  // Made from a list of panels and their sides, so it holds neither sizes nor states.
  EXPECT_TRUE(site.RestoreLayout(TDockSite::LayoutOfPanels({{"S", Qt::LeftDockWidgetArea, false}})))
      << "a layout without sizes or states still restores";
  EXPECT_EQ(stateful->state, "columns 1 2") << "no stored state leaves the panel's own";
}

// A tool window whose contents turn, counting the dock site's requests.
class TTurningPanel : public TStatefulPanel
{
public:
  using TStatefulPanel::TStatefulPanel;
  // Only counts; the panel has no contents to turn.
  void AutoOrientation() override { ++autoOrientations; }
  int autoOrientations = 0;
};

// Moved to another side or floated by the user, a panel is asked to take the
// orientation of its new shape; a restored layout keeps the one it stored.
TEST_F(WindowLayout, APanelMovedToAnotherPlaceTakesTheOrientationOfItsShape)
{
  auto* turning = new TTurningPanel(TContent("Common", "T"));
  wm.RegisterTabPanel(turning);
  TDockSite site;
  site.resize(900, 600);
  site.show();
  wm.SetMainDockSite(&site);
  wm.RevealToolPanel("T", 0);
  QApplication::processEvents();
  EXPECT_EQ(turning->autoOrientations, 0) << "its first place is not a move";
  // Waits up to three seconds for the expected number of requests and then a little longer, and
  // returns the number really reached. A request that never comes and one too many therefore both
  // fail the comparison.
  auto waitForRequest = [&](int count) {
    QDeadlineTimer deadline(3000);
    while (turning->autoOrientations < count && !deadline.hasExpired())
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    QTest::qWait(400); // and no second one for the same move
    return turning->autoOrientations;
  };
  // The dock already belongs to the site, so adding it again moves it to the left side.
  site.addDockWidget(Qt::LeftDockWidgetArea, site.DockWidgetOf("T"));
  EXPECT_EQ(waitForRequest(1), 1);
  site.DockWidgetOf("T")->setFloating(true);
  EXPECT_EQ(waitForRequest(2), 2);
  const QByteArray bytes = site.CaptureLayout();
  // The two restores take the panel to the bottom and then back to floating, both changes of place
  // that would count if the user made them.
  ASSERT_TRUE(site.RestoreLayout(TDockSite::LayoutOfPanels({{"T", Qt::BottomDockWidgetArea, false}})));
  ASSERT_TRUE(site.RestoreLayout(bytes));
  // Gives a delayed request time to arrive, as the counter would otherwise be read too early.
  QTest::qWait(500);
  EXPECT_EQ(turning->autoOrientations, 2) << "restoring is no move of the user's";
}

TEST_F(WindowLayout, APanelMadeLaterStartsAsTheFocusedKindWantsItAndIsHeardOf)
{
  QList<TAbstractTabPanel*> registered;
  QObject::connect(&wm, &TWindowManager::SignalTabPanelRegistered,
                   [&registered](TAbstractTabPanel* panel) { registered << panel; });
  auto* early = wm.RegisterTabPanel(new TToolPanel(TContent("Wave", "Early")));
  EXPECT_TRUE(early->isEnabled()) << "no kind focused yet";
  // Reaches panels already registered at once, so the Wave panel is disabled; those registered
  // later must start in the matching state, with Common enabled for any kind.
  wm.ConfigureMainWindowsForDocumentType("AudioMontage");
  EXPECT_FALSE(early->isEnabled());
  auto* waveOnly = wm.RegisterTabPanel(new TToolPanel(TContent("Wave", "WaveOnly")));
  auto* common = wm.RegisterTabPanel(new TToolPanel(TContent("Common", "Everywhere")));
  auto* montage = wm.RegisterTabPanel(new TToolPanel(TContent("AudioMontage", "MontageOnly")));
  EXPECT_FALSE(waveOnly->isEnabled());
  EXPECT_TRUE(common->isEnabled());
  EXPECT_TRUE(montage->isEnabled());
  // Registered again, or under a name taken, nothing new is heard of.
  EXPECT_EQ(wm.RegisterTabPanel(waveOnly), waveOnly);
  // The name is taken, so the earlier panel comes back instead of the new one. Callers have to go
  // on with the returned panel.
  EXPECT_EQ(wm.RegisterTabPanel(new TToolPanel(TContent("Wave", "WaveOnly"))), waveOnly);
  EXPECT_EQ(registered, QList<TAbstractTabPanel*>({early, waveOnly, common, montage}));
  for (TAbstractTabPanel* panel : {early, waveOnly, common, montage})
    delete panel;
}

TEST_F(WindowLayout, ControlWindowsToggleTakeTheirCategoriesAndNames)
{
  TDockSite site;
  // The flag decides whether control windows take the category over: of the two, only Common,
  // given with true, reaches the window.
  site.AddCompatibleDockableCategory("Common", true);
  site.AddCompatibleDockableCategory("Center", false);
  wm.SetMainDockSite(&site);
  // The first toggle makes the window and shows it; the next one only hides it.
  wm.ToggleControlWindow(0);
  TDockSite* window = wm.ControlWindow(0);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->CompatibleCategories(), QList<QByteArray>({"Common"}));
  EXPECT_EQ(window->windowTitle(), "Control Window 1");
  wm.ToggleControlWindow(0);
  EXPECT_FALSE(window->isVisible());
  // Both lie outside the indices 0 to 3 and must be ignored without making a window.
  wm.ToggleControlWindow(4);
  wm.ToggleControlWindow(-1);
  EXPECT_EQ(wm.ControlWindow(1), nullptr);
  EXPECT_EQ(wm.ControlWindow(4), nullptr);

  QSignalSpy renamed(&wm, &TWindowManager::SignalUpdatedControlWindowNames);
  // Blanks around a name are cut off, and a window already open takes its new title at once. One
  // signal covers the whole list.
  wm.SetControlWindowNames({" Mixing ", "", "Meters", "Video"});
  EXPECT_EQ(renamed.count(), 1);
  EXPECT_EQ(wm.ControlWindowName(0), "Mixing");
  EXPECT_EQ(wm.ControlWindowName(1), "Control Window 2") << "an empty name keeps the default";
  EXPECT_EQ(window->windowTitle(), "Mixing");
  EXPECT_EQ(wm.ControlWindowName(7), QString());
  // Empty names bring the defaults back.
  wm.SetControlWindowNames({"", "", "", ""});
}

TEST(WindowLayoutConfig, RoundTripsItsBlocks)
{
  TWindowLayoutConfig config;
  config.m_geometry = "geo";
  // The block begins with a zero byte, so its length is given; a block handled as a C string would
  // come back empty.
  config.m_site = QByteArray("\0site", 5);
  config.m_center = "center";
  TWindowLayoutConfig copy;
  ASSERT_TRUE(copy.FromBytes(config.ToBytes()));
  EXPECT_EQ(copy.Compare(config), 0);
  EXPECT_FALSE(copy.FromBytes("broken"));
  EXPECT_EQ(copy.Compare(config), 0) << "a broken preset leaves the config as it was";
}

// Records the start-up steps the platform runs.
class TRecordingWindow : public TAppMainWindow
{
public:
  // The log is kept by reference and must outlive the window.
  explicit TRecordingWindow(QStringList& log)
      : TAppMainWindow(nullptr, "Test", "TestRegistry", 0, "MenuBarMain", {}), m_log(log)
  {
  }
  void InitApplicationWindow() override { m_log << "init"; }
  void DoBeforeRestoreLayout() override
  {
    m_log << "before";
    // Makes panel A before the layout is restored, so that it is registered when the layout asks
    // for it.
    g_windowManager->ToolPanel("A");
  }
  void _RestoredGeneralWindowLayout() override { m_log << "restored"; }
  void DoAfterRestoreLayout() override { m_log << "after"; }

private:
  QStringList& m_log;
};

TEST_F(WindowLayout, MainWindowStartsUpInOrderAndARestartedWindowRestoresItsLayout)
{
  QStringList log;
  {
    TWindowLayoutConfig stale;
    stale.SaveAsLastUsed(); // an earlier run's empty layout
    TRecordingWindow window(log);
    window.RunStartUp();
    // A second start-up must add nothing to the log.
    window.RunStartUp();
    EXPECT_EQ(log, QStringList({"init", "before", "restored", "after"}));
    window.show();
    wm.RevealToolPanel("A", 1);
    // Floating is not where the panel was first shown, so finding it there later shows that the
    // layout was restored.
    window.DockSite()->DockWidgetOf("A")->setFloating(true);
    window.close();
  }
  log.clear();
  TRecordingWindow window(log);
  // Shown before its start-up, unlike the first window; the order of the steps must be the same
  // either way.
  window.show();
  window.RunStartUp();
  EXPECT_EQ(log, QStringList({"init", "before", "restored", "after"}));
  int placement = 0;
  EXPECT_EQ(wm.GetTabPanelVisibilityStatus("A", &placement), 3);
  EXPECT_EQ(placement, TDockSite::kFloating);
}

// A layout saved where the window stood partly off the screen, or on a
// larger screen, comes back whole on this one.
TEST_F(WindowLayout, ARestoredWindowLiesWithinTheScreen)
{
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // The first window is as large as the screen but 20 pixels too low, so moving it up is enough.
  // The second starts above and left of the area at twice its size, so it must also shrink. The
  // third begins 100 pixels before the right edge and is 400 wide, so about 300 pixels stick out.
  const struct
  {
    const char* what;
    QRect saved;
  } cases[] = {
      {"pushed down by the height of a title bar", QRect(area.topLeft() + QPoint(0, 20), area.size())},
      {"from a larger screen", QRect(area.topLeft() - QPoint(40, 30), area.size() * 2)},
      {"beyond the right edge", QRect(area.right() - 100, area.top() + 10, 400, 300)},
  };
  for (const auto& one : cases) {
    QStringList log;
    TWindowLayoutConfig config;
    {
      // Exists only to have its layout captured, and is gone before the window under test is made.
      TRecordingWindow saved(log);
      saved.setGeometry(one.saved);
      wm.CaptureGeneralWindowLayout(config);
    }
    TRecordingWindow window(log);
    ASSERT_TRUE(wm.ApplyGeneralWindowLayout(config, false)) << one.what;
    // The frame includes the title bar and the borders, which must lie on the screen as well as
    // the contents.
    EXPECT_TRUE(area.contains(window.frameGeometry()))
        << one.what << ": " << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
        << window.frameGeometry().width() << "x" << window.frameGeometry().height();
  }
}

TEST_F(WindowLayout, ADamagedStoredLayoutKeepsTheBuiltOne)
{
  QStringList log;
  TWindowLayoutConfig damaged;
  // Stored as the last used layout, but its site block cannot be read.
  damaged.m_site = "not a layout";
  ASSERT_TRUE(damaged.SaveAsLastUsed());
  TRecordingWindow window(log);
  window.RunStartUp();
  EXPECT_EQ(log, QStringList({"init", "before", "restored", "after"})) << "restored is still announced once";
  // Panel A was made during start-up and is registered, yet it is not in the site, because no
  // layout placed it there.
  EXPECT_TRUE(window.DockSite()->PanelNames().isEmpty());
}

} // namespace

TEST(TabGroup, TheBusyMarkStaysWithItsTabAndGoesWhenSwitchedOff)
{
  TTabGroup group(nullptr, "g", "x");
  auto* first = new TAbstractTabPanel(TContent("File", "a"));
  auto* second = new TAbstractTabPanel(TContent("File", "b"));
  group.AddPanel(first);
  group.AddPanel(second);
  // Of the three calls only the first makes a mark: a repeat finds one already there, and index 5
  // has no tab.
  group.SetBusySpin(1, true);
  group.SetBusySpin(1, true); // again: still one mark
  group.SetBusySpin(5, true); // no such tab
  EXPECT_FALSE(group.IsBusySpinning(0));
  EXPECT_TRUE(group.IsBusySpinning(1));
  EXPECT_EQ(group.TabBar()->findChildren<TBusySpinner*>().size(), 1);

  group.AddPanel(new TAbstractTabPanel(TContent("File", "c")), 0); // the busy tab moves to index 2
  // The mark belongs to the panel, so it is looked up by the panel's new index; the old index 1
  // now holds the other file.
  EXPECT_TRUE(group.IsBusySpinning(group.IndexOf(second)));
  EXPECT_FALSE(group.IsBusySpinning(1));
  group.SetBusySpin(group.IndexOf(second), false);
  EXPECT_FALSE(group.IsBusySpinning(group.IndexOf(second)));
  EXPECT_TRUE(group.TabBar()->findChildren<TBusySpinner*>().isEmpty()); // deleted, not only hidden
}

// A tool window whose title is styled, as the program's tool windows are.
class TStyledTitlePanel : public TToolPanel
{
public:
  using TToolPanel::TToolPanel;
  QString Title() const override { return "<color1>FILE</color1><color2>BROWSER</color2>"; }
};

TEST(StyledTitles, TabsAndFramesShowTheWordsOfAStyledTitle)
{
  // The marks are taken out, and words from two marks get a space between them unless one is there
  // already, so it is never doubled. Text without marks, including an ampersand, and the empty
  // text stay as they are.
  const struct
  {
    const char* styled;
    const char* shown;
  } cases[] = {
      {"<color1>MARKERS</color1>", "MARKERS"},
      {"<color1>FILE</color1><color2>BROWSER</color2>", "FILE BROWSER"},
      {"<color1>MASTER</color1> <color2>SECTION</color2>", "MASTER SECTION"},
      {"Time & Pitch", "Time & Pitch"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlainTitleText(c.styled), c.shown) << c.styled;

  // Tool windows outlive the groups and docks that show them.
  auto panel = std::make_unique<TStyledTitlePanel>(TContent("Common", "FileBrowserWindow"));
  TTabGroup group(nullptr, "g", "x");
  group.AddPanel(panel.get());
  EXPECT_EQ(group.TabBar()->tabText(0), "FILE BROWSER");
  // Writing the tab's text again must take out the marks as the first time.
  group.RefreshTab(0);
  EXPECT_EQ(group.TabBar()->tabText(0), "FILE BROWSER");
  // Taken out of the group before the site shows it, as a panel has one place at a time.
  group.RemovePanel(panel.get());

  TDockSite site;
  EXPECT_EQ(site.ShowPanel(panel.get(), Qt::RightDockWidgetArea)->windowTitle(), "FILE BROWSER");
}

namespace {

// The first and last columns of the title bar where the title's text is drawn.
std::pair<int, int> TitleTextSpan(QDockWidget& dock)
{
  // Docked: a floating dock would take the window system's title bar.
  QMainWindow window;
  window.setCentralWidget(new QWidget(&window));
  dock.setWidget(new QWidget(&dock));
  window.addDockWidget(Qt::LeftDockWidgetArea, &dock);
  window.resize(800, 300);
  // Gives each dock the same width, so the columns found for two docks can be compared.
  window.resizeDocks({&dock}, {400}, Qt::Horizontal);
  window.show();
  QApplication::processEvents();
  const QImage image = dock.grab(QRect(0, 0, dock.width(), 22)).toImage();
  // Taken near the left edge at half height, where no text is expected.
  const QRgb background = image.pixel(1, image.height() / 2);
  // Both stay at -1 when no column differs from the background.
  int first = -1, last = -1;
  // One differing pixel is enough for a column, so the inner loop stops there. The two rows at the
  // top and bottom are left out, so a border line does not count as text.
  for (int x = 0; x < image.width() - 60; ++x) // the buttons at the right left out
    for (int y = 2; y < image.height() - 2; ++y)
      if (image.pixel(x, y) != background) {
        if (first < 0)
          first = x;
        last = x;
        break;
      }
  // The dock belongs to the caller and is not on the heap, so the window has to let go of it
  // before its own end; otherwise it would delete the dock as its child.
  window.removeDockWidget(&dock);
  dock.setParent(nullptr);
  return {first, last};
}

} // namespace

TEST(StyledTitles, ADockDrawsTheWordsOfItsTitleWhereTheMarksPutThem)
{
  QDockWidget plain(QStringLiteral("SPECTRO SCOPE"));
  QDockWidget styled;
  ShowStyledDockTitle(styled, QStringLiteral("<color1>SPECTRO</color1><color2>SCOPE</color2>"));
  EXPECT_EQ(styled.windowTitle(), QStringLiteral("SPECTRO SCOPE")) << "the words alone elsewhere";
  const auto [plainFirst, plainLast] = TitleTextSpan(plain);
  const auto [styledFirst, styledLast] = TitleTextSpan(styled);
  // Without any text both spans would be -1 and the comparisons below would pass for nothing.
  ASSERT_GE(plainFirst, 0);
  // A pixel or two may differ, as the styled words are drawn one by one and the plain title in one
  // piece.
  EXPECT_NEAR(styledFirst, plainFirst, 1);
  EXPECT_NEAR(styledLast, plainLast, 2) << "two words, a space between them as in the plain title";

  QDockWidget unmarked;
  ShowStyledDockTitle(unmarked, QStringLiteral("Markers"));
  EXPECT_EQ(unmarked.windowTitle(), QStringLiteral("Markers"));
}
