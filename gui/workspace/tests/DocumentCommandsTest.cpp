/*
 * Drives the main workspace window through its commands and checks what each one causes: a page
 * asked of the backstage view, a document opened in the edit area, files handed to a montage, or a
 * panel shown. The fixture registers the command and menu seeds, builds and starts a window for
 * each test, and afterwards clears the seeds, panel tables, documents and project, which are
 * shared by the whole process. Tests swap the window's partners for recording objects and scripted
 * dialogs, then compare what was recorded. Some tests first create further commands, connect them
 * to the window and refresh them before triggering. The ribbon test builds its own window, because
 * its recording bars have to be installed before the window exists.
 */
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TContent.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFileHistorian.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TProject.h"
#include "framework/appkit/TWindowLayoutConfig.h"
#include "framework/shell/TDocumentSignaler.h"
#include "gui/appkit/ExternalPixmaps.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TDockSpace.h"
#include "gui/appkit/TFileTabGroup.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/appkit/tests/DocumentFixtures.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageImportPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/preferences/GeneralPreferences.h"
#include "gui/ribbon/TAbstractRibbon.h"
#include "gui/wavepreferences/TWavePreferencesDialog.h"
#include "gui/waveview/TWaveViewWindowSignaler.h"
#include "gui/workspace/IWorkspaceBackstage.h"
#include "gui/workspace/OpenFileOfKindMenu.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/TOpenDialogBackstage.h"
#include "gui/workspace/WaveViewWindowAnswers.h"
#include "gui/workspace/WorkspaceBars.h"
#include "gui/workspace/WorkspaceCommandTables.h"
#include "gui/workspace/WorkspaceMontage.h"
#include "gui/workspace/WorkspaceStartUp.h"
#include "gui/workspace/tests/TFakeWorkspaceMontage.h"
#include "gui/workspace/tests/TFakeWorkspaceStartUp.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The pages the main window asks the backstage view for.
class TRecordingBackstage : public IWorkspaceBackstage
{
public:
  // Calls are kept in order, repeats included, so a test can tell a command that asked once from
  // one that asked twice.
  void OpenPage(int page, int subPage) override { pages.emplace_back(page, subPage); }
  std::vector<std::pair<int, int>> pages;
};

// Holds a started main window for each test. TearDown destroys the window and the documents while
// startUp and texts still exist, so a document made from texts does not outlive its factory.
class DocumentCommands : public ::testing::Test
{
protected:
  // The seeds are registered before the window is built and started. Saving a default-constructed
  // layout as the last used one keeps an arrangement left by an earlier run from deciding how this
  // window comes up.
  void SetUp() override
  {
    TActionRegistry::RegisterActionSeeds(kWorkspaceCommandSeeds);
    TActionRegistry::RegisterMenuSeeds(kWorkspaceMenuSeeds);
    TWindowLayoutConfig().SaveAsLastUsed();
    window = std::make_unique<TMainWorkspace>();
    window->RunStartUp();
  }
  void TearDown() override
  {
    // The test's own backstage has gone with the test.
    window->SetBackstage(nullptr);
    // The window goes first, while the seeds, panel tables, documents and project that it may
    // still refer to exist.
    window.reset();
    TActionRegistry::ClearRegisteredSeeds();
    g_tabPanelRegistry.clear();
    g_tabPanelSortPriority.clear();
    // Left-over documents would disturb the next test, since several tests expect the document
    // list to hold exactly what they opened themselves.
    TDocManager::Instance().DeleteAllDocuments();
    TProject::Instance().EndProject();
  }
  TFakeWorkspaceStartUp startUp;
  TTextFactory texts;
  // Held by pointer so that SetUp can build it after registering the seeds and TearDown can
  // destroy it before the shared state is cleared.
  std::unique_ptr<TMainWorkspace> window;
};

} // namespace

