/*
 * Runs the main window from construction through start-up to closing and checks the tool windows,
 * saved layouts, tab groups, menus and commands it leaves behind. A recorder replaces the start-up
 * services, the bars and the tool window maker, so the order of their calls can be compared while
 * no real device is opened. Most scenarios build a TMainWorkspace, call RunStartUp and then act
 * through the window's command objects or the global window manager. Start-up restores the layout
 * last saved, so tests that need a neutral start first save an empty one. The panel registry,
 * command seeds and project outlive a window and are cleared between tests.
 */
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TProject.h"
#include "framework/appkit/TWindowLayoutConfig.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TApplication.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TDockSpace.h"
#include "gui/appkit/TFileTabGroup.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/ribbon/TAbstractRibbon.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TFileGroupCommands.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/TWindowLayoutCommands.h"
#include "gui/workspace/TWorkspaceCommandFamilies.h"
#include "gui/workspace/ToolWindowMaker.h"
#include "gui/workspace/WorkspaceBars.h"
#include "gui/workspace/WorkspaceCommandTables.h"
#include "gui/workspace/WorkspaceStartUp.h"
#include "gui/workspace/tests/TFakeWorkspaceStartUp.h"

#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Records the start-up steps and what the window looked like at each.
class TRecorder : public TFakeWorkspaceStartUp, public TStandInBars, public IToolWindowMaker
{
public:
  // The comparison tells whether the global pointer was already set when the ribbon was asked for.
  // A ribbon made too early is recorded under the other text and fails the check of the step
  // order.
  TAbstractRibbon* CreateRibbon(QWidget* editArea, QWidget* mainWindow) override
  {
    steps << (g_mainWorkspace == mainWindow ? "ribbon in constructor" : "ribbon without window");
    return TStandInBars::CreateRibbon(editArea, mainWindow);
  }
  TAbstractTabPanel* CreateToolWindow(const TContent& content, QWidget* mainWindow) override
  {
    // Noted before the panel is built, so the list keeps the order of the requests.
    made << content.name;
    return IToolWindowMaker::CreateToolWindow(content, mainWindow);
  }
  QList<QByteArray> made;
};

class MainWorkspace : public ::testing::Test
{
protected:
  // Panels are registered in global tables by name. Leftover entries would let the next test find
  // a window that its own workspace did not make.
  void TearDown() override
  {
    g_tabPanelRegistry.clear();
    g_tabPanelSortPriority.clear();
    TDocManager::Instance().DeleteAllDocuments();
    TProject::Instance().EndProject();
  }
  // Must stay the first member: the two scoped objects below are given a reference to it, and
  // members are destroyed in reverse order, so the recorder outlives them.
  TRecorder recorder;
  TScopedWorkspaceBars bars{recorder};
  TScopedToolWindowMaker maker{recorder};
};

