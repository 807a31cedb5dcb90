/*
 * Checks how tool windows, file tabs and tab groups are made and shown through the dock factories.
 * The fixture registers the tool window contents and installs the factories, which the window
 * manager and the dock spaces then use to make panels and groups; a counting maker notes which
 * tool windows are really built. A small edit area serves as the centre and as the place where
 * file tabs are looked up. The content registry and the sort priorities are shared by the whole
 * process, so each test fills them in SetUp and empties them in TearDown.
 */
#include "gui/workspace/DockFactories.h"
#include "framework/appkit/TWindowLayoutConfig.h"
#include "gui/appkit/TAbstractEditArea.h"
#include "gui/appkit/TAbstractTabPanel.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TDockSpace.h"
#include "gui/appkit/TFileTabGroup.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/workspace/FactoryLayouts.h"
#include "gui/workspace/TFileTabGroupStyle.h"
#include "gui/workspace/ToolWindowCommands.h"
#include "gui/workspace/ToolWindowMaker.h"
#include "gui/workspace/ToolWindowTables.h"
#include "gui/workspace/WorkspaceCommandTables.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// An edit area with one dock space and the file tabs it was given.
class TTestEditArea : public TAbstractEditArea
{
public:
  // The dock space is a child of the area, which is what makes its groups file tab groups; those
  // of a space under the main window stay plain.
  TTestEditArea() : m_space(new TDockSpace(this)) { (new QVBoxLayout(this))->addWidget(m_space); }
  // Null for an unknown name is what the tab panel factory turns into its "not found" answer.
  TAbstractTabPanel* FindTabPanel(const QByteArray& name) const override
  {
    for (TAbstractTabPanel* file : files)
      if (file->PanelName() == name)
        return file;
    return nullptr;
  }
  TDockSpace* ActiveDockSpace() const override { return m_space; }
  QMenu* CreateTabGroupMenu(TFileTabGroup*) override { return new QMenu("options"); }
  // Keeps the indices in the order they were selected.
  void _SelectedFileTab(int index) override { selected << index; }

  TDockSpace* m_space;
  QList<TAbstractTabPanel*> files;
  QList<int> selected;
};

// Counts the tool windows made.
class TCountingMaker : public IToolWindowMaker
{
public:
  // Notes the name and then lets the base class build the panel, so tests work with real panels
  // and can tell a newly made window from one that was found again.
  TAbstractTabPanel* CreateToolWindow(const TContent& content, QWidget* mainWindow) override
  {
    names << content.name;
    return IToolWindowMaker::CreateToolWindow(content, mainWindow);
  }
  QList<QByteArray> names;
};

class DockFactories : public ::testing::Test
{
protected:
  void SetUp() override
  {
    RegisterToolWindowContents();
    InstallDockFactories(record, &area, &mainWindow);
  }
  void TearDown() override
  {
    g_tabPanelRegistry.clear();
    g_tabPanelSortPriority.clear();
  }

  TWindowManager wm;
  QWidget mainWindow;
  TTestEditArea area;
  // Filled by InstallDockFactories in SetUp. Some tests call its tabPanel and center factories
  // directly, without going through the window manager.
  TDockSystemFactory record;
  TCountingMaker maker;
  // Puts the counting maker in place for the life of the fixture. It is declared after maker, so
  // it is destroyed first and never outlasts what it refers to.
  TScopedToolWindowMaker scoped{maker};
};