// Runs one command per row and compares the page and sub-page it asks for. The sub-page follows
// the kind of file: ActNewWave gives (0, 1) and ActOpenWave gives (1, 1), while ActNewMontage
// gives (0, 2) and ActOpenMontage gives (1, 2).
TEST_F(DocumentCommands, OpenAndNewCommandsOpenTheirBackstagePages)
{
  TRecordingBackstage backstage;
  window->SetBackstage(&backstage);
  TActionRegistry& registry = *window->GetActionRegistry();
  const struct
  {
    const char* command;
    int page, subPage;
  } cases[] = {
      {"ActNew", 0, 0},         {"ActOpen", 1, 0},        {"ActOpenWave", 1, 1},
      {"ActOpenMontage", 1, 2}, {"ActOpenPodcast", 1, 9}, {"ActNewWave", 0, 1},
      {"ActNewMontage", 0, 2},  {"ActImportBk", 2, 0},    {"ActTools", 6, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    // Without this, the pages of earlier rows would add up and the size check below would fail
    // from the second row on.
    backstage.pages.clear();
    ASSERT_TRUE(registry.TriggerAction(c.command));
    // An ASSERT and not an EXPECT, because the next line reads the first element, which is
    // undefined for an empty vector.
    ASSERT_EQ(backstage.pages.size(), 1u) << "a state query opens nothing";
    EXPECT_EQ(backstage.pages[0], std::make_pair(c.page, c.subPage));
  }
  // Without a shown document there is nothing to save or export.
  for (const char* command : {"ActSaveAsBk", "ActExportBk"}) {
    backstage.pages.clear();
    // The result is not looked at here; what counts is that no page was asked for.
    registry.TriggerAction(command);
    EXPECT_TRUE(backstage.pages.empty()) << command;
  }
}

TEST_F(DocumentCommands, TheWindowsOwnBackstageCoversTheEditAreaAndServesItsPages)
{
  TMainWindowBackstage& own = window->OwnBackstage();
  EXPECT_EQ(&window->Backstage(), &own);
  EXPECT_EQ(own.GetActionRegistry(), window->GetActionRegistry());
  // Hiding before anything was shown must not create the view as a side effect; it first appears
  // with the toggle below.
  window->HideBackstageView();
  EXPECT_FALSE(own.ExistingView()) << "the view is made on first use";
  window->show();
  window->_ActToggleBackstageView(nullptr);
  TSonmiraBackstageView* view = own.ExistingView();
  ASSERT_TRUE(view);
  // Over the edit area and the tool windows docked beside it.
  EXPECT_EQ(view->parentWidget(), window->DockSite());
  EXPECT_TRUE(window->DockSite()->isAncestorOf(window->EditArea()));
  EXPECT_TRUE(own.IsVisible());

  // The window's focus reaches the Import page: audio files go only into a
  // focused montage.
  QAction* toMontage = view->ImportPage()->Navigator()->StableAction("Wave");
  // The action is fetched once and its enabled state read again after the montage is inserted, so
  // the test also shows that the existing entry is updated.
  ASSERT_TRUE(toMontage);
  EXPECT_FALSE(toMontage->isEnabled());
  // A text document whose factory reports the montage type is enough to count as a montage here.
  // Inserting it as a visible document is what gives it the focus.
  TTextFactory montages("AudioMontage", kDocTypeAudioMontage, "101");
  TProject::Instance().InsertDoc(new TTextDocument(&montages), TDocManager::kVisible,
                                 TFilePlacement::DefaultValid(), 1);
  EXPECT_TRUE(toMontage->isEnabled());

  // A user who prefers the classic save dialog gets the window's Save As
  // dialog for the focused file.
  TScopedScriptedMessages files;
  // An empty list scripts a cancelled dialog, so the test checks only that the dialog is asked for
  // and no file is written.
  files->ExpectFiles(EMessageKind::kSaveFile, "Save", {});
  GeneralPreferences().useSaveDialogForShortcut = true;
  own.OpenPage(kBackstageSaveAs, kSubPageNone);
  // Restored right after the call and before the checks, because the preference is not tied to
  // this test's objects and would otherwise stay switched on.
  GeneralPreferences().useSaveDialogForShortcut = false;
  // No pending step means the scripted dialog was really asked for; an empty list of unexpected
  // ones means no other dialog came up. Both checks are needed, since either alone would miss one
  // of the two cases.
  EXPECT_EQ(files->PendingSteps(), 0);
  EXPECT_TRUE(files->Unexpected().isEmpty()) << files->Unexpected().join('|').toStdString();
  own.Hide();
  EXPECT_FALSE(own.IsVisible());
  window->hide();
}

TEST_F(DocumentCommands, TheOpenPageStandInOpensTheChosenFilesIntoTheEditArea)
{
  // This backstage answers a request for the Open page with a file dialog, which the script below
  // fills in. It is a local object, so TearDown takes it away from the window before destroying
  // the window.
  TOpenDialogBackstage backstage;
  window->SetBackstage(&backstage);
  const QString file = TTestEnvironment::NewFolder("open-page") + "/notes.txt";
  // The temporary QFile closes itself at the end of the statement and leaves an empty file on disk
  // for the command to open.
  QFile(file).open(QIODevice::WriteOnly);
  TScopedScriptedMessages script;
  script->ExpectFiles(EMessageKind::kOpenFiles, "Open", {file});

  ASSERT_TRUE(window->GetActionRegistry()->TriggerAction("ActOpenWave"));
  TDocument* opened = TDocManager::Instance().FindDocument(TFileName(file));
  ASSERT_TRUE(opened);
  // The way from a document to its tab leads through the project: the document gives its file
  // item, and the item's key identifies the tab.
  TFileItem* item = TProject::Instance().FindFirstFileItemReferringTo(opened);
  ASSERT_TRUE(item);
  EXPECT_TRUE(window->EditArea()->FindTabGroupOfFileItem(item->key)) << "the file has its tab";
  EXPECT_EQ(script->PendingSteps(), 0);
  EXPECT_TRUE(script->Unexpected().isEmpty());

  // Cancelled: nothing more is opened.
  script->ExpectFiles(EMessageKind::kOpenFiles, "Open", {});
  window->GetActionRegistry()->TriggerAction("ActOpenWave");
  // The count of one is the document from the first dialog, so the cancelled dialog added nothing.
  EXPECT_EQ(TDocManager::Instance().Documents().size(), 1);
}

// The handler receives a number counted from zero. With three tabs the valid indexes are 0 to 2,
// so 49 is brought down to 2, while 1 is in range and is used as it is.
TEST_F(DocumentCommands, TheFileTabShortcutIsClampedToTheTabsOfTheActiveGroup)
{
  TProject& project = TProject::Instance();
  for (int i = 0; i < 3; ++i)
    project.InsertDoc(new TTextDocument(&texts), TDocManager::kVisible, TFilePlacement::DefaultValid(), 0);
  auto* group = qobject_cast<TFileTabGroup*>(window->EditArea()->ActiveDockSpace()->TabGroups().value(0));
  ASSERT_TRUE(group);
  // The handler works on the active group, so the group under test is made active explicitly.
  window->EditArea()->SetActiveTabGroup(group, true);
  ASSERT_EQ(group->count(), 3);
  const TNumShortcutHandler activate = window->NumShortcutHandlers().at("ActNumShortcutFileTab");
  // Starting from the first tab makes sure that the index 2 expected below was set by the handler.
  group->setCurrentIndex(0);
  activate(49); // the command numbered 50
  EXPECT_EQ(group->currentIndex(), 2);
  activate(1);
  EXPECT_EQ(group->currentIndex(), 1);
}

TEST_F(DocumentCommands, WalkingBackThroughTheRecentlyEditedFiles)
{
  TProject& project = TProject::Instance();
  std::vector<TDocument*> documents;
  for (int i = 0; i < 3; ++i) {
    documents.push_back(new TTextDocument(&texts));
    // Each inserted document becomes the active one, so the order of insertion is also the order
    // of use.
    project.InsertDoc(documents.back(), TDocManager::kVisible, TFilePlacement::DefaultValid(), 1);
  }
  const auto active = [] { return TDocManager::Instance().ActiveDoc(); };
  ASSERT_EQ(active(), documents[2]);
  // A, B, C with C active: B, then A; then the walk starts again from the order it left.
  window->_ActLastEditedFile(nullptr);
  EXPECT_EQ(active(), documents[1]);
  window->_ActLastEditedFile(nullptr);
  EXPECT_EQ(active(), documents[0]);
  window->_ActLastEditedFile(nullptr);
  // The first two steps went from C to B to A. A third step does not run off the end: with A
  // active, the file used before it is B, so the new walk begins there.
  EXPECT_EQ(active(), documents[1]);

  // Toggling goes back to the file before, and back again.
  window->_ActToggleEditedFile(nullptr);
  // Toggling swaps the two files used last. B is active and A was active before it, so the first
  // toggle gives A and the second gives B again.
  EXPECT_EQ(active(), documents[0]);
  window->_ActToggleEditedFile(nullptr);
  EXPECT_EQ(active(), documents[1]);

  // The kind of the focused file: nothing to switch to.
  window->_ActSwitchToWaveWorkspace(nullptr);
  EXPECT_EQ(active(), documents[1]);
}

TEST_F(DocumentCommands, NewAndOpenFileMenusAndTheMenuOfKinds)
{
  QMenu* newFile = window->NewFileMenu();
  // Asking twice must return the same pointer, so callers may keep the menu and it does not gather
  // a second set of entries.
  EXPECT_EQ(window->NewFileMenu(), newFile) << "built once";
  QStringList entries;
  for (QAction* action : newFile->actions())
    entries << action->text();
  EXPECT_EQ(entries, QStringList({"New File", "Audio File", "Audio Montage", "Podcast"}));

  // The list compared below has to hold exactly one recent file, the one added next.
  TFileHistorian::Instance().Clear(); // without the files the fixture opened
  TFileHistorian::Instance().AddRecentFile(TFileName("/music/take.txt"), texts.Id(), {},
                                           QDateTime::currentDateTime(), 0);
  QMenu* openFile = window->OpenFileMenu();
  // QMenu emits this signal just before it opens; emitting it by hand runs the refill without
  // showing the menu. It is done twice so that a refill that only appended would list take.txt
  // twice.
  emit openFile->aboutToShow();
  emit openFile->aboutToShow();
  entries.clear();
  for (QAction* action : openFile->actions())
    entries << action->text();
  EXPECT_EQ(entries, QStringList({"Open File", "Audio File...", "Audio Montage...", "Podcast...",
                                  "Open Files from Clipboard", "take.txt", "Open recent..."}))
      << "the recent files are filled in anew each time";
  // Files copied in the file manager: the entry applies and opens them.
  QApplication::clipboard()->clear();
  emit openFile->aboutToShow();
  // Position 4 is "Open Files from Clipboard", counting "Open File" as 0 and the three kinds as 1
  // to 3. The ASSERT_TRUE further down relies on the same position.
  EXPECT_FALSE(openFile->actions().at(4)->isEnabled()) << "nothing copied";
  QTemporaryDir folder;
  const QString copiedFile = QDir(folder.path()).filePath("copied.txt");
  QFile(copiedFile).open(QIODevice::WriteOnly);
  auto* copied = new QMimeData;
  copied->setUrls({QUrl::fromLocalFile(copiedFile)});
  // The clipboard takes ownership of the mime data, so the test must not delete it.
  QApplication::clipboard()->setMimeData(copied);
  emit openFile->aboutToShow();
  // Looked up again after the refill, because an action pointer taken before it may no longer
  // belong to the menu.
  QAction* clipboardEntry = openFile->actions().at(4);
  ASSERT_TRUE(clipboardEntry->isEnabled());
  clipboardEntry->trigger();
  EXPECT_TRUE(TDocManager::Instance().FindDocument(TFileName(copiedFile)));
  // The clipboard and the file history outlive this test, and the copied file's folder disappears
  // with it, so both are emptied here.
  QApplication::clipboard()->clear();
  TFileHistorian::Instance().Clear();

  QList<TFileName> chosen;
  // The callback writes to chosen by reference. The menu is declared after the list and so is
  // destroyed before it.
  std::unique_ptr<QMenu> kinds(
      CreateOpenFileOfKindMenu(window.get(), [&](const QList<TFileName>& names) { chosen = names; }));
  ASSERT_EQ(kinds->actions().size(), 1) << "only the kinds that exist";
  EXPECT_EQ(kinds->actions()[0]->text(), "Text File...");
  TScopedScriptedMessages script;
  // These paths need not exist, since the callback only receives the names and opens nothing.
  script->ExpectFiles(EMessageKind::kOpenFiles, "Open", {"/music/a.txt", "/music/b.txt"});
  kinds->actions()[0]->trigger();
  EXPECT_EQ(chosen, QList<TFileName>({TFileName("/music/a.txt"), TFileName("/music/b.txt")}));
}

// The function target is the active file, and its own check mark decides. With a and b checked and
// c as the target, only c is taken; once c is checked too, all three are.
TEST_F(DocumentCommands, AddToMontageTakesTheSelectedTabsOnlyWhenTheTargetIsOneOfThem)
{
  TFakeWorkspaceMontage montageFiles;
  // As the montages' signaler, it takes only the views of montages.
  TDocumentSignaler montageSignaler{"AudioMontage", [](QObject* o) -> TView* {
                                      auto* view = qobject_cast<TView*>(o);
                                      // Null comes back for an object that is not a view, for a
                                      // view without a document and for a document of another
                                      // type, so ordinary audio file views are not taken for
                                      // montages.
                                      const TDocument* document = view ? view->GetDocument() : nullptr;
                                      return document && document->GetDocType() == kDocTypeAudioMontage
                                                 ? view
                                                 : nullptr;
                                    }};
  RegisterDocumentSignaler(&montageSignaler);
  TProject& project = TProject::Instance();
  std::vector<TDocument*> documents;
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
    documents.push_back(new TTextDocument(&texts));
    // The name is set before the insertion, and the file need not exist. A document without a name
    // counts as unsaved, which the last part of the test relies on.
    documents.back()->SetFileName(TFileName(QStringLiteral("/tmp/") + name));
    project.InsertDoc(documents.back(), TDocManager::kVisible, TFilePlacement::DefaultValid(), 1);
  }
  auto* group = qobject_cast<TFileTabGroup*>(window->EditArea()->ActiveDockSpace()->TabGroups().value(0));
  ASSERT_TRUE(group);
  const auto key = [&](int i) { return project.FindFirstFileItemReferringTo(documents[i])->key; };
  // The file inserted last is the target, which is what the two selections below are built around.
  ASSERT_EQ(project.FileItemAsFunctionTarget()->key, key(2));

  group->SetFileItemChecked(key(0), true);
  group->SetFileItemChecked(key(1), true);
  EXPECT_EQ(window->CollectFilesForMontage(), QList<TFileName>({TFileName("/tmp/c.txt")}))
      << "the target is not selected: it goes alone";
  group->SetFileItemChecked(key(2), true);
  EXPECT_EQ(window->CollectFilesForMontage(),
            QList<TFileName>({TFileName("/tmp/a.txt"), TFileName("/tmp/b.txt"), TFileName("/tmp/c.txt")}));

  TActionRegistry& registry = *window->GetActionRegistry();
  registry.CreateAction("ActAddToMontage");
  registry.ConnectActions(window.get());
  registry.UpdateAction("ActAddToMontage");
  EXPECT_FALSE(registry.Find("ActAddToMontage")->isEnabled()) << "no montage was shown";
  TTextFactory montageKind{"AudioMontage", kDocTypeAudioMontage, "200"};
  // The montage is not inserted into the project, so c.txt stays the active file and the command
  // can find the montage only through the last view given to the signaler.
  auto* montage = new TTextDocument(&montageKind);
  auto* montageView = new TView(montage, nullptr);
  montageSignaler.SetLastView(montageView);
  // Setting the last view is followed by an explicit refresh, and the enabled state is read only
  // after that.
  registry.UpdateAction("ActAddToMontage");
  EXPECT_TRUE(registry.Find("ActAddToMontage")->isEnabled());
  registry.TriggerAction("ActAddToMontage");
  EXPECT_EQ(montageFiles.addedTo, montage) << "the montage shown last, while an audio file is active";
  EXPECT_EQ(montageFiles.addedNames, QStringList({"a.txt", "b.txt", "c.txt"}));

  // One unsaved file among the selected: the user is told and nothing is added.
  auto* unsaved = new TTextDocument(&texts);
  // The new document becomes the target and is checked as well, so the selection is now four
  // files, one of them without a name. That one stops the whole command, and the three saved files
  // are not added either.
  project.InsertDoc(unsaved, TDocManager::kVisible, TFilePlacement::DefaultValid(), 1);
  group->SetFileItemChecked(project.FindFirstFileItemReferringTo(unsaved)->key, true);
  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kExclam, "must be saved");
  // Emptied so that the names from the earlier, successful run cannot be mistaken for a result of
  // this one.
  montageFiles.addedNames.clear();
  window->_ActAddToMontage(nullptr);
  EXPECT_TRUE(montageFiles.addedNames.isEmpty());
  EXPECT_EQ(messages->PendingSteps(), 0);
  EXPECT_TRUE(messages->Unexpected().isEmpty());

  // Checking tabs in one group clears the checks of the others.
  auto* other = qobject_cast<TFileTabGroup*>(window->EditArea()->ActiveDockSpace()->TabGroups().value(0));
  // With null no group is exempt, so the checks of all the groups are cleared, including the one
  // used above.
  window->EditArea()->ResetCheckedFileItemsExcept(nullptr);
  EXPECT_TRUE(other->CheckedFileItems().isEmpty());
  // The order matters: the signaler forgets the view before the view is deleted, and it is
  // unregistered before it goes out of scope as a local object.
  montageSignaler.SetLastView(nullptr);
  delete montageView;
  UnregisterDocumentSignaler(&montageSignaler);
}