TEST_F(MainWorkspace, StartsUpInOrderAndClearsTheGlobalPointerLast)
{
  {
    // An empty layout becomes the last used one, so the start-up has no arrangement from an
    // earlier test to restore.
    TWindowLayoutConfig none;
    none.SaveAsLastUsed();
    TMainWorkspace window;
    EXPECT_EQ(g_mainWorkspace, &window);
    QSignalSpy after(&window, &TMainWorkspace::SignalAfterRestoreLayout);
    window.RunStartUp();
    // The first entry was recorded while the window was being constructed, the others during
    // RunStartUp. The list is compared as a whole, so a step that is added, missing or moved fails
    // here.
    EXPECT_EQ(recorder.steps,
              QStringList({"ribbon in constructor", "meters", "playback thread", "sequencer link", "recover",
                           "device engine", "device", "remote", "master preset"}));
    EXPECT_EQ(after.size(), 1);
    // The windows the others depend on are made at start, hidden; the
    // rest wait until they are first shown.
    EXPECT_EQ(recorder.made.first(), "MasterSectionWindow");
    // Compared as a set because only the first place matters; the other four may be made in
    // another order.
    EXPECT_EQ(QSet<QByteArray>(recorder.made.begin(), recorder.made.end()),
              QSet<QByteArray>({"MasterSectionWindow", "LevelMeterWindow", "MarkersWindow",
                                "FileBrowserWindow", "MontageEffectsWindow"}));
    EXPECT_EQ(window.FloatingMeters().size(), 1);
    for (const char* later : {"SpectroscopeWindow", "OscilloscopeWindow", "SampleAttributesWindow",
                              "MetaDataWindow", "ClipListWindow", "NotesWindow"}) {
      // Before it is revealed a window has no registry entry. Revealing it makes the panel,
      // registers it and gives it status 3, and the returned pointer is the registered one.
      EXPECT_EQ(g_windowManager->RegisteredTabPanel(later), nullptr) << later;
      TAbstractTabPanel* shown = g_windowManager->RevealToolPanel(later, 0);
      ASSERT_NE(shown, nullptr) << later;
      EXPECT_EQ(g_windowManager->RegisteredTabPanel(later), shown) << later;
      EXPECT_EQ(g_windowManager->GetTabPanelVisibilityStatus(later, nullptr), 3) << later;
    }
    // Five windows made at start and the six revealed in the loop; a window made twice would raise
    // the count.
    EXPECT_EQ(recorder.made.size(), 11);
    EXPECT_FALSE(recorder.made.contains("ProjectWindow"));
    // Meters made when first shown join the floating ones.
    EXPECT_EQ(window.FloatingMeters().size(), 3);
    EXPECT_EQ(window.CenterWidget(), window.EditArea());
    EXPECT_EQ(window.sizeHint().height(), 30);
  }
  // Checked outside the inner scope because the pointer is cleared when the window is destroyed.
  EXPECT_EQ(g_mainWorkspace, nullptr);
}

// The program makes the tool windows hidden at start after its first
// picture: the start makes none of them, and the later call makes the
// master section's two first, the meter joining the floating ones; a window
// asked for before then is made when asked, and once.
TEST_F(MainWorkspace, TheHiddenToolWindowsWaitWhenTheProgramMakesThemLater)
{
  TWindowLayoutConfig none;
  none.SaveAsLastUsed();
  TMainWorkspace window;
  // Has to come before RunStartUp, which would otherwise make the hidden windows itself.
  window.MakeHiddenToolWindowsLater();
  window.RunStartUp();
  EXPECT_TRUE(recorder.made.isEmpty());
  EXPECT_TRUE(window.FloatingMeters().isEmpty());
  // Asking for one window makes just that one, so the browser takes index 0 of the recorded names.
  ASSERT_NE(g_windowManager->ToolPanel("FileBrowserWindow"), nullptr);
  window.MakeLaterToolWindows();
  ASSERT_EQ(recorder.made.size(), 5);
  // Index 0 is the browser asked for earlier, so the master section's two are expected at 1 and 2.
  // The browser is not made again: one plus four gives the five counted above.
  EXPECT_EQ(recorder.made.mid(1, 2), QList<QByteArray>({"MasterSectionWindow", "LevelMeterWindow"}));
  EXPECT_EQ(QSet<QByteArray>(recorder.made.begin(), recorder.made.end()),
            QSet<QByteArray>({"MasterSectionWindow", "LevelMeterWindow", "MarkersWindow", "FileBrowserWindow",
                              "MontageEffectsWindow"}));
  EXPECT_EQ(window.FloatingMeters().size(), 1);
  window.MakeLaterToolWindows();
  EXPECT_EQ(recorder.made.size(), 5) << "made once";
}

TEST_F(MainWorkspace, ABackgroundProcessStartsNoDeviceButStillEndsItsStartUp)
{
  // A process-wide flag. It is switched back right after the start-up, before any check, so later
  // tests see a program with a user interface again.
  TApplication::SetHasGui(false);
  TMainWorkspace window;
  QSignalSpy after(&window, &TMainWorkspace::SignalAfterRestoreLayout);
  window.RunStartUp();
  TApplication::SetHasGui(true);
  EXPECT_FALSE(recorder.steps.contains("device engine"));
  EXPECT_FALSE(recorder.steps.contains("device"));
  EXPECT_FALSE(recorder.steps.contains("remote"));
  // Code that waits for the end of the start-up relies on this signal, so it has to come without
  // devices too.
  EXPECT_EQ(after.size(), 1);
}