TEST_F(DockFactories, TheToolWindowsAndTheirSortPriorities)
{
  EXPECT_EQ(g_tabPanelRegistry.size(), 12);
  EXPECT_EQ(FindTabPanelContent("MarkersWindow").categories, QSet<QByteArray>({"Wave", "AudioMontage"}));
  EXPECT_TRUE(FindTabPanelContent("ProjectWindow").IsEmpty());
  EXPECT_EQ(TabPanelSortPriority(FindTabPanelContent("LevelMeterWindow")), 900);
  EXPECT_EQ(TabPanelSortPriority(FindTabPanelContent("MetaDataWindow")), 800);
  EXPECT_EQ(TabPanelSortPriority(FindTabPanelContent("MarkersWindow")), 700);
  EXPECT_EQ(TabPanelSortPriority(FindTabPanelContent("SampleAttributesWindow")), 100);
  EXPECT_EQ(TabPanelSortPriority(FindTabPanelContent("NotesWindow")), 90);
  EXPECT_EQ(TabPanelSortPriority(FindTabPanelContent("MasterSectionWindow")), 0);
  // The first eight commands and the tasks monitor's have a window.
  for (const TToolWindowCommand& command : kToolWindowCommands)
    EXPECT_EQ(!FindTabPanelContent(command.window).IsEmpty(),
              &command - kToolWindowCommands < 8 || command.window == QByteArray("BackgroundTaskWindow"))
        << command.window;
}

TEST_F(DockFactories, ToolWindowsAreMadeOnceAndOnlyForRegisteredNames)
{
  TAbstractTabPanel* markers = wm.ToolPanel("MarkersWindow");
  ASSERT_NE(markers, nullptr);
  EXPECT_EQ(wm.ToolPanel("MarkersWindow"), markers);
  // Asking the factory directly also finds the existing panel. The single name noted by the maker
  // shows that all three requests shared one window.
  EXPECT_EQ(record.tabPanel->CreateTabPanel(FindTabPanelContent("MarkersWindow")), markers);
  EXPECT_EQ(maker.names, QList<QByteArray>({"MarkersWindow"}));

  // Neither name leads to a window, and the maker is not even asked: its count is still 1 below.
  EXPECT_EQ(wm.ToolPanel("ProjectWindow"), nullptr);
  EXPECT_EQ(wm.ToolPanel("HistoryWindow"), nullptr);
  EXPECT_EQ(wm.RegisteredTabPanel("ProjectWindow"), nullptr);
  EXPECT_EQ(maker.names.size(), 1);
}