// All nine commands ask for page 8 and differ only in the sub-page. ActEditPreferences and
// ActEditGlobalPreferences lead to the same one, 11.
TEST_F(DocumentCommands, ThePreferenceCommandsOpenTheirPagesOfThePreferences)
{
  TRecordingBackstage backstage;
  window->SetBackstage(&backstage);
  TActionRegistry& registry = *window->GetActionRegistry();
  const struct
  {
    const char* command;
    int subPage;
  } cases[] = {
      {"ActEditPreferences", 11}, {"ActEditGlobalPreferences", 11}, {"ActAudioStreamingSettings", 12},
      {"ActEditShortcuts", 13},   {"ActAudioPluginSettings", 14},   {"ActRemoteControlDevices", 15},
      {"ActFolderPref", 16},      {"ActVariablesAndSnippets", 17},  {"ActMontagePrefs", 20}};
  for (const auto& c : cases)
    registry.CreateAction(c.command);
  registry.ConnectActions(window.get());
  registry.UpdateAllActions();
  // Checked before the first trigger, so a page recorded by now could only come from connecting or
  // refreshing the commands.
  EXPECT_TRUE(backstage.pages.empty()) << "refreshing opens nothing";
  for (const auto& c : cases) {
    backstage.pages.clear();
    registry.TriggerAction(c.command);
    // Comparing the whole list checks both that the command asked exactly once and that it asked
    // for the right page.
    EXPECT_EQ(backstage.pages, (std::vector<std::pair<int, int>>{{8, c.subPage}})) << c.command;
  }
}