TEST_F(MainWorkspace, ARestartedWindowRestoresTheLayoutItSaved)
{
  {
    // The first window lives in its own scope: it has to be closed, which saves the layout, and
    // destroyed before a second one takes over the global pointer.
    TMainWorkspace window;
    window.RunStartUp();
    window.show();
    window.Commands().WindowLayouts()._ActShowMarkerControl(
        nullptr); // no document: the markers window does not apply
    window.Commands().WindowLayouts()._ActShowFileBrowser(nullptr);
    window.DockSite()->DockWidgetOf("FileBrowserWindow")->setFloating(true);
    // Adds a second tab group, the one at index 1 whose precedence is set next and looked up after
    // the restart.
    window.EditArea()->_SplitVertically(nullptr);
    // The audio files' group keeps its precedence with the layout.
    qobject_cast<TFileTabGroup*>(window.EditArea()->ActiveDockSpace()->TabGroups()[1])->SetPrecedence(1);
    window.close();
  }
  TMainWorkspace window;
  window.show();
  {
    // The new window is already shown but has not started up. Showing it must not overwrite the
    // saved layout, or the start-up below would have nothing to restore.
    TWindowLayoutConfig stored;
    ASSERT_TRUE(stored.LoadLastUsed());
    ASSERT_FALSE(stored.m_center.isEmpty());
  }
  window.RunStartUp();
  // Receives the placement through the pointer, while the return value is the visibility status.
  // Calls that need just the status pass a null pointer.
  int placement = 0;
  EXPECT_EQ(g_windowManager->GetTabPanelVisibilityStatus("FileBrowserWindow", &placement), 3);
  EXPECT_EQ(placement, TDockSite::kFloating);
  // Status 0 differs from the 1 found further down for windows that a layout has put away.
  EXPECT_EQ(g_windowManager->GetTabPanelVisibilityStatus("MarkersWindow", &placement), 0) << "never shown";
  ASSERT_EQ(window.EditArea()->ActiveDockSpace()->TabGroups().size(), 2);
  EXPECT_EQ(qobject_cast<TFileTabGroup*>(window.EditArea()->ActiveDockSpace()->TabGroups()[1])->Precedence(),
            1);
  window.ApplyFactoryLayout("unknown"); // no such layout: nothing changes
  EXPECT_EQ(g_windowManager->GetTabPanelVisibilityStatus("FileBrowserWindow", &placement), 3);
  EXPECT_EQ(placement, TDockSite::kFloating);
  window.Commands().WindowLayouts()._ActLayoutCd(nullptr);
  EXPECT_EQ(g_windowManager->GetTabPanelVisibilityStatus("FileBrowserWindow", &placement), 3);

  // The factory layouts arrange the tool windows and leave the documents as they are.
  window.Commands().WindowLayouts()._ActLayoutMiniLaptop(nullptr);
  EXPECT_EQ(g_windowManager->GetTabPanelVisibilityStatus("FileBrowserWindow", &placement), 1);
  EXPECT_EQ(g_windowManager->GetTabPanelVisibilityStatus("LevelMeterWindow", &placement), 3);
  // The browser was floating before and put away by the previous layout; this one brings it back
  // docked, so the old placement does not survive.
  window.Commands().WindowLayouts()._ActLayoutComplete(nullptr);
  EXPECT_EQ(g_windowManager->GetTabPanelVisibilityStatus("FileBrowserWindow", &placement), 3);
  EXPECT_EQ(placement, TDockSite::kDocked);
  EXPECT_NE(g_windowManager->GetTabPanelVisibilityStatus("MetaDataWindow", &placement), 1);
  // Still the two groups from the split, after three factory layouts have been applied.
  EXPECT_EQ(window.EditArea()->ActiveDockSpace()->TabGroups().size(), 2);
  window.Commands().WindowLayouts()._ActLayoutNoToolWindow(nullptr);
  EXPECT_EQ(g_windowManager->GetTabPanelVisibilityStatus("FileBrowserWindow", &placement), 1);
  EXPECT_EQ(window.DockSite()->DockSpace()->Center(), window.EditArea());
}