TEST_F(DockFactories, AWindowNotBuiltYetSaysSoInWordsUnderItsTitle)
{
  // The titles come from the commands, so the seeds have to be registered first: "Level/Pan Meter"
  // could not be derived from LevelMeterWindow. A name without a command loses its "Window" and is
  // split at the capitals, so NoSuchThingWindow becomes "No Such Thing".
  TActionRegistry::RegisterActionSeeds(kWorkspaceCommandSeeds);
  for (const auto& [name, title] :
       {std::pair{"MasterSectionWindow", "Master Section"}, std::pair{"LevelMeterWindow", "Level/Pan Meter"},
        std::pair{"NoSuchThingWindow", "No Such Thing"}}) {
    // The qualified call goes past the counting override straight to the base class. With no
    // parent given, the panel belongs to the test, hence the unique_ptr.
    std::unique_ptr<TAbstractTabPanel> panel(
        maker.IToolWindowMaker::CreateToolWindow(TContent("Common", name), nullptr));
    EXPECT_EQ(panel->Title(), title);
    auto* notice = panel->findChild<QLabel*>("NotAvailableNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), QString("The %1 window is not available in this version yet.").arg(title));
    EXPECT_FALSE(notice->text().contains(name)) << "no class names";
    EXPECT_TRUE(notice->wordWrap()) << "a long title does not widen its dock";
  }
  TActionRegistry::ClearRegisteredSeeds();
}

TEST_F(DockFactories, FileTabsAreFoundInTheEditAreaOrReportedMissing)
{
  auto* file = new TAbstractTabPanel(TContent("File", "{00000000-0000-0000-0000-000000000001}"), &area);
  area.files << file;
  // Starts as true, so the false below must have been written by the factory.
  bool notFound = true;
  EXPECT_EQ(record.tabPanel->CreateTabPanel(file->Content(), &notFound), file);
  EXPECT_FALSE(notFound);
  EXPECT_EQ(record.tabPanel->CreateTabPanel(TContent("File", "{gone}"), &notFound), nullptr);
  EXPECT_TRUE(notFound);
  // Looking for a file tab never makes a window, not even when the tab is missing.
  EXPECT_TRUE(maker.names.isEmpty());
}

TEST_F(DockFactories, GroupsInsideTheEditAreaAreDressedFileTabGroups)
{
  auto* group = qobject_cast<TFileTabGroup*>(area.m_space->AddTabGroup("k1", "k2"));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Key(), "k1");
  EXPECT_EQ(group->SecondKey(), "k2");
  EXPECT_NE(qobject_cast<TFileTabGroupStyle*>(group->style()), nullptr);
  QWidget* corner = group->CornerWidget();
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->objectName(), "FileTabLayout");
  const QList<QToolButton*> buttons = corner->findChildren<QToolButton*>();
  ASSERT_EQ(buttons.size(), 1) << "a group without its own control widget gets the options button only";
  EXPECT_EQ(buttons[0]->toolTip(), "File Tab Group Options");
  ASSERT_NE(buttons[0]->menu(), nullptr);

  // The precedence button sits in the middle of an empty group, clear of
  // the tab row, and leaves the group once it has tabs (the options menu
  // offers its entries).
  area.resize(600, 400);
  area.show();
  // Positions are settled only once the shown area has been laid out, so events run before the
  // geometry is compared.
  QCoreApplication::processEvents();
  EXPECT_FALSE(group->CenterButton()->isHidden());
  EXPECT_EQ(group->CenterButton()->geometry().center(), group->rect().center());
  EXPECT_GT(group->CenterButton()->geometry().top(), group->TabBar()->geometry().bottom());
  for (const char* key : {"{00000000-0000-0000-0000-000000000001}", "{00000000-0000-0000-0000-000000000002}"})
    group->AddPanel(new TAbstractTabPanel(TContent("File", key)));
  EXPECT_TRUE(group->CenterButton()->isHidden()) << "the first tab is not covered";
  group->setCurrentIndex(1);
  // The 0 was noted when the first panel was added to the empty group, and the 1 by the call just
  // above; adding the second panel selected nothing.
  EXPECT_EQ(area.selected, QList<int>({0, 1}));
  // The button comes back with the last tab's going, also while the group's
  // signals are blocked (as the edit area blocks them while a file closes).
  {
    const QSignalBlocker blocker(group);
    while (group->count() > 0) {
      // Takes index 0 each time because the remaining tabs move up. Undocking only removes the
      // panel from the group, so the test deletes it.
      TAbstractTabPanel* panel = group->widget(0);
      area.m_space->UnDock(panel);
      delete panel;
    }
  }
  EXPECT_FALSE(group->CenterButton()->isHidden()) << "the empty group hides its button";

  area.m_space->Split(group, Qt::Horizontal);
  EXPECT_EQ(group->NumberOfTabGroups(), 2);
}

TEST_F(DockFactories, GroupsOutsideTheEditAreaArePlain)
{
  TDockSpace space(&mainWindow);
  TTabGroup* group = space.AddTabGroup("tool");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(qobject_cast<TFileTabGroup*>(group), nullptr);
  EXPECT_EQ(group->CornerWidget(), nullptr);
  EXPECT_EQ(qobject_cast<TFileTabGroupStyle*>(group->style()), nullptr);
}

TEST(FileTabGroupStyle, TightensTwoDockMetricsOnly)
{
  TFileTabGroupStyle style;
  // An unchanged proxy style supplies the value to compare with, since the metric itself depends
  // on the platform's style.
  QProxyStyle plain;
  EXPECT_EQ(style.pixelMetric(QStyle::PixelMetric(QStyle::PM_CustomBase + 7)), 5);
  EXPECT_EQ(style.pixelMetric(QStyle::PixelMetric(QStyle::PM_CustomBase + 8)), 3);
  EXPECT_EQ(style.pixelMetric(QStyle::PM_TabBarTabHSpace), plain.pixelMetric(QStyle::PM_TabBarTabHSpace));
}