TEST_F(DocumentCommands, TheAudioFileViewsReachTheWindowsCommandsAndTabGroups)
{
  TRecordingBackstage backstage;
  window->SetBackstage(&backstage);
  TWaveViewWindowAnswers answers;
  // The views' pop-up menus come from the window's own commands.
  EXPECT_EQ(answers.GetActionRegistry(), window->GetActionRegistry());
  TWaveViewWindowSignaler& views = TWaveViewWindowSignaler::Instance();
  // The view's request opens the audio files preferences on the asked page.
  int shownPage = -1;
  // The request below shows a modal dialog and returns only when it is closed. The timer is
  // therefore set up first; it fires in the dialog's own event loop, reads the current tab and
  // rejects the dialog so that the test can go on.
  QTimer::singleShot(0, [&shownPage] {
    auto* dialog = qobject_cast<TWavePreferencesDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    shownPage = dialog->m_tabs->currentIndex();
    dialog->reject();
  });
  emit views.SignalShowWavePreferences(2);
  EXPECT_EQ(shownPage, 2);
  EXPECT_TRUE(backstage.pages.empty());
  EXPECT_FALSE(answers.IsBackstageCovering());

  TProject::Instance().InsertDoc(new TTextDocument(&texts), TDocManager::kVisible,
                                 TFilePlacement::DefaultValid(), 1);
  // The status bar's key indicator runs the window's command, which shows
  // the sample attributes window, and closes it again.
  ASSERT_TRUE(g_windowManager);
  // Returns only the status. The placement is an output that the call fills in and this test does
  // not need.
  const auto status = [] {
    int placement = 0;
    return g_windowManager->GetTabPanelVisibilityStatus("SampleAttributesWindow", &placement);
  };
  emit views.SignalShowSampleAttributes();
  EXPECT_EQ(status(), 3) << "in view";
  emit views.SignalShowSampleAttributes();
  EXPECT_EQ(status(), 1) << "closed";
  TTabGroup* group = window->EditArea()->ActiveDockSpace()->TabGroups().value(0);
  ASSERT_TRUE(group && group->CurrentPanel());
  QWidget* holder = window->EditArea()->ViewHost();
  EXPECT_FALSE(answers.IsInCrowdedTabGroup(group->CurrentPanel()));
  EXPECT_FALSE(answers.IsInCrowdedTabGroup(holder)) << "one tab group";
  // Splitting gives the dock space a second tab group, and that is what makes a group count as
  // crowded. With one group, the same questions were answered with false above.
  window->EditArea()->_SplitVertically(qobject_cast<TFileTabGroup*>(group));
  EXPECT_TRUE(answers.IsInCrowdedTabGroup(group->CurrentPanel()));
  // A view being made for this file group sees the group it is going to.
  EXPECT_TRUE(answers.IsInCrowdedTabGroup(holder));
  // The window itself lies in no tab group, so it does not count as crowded even though there are
  // now two groups.
  EXPECT_FALSE(answers.IsInCrowdedTabGroup(window.get()));
}