TEST_F(MainWorkspace, RemovingATabGroupEndsItsMaximizedStateAndKeepsGroupsWithTabs)
{
  TWindowLayoutConfig().SaveAsLastUsed(); // not the arrangement an earlier window left
  TMainWorkspace window;
  window.RunStartUp();
  TEditArea* area = window.EditArea();
  area->_SplitVertically(nullptr);
  // Keeps the two group pointers for the whole test. The second group is removed at the end, so
  // its pointer must not be used after that.
  const QList<TTabGroup*> groups = area->ActiveDockSpace()->TabGroups();
  ASSERT_EQ(groups.size(), 2);
  auto* empty = qobject_cast<TFileTabGroup*>(groups[1]);
  ASSERT_NE(empty, nullptr);

  // The command finds the group to remove from the object that sent the signal, so it has to be
  // triggered by a real button click and not by a direct call.
  QPushButton outside;
  QObject::connect(&outside, &QPushButton::clicked, &window.Commands().FileGroups(),
                   &TFileGroupCommands::_RemoveTabGroup);
  outside.click();
  EXPECT_EQ(area->ActiveDockSpace()->TabGroups().size(), 2) << "a sender outside any group removes nothing";

  auto* full = groups[0];
  full->AddPanel(new TAbstractTabPanel(TContent("File", QUuid::createUuid().toByteArray())));
  // A child of the group, so a search upwards from the sender ends at that group.
  auto* inFull = new QPushButton(full);
  QObject::connect(inFull, &QPushButton::clicked, &window.Commands().FileGroups(),
                   &TFileGroupCommands::_RemoveTabGroup);
  inFull->click();
  EXPECT_EQ(area->ActiveDockSpace()->TabGroups().size(), 2) << "a group with tabs stays";

  // Maximizing the empty group hides the other one. Removing it in that state must also end the
  // maximizing, or the remaining group would stay invisible.
  g_windowManager->ToggleMaximizedState(empty);
  auto* inEmpty = new QPushButton(empty);
  QObject::connect(inEmpty, &QPushButton::clicked, &window.Commands().FileGroups(),
                   &TFileGroupCommands::_RemoveTabGroup);
  inEmpty->click();
  EXPECT_EQ(area->ActiveDockSpace()->TabGroups(), QList<TTabGroup*>({full}));
  EXPECT_FALSE(full->isHidden()) << "the other groups are shown again";
}