TEST_F(DockFactories, ToolWindowCommandsFollowTheActiveKind)
{
  // LevelMeterWindow and BackgroundTaskWindow apply even with an empty kind, while MarkersWindow,
  // which is registered for Wave and AudioMontage, does not. ClipListWindow and
  // SampleAttributesWindow are opposites: the first fits a montage only, the second an audio file
  // only. ProjectWindow has no registered content, so its command does not apply.
  const struct
  {
    const char* window;
    const char* kind;
    bool applies;
  } cases[] = {
      {"ClipListWindow", "Wave", false},
      {"MasterSectionWindow", "Wave", true},
      {"FileBrowserWindow", "Wave", true},
      {"SampleAttributesWindow", "Wave", true},
      {"ClipListWindow", "AudioMontage", true},
      {"MetaDataWindow", "Batch", true},
      {"MarkersWindow", "", false},
      {"LevelMeterWindow", "", true},
      {"BackgroundTaskWindow", "", true},
      {"ProjectWindow", "Wave", false},
      {"SampleAttributesWindow", "AudioMontage", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ToolWindowApplies(c.window, c.kind), c.applies) << c.window << " " << c.kind;
}

TEST_F(DockFactories, ToggleRevealsAWindowAndClosesItWhenInView)
{
  TDockSite site;
  site.resize(800, 600);
  site.show();
  wm.SetMainDockSite(&site);
  ToggleToolWindow(nullptr, "MarkersWindow", "Wave", false);
  int placement = 0;
  // The status reads 3 while the window is in view, 1 once it has been closed but still exists,
  // and 0 if it was never made, as with ClipListWindow below.
  EXPECT_EQ(wm.GetTabPanelVisibilityStatus("MarkersWindow", &placement), 3);
  ToggleToolWindow(nullptr, "MarkersWindow", "Wave", false);
  EXPECT_EQ(wm.GetTabPanelVisibilityStatus("MarkersWindow", &placement), 1);
  ToggleToolWindow(nullptr, "ClipListWindow", "Wave", false);
  EXPECT_EQ(wm.GetTabPanelVisibilityStatus("ClipListWindow", &placement), 0) << "not meant for audio files";
}

TEST_F(DockFactories, MissingFactoryLayoutsChangeNothing)
{
  TDockSite site;
  wm.SetMainDockSite(&site);
  // Shows a panel first, so that the captured layout has something to lose if a failed call
  // cleared the site.
  site.ShowPanel(wm.ToolPanel("MarkersWindow"));
  const QByteArray before = site.CaptureLayout();
  EXPECT_EQ(FactoryLayoutResource("complete"), ":/Presets/WindowLayout/Quenby/complete.dat");
  // A null name counts as an empty one and still gives a path, but no layout is found there, so
  // applying it fails like an unknown name.
  EXPECT_EQ(FactoryLayoutResource(nullptr), ":/Presets/WindowLayout/Quenby/.dat");
  EXPECT_FALSE(ApplyFactoryLayout("no_such_layout"));
  EXPECT_FALSE(ApplyFactoryLayout(nullptr));
  EXPECT_EQ(site.CaptureLayout(), before);
}

TEST_F(DockFactories, TheMinimalLayoutLeavesTheCentreAlone)
{
  TDockSite site;
  site.resize(800, 600);
  site.show();
  wm.SetMainDockSite(&site);
  AddDockCategories(site);
  EXPECT_EQ(site.CompatibleCategories(),
            QList<QByteArray>({"Common", "Center", "Meter", "Wave", "AudioMontage", "Batch"}));
  EXPECT_FALSE(site.IsCompatibleForControlWindows("Center"));
  wm.RevealToolPanel("MarkersWindow", 1);
  wm.RevealToolPanel("LevelMeterWindow", 0);
  QWidget* center = record.center->CreateCenter();
  // The factory hands out the existing edit area and does not make a new one.
  ASSERT_EQ(center, &area);
  ApplyMinimalLayout(site, center);
  // Both windows were revealed above; 1 means that the layout closed them without destroying them.
  EXPECT_EQ(wm.GetTabPanelVisibilityStatus("MarkersWindow", nullptr), 1);
  EXPECT_EQ(wm.GetTabPanelVisibilityStatus("LevelMeterWindow", nullptr), 1);
  EXPECT_EQ(site.DockSpace()->Center(), &area);
  // The site is destroyed when the test ends and would delete a centre still inside it as its
  // child.
  site.DockSpace()->AddCenter(nullptr); // the area is the fixture's
}

} // namespace