TEST_F(DocumentCommands, TheSpecifiedFileCommandsOpenOnlyExistingFilesNamedInFull)
{
  const QString folder = TTestEnvironment::NewFolder("specified");
  QFile file(folder + "/take.txt");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  TActionRegistry& registry = *window->GetActionRegistry();
  for (const char* key : {"ActOpenSpecifiedWave", "ActOpenSpecifiedMontage"})
    registry.CreateAction(key);
  registry.ConnectActions(window.get());
  registry.UpdateAllActions();
  // Four names that must open nothing: a name without its folder, a file that does not exist, a
  // folder in place of a file, and an empty name.
  for (const QString& name : {QString("take.txt"), folder + "/missing.txt", folder, QString()})
    registry.TriggerAction("ActOpenSpecifiedWave", name);
  registry.TriggerAction("ActOpenSpecifiedMontage", folder + "/take.txt"); // no montage factory
  // One check covers the five calls above, since any document opened by one of them would still be
  // in the list.
  EXPECT_TRUE(TDocManager::Instance().Documents().isEmpty());
  registry.TriggerAction("ActOpenSpecifiedWave", folder + "/take.txt");
  ASSERT_EQ(TDocManager::Instance().Documents().size(), 1);
  EXPECT_EQ(TDocManager::Instance().Documents().first()->GetFileName().qString(), folder + "/take.txt");
  // A command that carries its file.
  TDocManager::Instance().DeleteAllDocuments();
  // The path travels as a property of the action, and the command is then triggered without an
  // argument.
  registry.Find("ActOpenSpecifiedWave")->setProperty("_zid_SpecifiedFile", folder + "/take.txt");
  registry.TriggerAction("ActOpenSpecifiedWave");
  EXPECT_EQ(TDocManager::Instance().Documents().size(), 1);
}