TEST_F(MainWorkspace, CommandsAndMenusFollowTheDocumentKind)
{
  // Seeds must be registered before the window is built, since its commands and menus are made
  // from them. They are global and are therefore cleared in the last line.
  TActionRegistry::RegisterActionSeeds(kWorkspaceCommandSeeds);
  TActionRegistry::RegisterMenuSeeds(kWorkspaceMenuSeeds);
  TWindowLayoutConfig().SaveAsLastUsed();
  TMainWorkspace window;
  window.RunStartUp();
  TActionRegistry& registry = *window.GetActionRegistry();
  // The start leaves the first pass to the command line's processing (the
  // first file's focus, or without one the processing itself): this is it.
  EXPECT_TRUE(registry.IsFullUpdateOwed());
  // Works off the owed pass. The enabled states checked further down are valid only after it.
  registry.UpdateOwedActions();

  QStringList menus;
  for (QAction* action : window.menuBar()->actions())
    menus << action->menu()->objectName();
  EXPECT_EQ(menus, QStringList({"MenuFile", "MenuWindows", "MenuCommands", "MenuHelp"}));
  QMenu* windows = window.menuBar()->actions().value(1)->menu();
  ASSERT_NE(windows, nullptr);
  EXPECT_EQ(windows->title(), "Windows");
  EXPECT_EQ(windows->actions().value(0), registry.Find("ActShowMasterSection"));
  EXPECT_EQ(registry.Find("ActShowMasterSection")->text(), "Master Section");

  // No document: only the windows for every kind apply; windows that do not exist never do.
  const struct
  {
    const char* command;
    bool enabled;
  } states[] = {{"ActShowMasterSection", true},  {"ActShowFileBrowser", true},
                {"ActAudioLevelMeter", true},    {"ActShowClipList", false},
                {"ActShowMarkerControl", false}, {"ActShowHistory", false},
                {"ActShowProject", false},       {"ActLayoutCd", true}};
  for (const auto& c : states)
    EXPECT_EQ(registry.Find(c.command)->isEnabled(), c.enabled) << c.command;

  TProject& project = TProject::Instance();
  // Remembered so that the file group made by the command can be told from the one the start-up
  // made.
  const QUuid first = project.ActiveFileGroup()->key;
  registry.TriggerAction("ActSplitVertically"); // not sent from a tab group: nothing
  EXPECT_EQ(window.EditArea()->ActiveDockSpace()->TabGroups().size(), 1);
  // The new file group becomes the active one and brings three tab groups of its own. The project
  // then holds two file groups: the first and this one.
  ASSERT_TRUE(registry.TriggerAction("ActNewFileGroupThreeTabGroupsVert"));
  EXPECT_NE(project.ActiveFileGroup()->key, first);
  EXPECT_EQ(project.FileGroupCount(), 2) << "a state query creates nothing";
  EXPECT_EQ(window.EditArea()->ActiveDockSpace()->TabGroups().size(), 3);

  // The key serves as input when the second argument is true: the known file group gives a tab
  // group, a random one gives an empty result. With false the key is output, and the null one
  // passed below comes back as that of the active file group.
  QUuid key = project.ActiveFileGroup()->key;
  EXPECT_FALSE(window.TabGroupKeyForDocType(&key, true, kDocTypeWave, false).isEmpty());
  QUuid unknown = QUuid::createUuid();
  EXPECT_TRUE(window.TabGroupKeyForDocType(&unknown, true, kDocTypeWave, true).isEmpty());
  QUuid found;
  EXPECT_FALSE(window.TabGroupKeyForDocType(&found, false, kDocTypeWave, false).isEmpty());
  EXPECT_EQ(found, key) << "the precedence group of the shown file group";
  TActionRegistry::ClearRegisteredSeeds();
}

TEST_F(MainWorkspace, TheDefaultLayoutIsRestoredOnlyWhenConfirmed)
{
  TWindowLayoutConfig().SaveAsLastUsed();
  TMainWorkspace window;
  window.RunStartUp();
  window.show();
  // Shows a window that the default layout puts away, so the two answers lead to different
  // results.
  window.Commands().WindowLayouts()._ActAudioSpectroscope(nullptr);
  ASSERT_EQ(g_windowManager->GetTabPanelVisibilityStatus("SpectroscopeWindow", nullptr), 3);
  TScopedScriptedMessages messages;
  // The script supplies the answer in place of a user. Cancel must leave the spectroscope at
  // status 3; OK then takes it to 1 and shows the file browser.
  messages->Expect(EMessageKind::kOkCancel, "Confirm that you want to reset the window layout.",
                   kMessageCancel);
  window.Commands().WindowLayouts()._ActLayoutDefault(nullptr);
  EXPECT_EQ(g_windowManager->GetTabPanelVisibilityStatus("SpectroscopeWindow", nullptr), 3) << "cancelled";
  messages->Expect(EMessageKind::kOkCancel, "Confirm that you want to reset the window layout.", kMessageOk);
  window.Commands().WindowLayouts()._ActLayoutDefault(nullptr);
  EXPECT_EQ(g_windowManager->GetTabPanelVisibilityStatus("SpectroscopeWindow", nullptr), 1);
  EXPECT_EQ(g_windowManager->GetTabPanelVisibilityStatus("FileBrowserWindow", nullptr), 3);
  EXPECT_TRUE(messages->Unexpected().isEmpty());
  // No step left over means that both questions were really asked, and the line above rules out
  // further ones.
  EXPECT_EQ(messages->PendingSteps(), 0);
}

} // namespace