TEST_F(DocumentCommands, ThePerPresetCommandsOfTheFactoryTransportPresets)
{
  TActionRegistry& registry = *window->GetActionRegistry();
  for (const char* key : {"ActApplyTransportPreset>0", "ActApplyTransportPreset>1",
                          "ActApplyTransportPreset>2", "ActApplyTransportPreset>4"})
    EXPECT_NE(registry.Find(key), nullptr) << key;
  // Number 3 has no command although 4 has one, so code that walks through the presets must not
  // stop at the first number missing.
  EXPECT_EQ(registry.Find("ActApplyTransportPreset>3"), nullptr);
  EXPECT_EQ(registry.Find("ActApplyTransportPreset>1")->text(), "Skip Selection");
  // The property keeps the %factory% placeholder as it is written, so whoever reads it has to
  // resolve the folder.
  EXPECT_EQ(registry.Find("ActApplyTransportPreset>1")->property("_zid_PresetFile").toString(),
            "%factory%/Skip Selection.dat");
}

// Command names count from 1 and ControlWindow counts from 0, so ActControlWindow2 belongs to
// ControlWindow(1). Triggering the command again hides the window.
TEST_F(DocumentCommands, ControlWindowCommandsShowTheWindowsUnderTheirNames)
{
  TActionRegistry& registry = *window->GetActionRegistry();
  ASSERT_NE(registry.Find("ActControlWindow2"), nullptr) << "the Windows menu made the command";
  registry.TriggerAction("ActControlWindow2");
  ASSERT_NE(g_windowManager->ControlWindow(1), nullptr);
  EXPECT_TRUE(g_windowManager->ControlWindow(1)->isVisible());
  registry.TriggerAction("ActControlWindow2");
  EXPECT_FALSE(g_windowManager->ControlWindow(1)->isVisible());
  g_windowManager->SetControlWindowNames({"", "Mastering", "", ""});
  EXPECT_EQ(registry.Find("ActControlWindow2")->text(), "Mastering");
  // An empty name falls back to the numbered default, so only the second command changes its text.
  EXPECT_EQ(registry.Find("ActControlWindow1")->text(), "Control Window 1");
  g_windowManager->SetControlWindowNames({"", "", "", ""});
}

// The external images are chosen first and the internal ones last, so both directions are covered
// and the process-wide choice ends on the internal images.
TEST_F(DocumentCommands, TheImageSourceCommandsAreExclusive)
{
  TActionRegistry& registry = *window->GetActionRegistry();
  for (const char* key : {"ActInternalPixmaps", "ActExternalPixmaps"})
    registry.CreateAction(key);
  registry.ConnectActions(window.get());
  registry.TriggerAction("ActExternalPixmaps");
  EXPECT_TRUE(UsingExternalPixmaps());
  EXPECT_TRUE(registry.Find("ActExternalPixmaps")->isChecked());
  EXPECT_FALSE(registry.Find("ActInternalPixmaps")->isChecked());
  registry.TriggerAction("ActInternalPixmaps");
  EXPECT_FALSE(UsingExternalPixmaps());
  EXPECT_TRUE(registry.Find("ActInternalPixmaps")->isChecked());
  EXPECT_FALSE(registry.Find("ActExternalPixmaps")->isChecked());
}

namespace {

// A ribbon that records the tabs it is asked to bring to the front.
class TTabRecordingRibbon : public TAbstractRibbon
{
public:
  using TAbstractRibbon::TAbstractRibbon;
  bool ActivateTab(int tabIndex, bool userAction) override
  {
    // The sign carries userAction: tab 6 is recorded as 6 when the user asked for it and as -6
    // otherwise. Tab 0 is recorded as 0 either way.
    tabs << tabIndex * (userAction ? 1 : -1);
    return true;
  }
  QList<int> tabs;
};

class TRecordingBars : public TStandInBars
{
public:
  TAbstractRibbon* CreateRibbon(QWidget* editArea, QWidget*) override
  {
    // The pointer is kept only for looking at the ribbon and is not deleted here. The test reads
    // it while the window is alive.
    return ribbon = new TTabRecordingRibbon(editArea);
  }
  TTabRecordingRibbon* ribbon = nullptr;
};

class TBackstageToggles : public IWorkspaceBackstage
{
public:
  // Visibility follows from the number of toggles: hidden at 0, shown at 1, hidden again at 2.
  bool IsVisible() const override { return toggles % 2 == 1; }
  void Toggle() override { ++toggles; }
  int toggles = 0;
};

} // namespace

TEST(RibbonCommands, TheTabCommandsForceTheirTabsAndTheBackstageToggles)
{
  TRecordingBars bars;
  // Installed before the window is built, so that the ribbon it gets is the recording one.
  TScopedWorkspaceBars installedBars{bars};
  TBackstageToggles backstage;
  TFakeWorkspaceStartUp startUp;
  TActionRegistry::RegisterActionSeeds(kWorkspaceCommandSeeds);
  TWindowLayoutConfig().SaveAsLastUsed();
  {
    // The inner block destroys the window before the shared tables are cleared below, and before
    // the bars and the backstage declared outside it.
    TMainWorkspace window;
    window.SetBackstage(&backstage);
    window.RunStartUp();
    TActionRegistry& registry = *window.GetActionRegistry();
    for (const char* key : {"ActActivateRibbonView", "ActActivateRibbonEdit", "ActActivateRibbonInsert",
                            "ActActivateRibbonProcess", "ActActivateRibbonFade", "ActActivateRibbonEnvelope",
                            "ActActivateRibbonRender", "ActToggleBackstageView"})
      registry.CreateAction(key);
    registry.ConnectActions(&window);
    registry.UpdateAllActions();
    ASSERT_TRUE(bars.ribbon);
    EXPECT_TRUE(bars.ribbon->tabs.isEmpty()) << "refreshing the commands activates nothing";
    for (const char* key : {"ActActivateRibbonRender", "ActActivateRibbonView", "ActActivateRibbonFade"})
      registry.TriggerAction(key);
    registry.TriggerAction("ActToggleBackstageView");
    // The numbers are the tabs' places in the list of commands above, with View as 0, Fade as 4
    // and Render as 6, in the order triggered. The positive 6 and 4 also show that userAction was
    // true.
    EXPECT_EQ(bars.ribbon->tabs, QList<int>({6, 0, 4}));
    EXPECT_EQ(backstage.toggles, 1);
    window._ActSwitchToControlWindow(nullptr);
    EXPECT_EQ(backstage.toggles, 1) << "already shown";
    registry.TriggerAction("ActToggleBackstageView");
    window._ActSwitchToControlWindow(nullptr);
    // The second toggle hid the backstage, so switching to the control window had to toggle a
    // third time. While it was visible, after the first toggle, the same call left the count at 1.
    EXPECT_TRUE(backstage.IsVisible()) << "shown again";
  }
  TActionRegistry::ClearRegisteredSeeds();
  g_tabPanelRegistry.clear();
  g_tabPanelSortPriority.clear();
  TProject::Instance().EndProject();
}
