/*
 * Tests the backstage's Open page: its navigator, the memory of the child chosen last, and the
 * list of recent files with its marks, buttons and menu. A test first adds recent entries, then
 * calls MakeView and mostly ShowRecentFiles, and acts on the list by clicks, signals or direct
 * calls. What was opened is read from the recording factory, and marks from the page's model. The
 * saved navigator memory and the file browser are shared by the process, so the fixture clears
 * them around each test.
 */
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/NavigatorMemory.h"
#include "gui/backstage/TBackstageOpenPage.h"
#include "gui/backstage/TLruItemModel.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/backstage/tests/BackstageFixture.h"
#include "gui/filebrowser/TFileBrowser.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include <limits>

namespace {

// An id is 256 times the number of the document kind plus the child's position, as
// NavigatorChildId shows for podcasts with 256 * 6 + 1. Here 257 is 256 * 1 + 1 and 259 is 256 * 1
// + 3.
constexpr int kBrowse = 256, kRecentFiles = 257, kRevert = 259; // the audio-file folder's children

class OpenPageTest : public BackstageFixture
{
protected:
  OpenPageTest()
  {
    TBackstageOpenPage::SavedMemory().clear();
    m_window.resize(1000, 700);
    m_window.show();
  }
  // The view goes first, while its window and the browser still exist. The memory is cleared last,
  // so nothing stored while the view closes reaches the next test. Deleting a null view is
  // harmless in tests that made none.
  ~OpenPageTest() override
  {
    delete m_view;
    TFileBrowser::DestroyInstance();
    TBackstageOpenPage::SavedMemory().clear();
  }

  // Not part of the constructor, so that tests can add entries and set factory options first, or
  // build a second view. After deleting m_view, m_page dangles until this is called again.
  void MakeView()
  {
    m_view = new TSonmiraBackstageView(&m_window, nullptr, nullptr);
    m_page = m_view->OpenPageWidget();
  }
  // A failed ASSERT leaves only this helper; the calling test would carry on.
  void ShowRecentFiles()
  {
    m_view->OpenPage(kBackstageOpen, kSubPageWave);
    ASSERT_TRUE(m_page->Navigator()->TriggerParentAndChild("Wave", kRecentFiles));
    ASSERT_TRUE(m_page->LruModel());
  }
  QTableView* List() const { return m_page->m_lruItems; }
  // Rows are counted as the list shows them. Plain clicks add up: rows 0 and 2 clicked one after
  // the other are both marked.
  void ClickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
  {
    const QRect cell = List()->visualRect(List()->model()->index(row, TLruItemModel::kPath));
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, modifiers, cell.center());
  }

  TRecordingFactory m_waves{"Wave", kDocTypeWave, "w", false};
  QWidget m_window;
  TSonmiraBackstageView* m_view = nullptr;
  TBackstageOpenPage* m_page = nullptr;
};

} // namespace

TEST_F(OpenPageTest, TheFirstShowOpensTheAudioFileFolderOnItsFirstChild)
{
  MakeView();
  m_view->OpenPage(kBackstageOpen, 0);
  TNavigatorMenu* navigator = m_page->Navigator();
  EXPECT_EQ(navigator->ActiveFolderId(), "Wave");
  QList<int> ids;
  for (QAction* child : navigator->ChildActions())
    ids << child->property("_zid_NavigatorId").toInt();
  EXPECT_EQ(ids, QList<int>({kBrowse, kRecentFiles, kRevert}));
  EXPECT_EQ(navigator->ActiveChildAction(), navigator->ChildAction(kBrowse));
  EXPECT_EQ(m_page->m_subPages->currentWidget(), TFileBrowser::Instance());
  EXPECT_EQ(TFileBrowser::Instance()->FileAction(), int(kFileActionOpen));
  // Folders of types without a document kind give way to separators.
  EXPECT_FALSE(navigator->StableAction("AudioMontage"));
  // One factory exists in this test, so a single kind has a folder.
  EXPECT_EQ(navigator->NumFolderActions(), 1);
  EXPECT_FALSE(navigator->ChildAction(kRevert)->isEnabled()); // no changed document
  EXPECT_EQ(NavigatorChildId(kDocTypePodcast, 1), 256 * 6 + 1);
}

TEST_F(OpenPageTest, TheChildChosenLastComesBackThroughTheSetting)
{
  MakeView();
  ShowRecentFiles();
  // Hiding the view stores the active child in the static memory, under the folder's id.
  m_view->_Hide();
  EXPECT_EQ(TBackstageOpenPage::SavedMemory().value("Wave").toInt(), kRecentFiles);
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Test");
  WriteNavigatorMemory(out, "his", TBackstageOpenPage::SavedMemory());
  // The stale entry must be gone afterwards: reading replaces the map and does not merge into it.
  TNavigatorMemory read{{"Stale", 1}};
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  ReadNavigatorMemory(in, "his", read);
  EXPECT_EQ(read, TBackstageOpenPage::SavedMemory());
  {
    // A count far beyond the stored entries reads the entries there are.
    TTaggedSectionScope section(out, "his");
    // The section is opened again in the same stream to overwrite its count. The reader must stop
    // at the last stored entry and not run or allocate up to the number given.
    out.SetValue(std::numeric_limits<int>::max(), "cnt");
  }
  TNavigatorMemory hostile;
  TTaggedInputStream hostileIn(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  ReadNavigatorMemory(hostileIn, "his", hostile);
  EXPECT_EQ(hostile, TBackstageOpenPage::SavedMemory());

  // The memory is static and outlives the view, so the new view opens on the recent files and not
  // on the first child.
  delete m_view;
  MakeView();
  m_view->OpenPage(kBackstageOpen, 0);
  EXPECT_EQ(m_page->Navigator()->ActiveChildAction(), m_page->Navigator()->ChildAction(kRecentFiles));
  EXPECT_EQ(m_page->m_subPages->currentWidget(), m_page->m_recentFilesPage);
}

TEST_F(OpenPageTest, AnEmptyMemoryWritesNoSection)
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Test");
  WriteNavigatorMemory(out, "his", {});
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  // An absent section, and not one with a count of 0, stands for an empty memory.
  EXPECT_FALSE(TTaggedSectionScope(in, "his").Exists());
}

TEST_F(OpenPageTest, OneFileKindOpensOnlyTheFirstMarkedRowAndOpenNeedsOneRange)
{
  // The first letter is used as the time, so c.wav is the newest and stands in row 0.
  for (const char* name : {"a.wav", "b.wav", "c.wav"})
    AddRecent(m_waves, MakeFile(name), name[0]);
  MakeView();
  ShowRecentFiles(); // c, b, a
  QPushButton* open = m_page->OpenButton();
  EXPECT_FALSE(open->isEnabled());
  ClickRow(0);
  // Row 1 between them stays unmarked, so the selection has two ranges. That blocks Open for a
  // kind that takes one file, but not Remove.
  ClickRow(2);
  EXPECT_TRUE(m_page->LruModel()->IsMarked(0));
  EXPECT_TRUE(m_page->LruModel()->IsMarked(2));
  EXPECT_FALSE(open->isEnabled()); // two ranges for a kind that opens one file
  EXPECT_TRUE(m_page->m_removeSelected->isEnabled());
  // Row 2 is activated, yet c.wav in row 0 is opened: the first marked row counts, not the
  // activated one.
  emit List()->activated(List()->model()->index(2, 0));
  EXPECT_EQ(m_waves.opened, QStringList({"c.wav"}));
  EXPECT_FALSE(m_view->isVisible());
}

TEST_F(OpenPageTest, SeveralFileKindsOpenEveryMarkedRowInTheShownOrder)
{
  // Set before the view is made. With this option two separate ranges no longer disable the Open
  // button.
  m_waves.SetOptions(TDocFactory::kEditable | TDocFactory::kOpensSeveralFiles);
  for (const char* name : {"a.wav", "b.wav", "c.wav"})
    AddRecent(m_waves, MakeFile(name), name[0]);
  MakeView();
  ShowRecentFiles();
  // Clicked from the bottom up, while the files open from the top down: the order of the rows
  // decides, not that of the clicks.
  ClickRow(2);
  ClickRow(0);
  EXPECT_TRUE(m_page->OpenButton()->isEnabled());
  m_page->TriggerDefaultAction();
  EXPECT_EQ(m_waves.opened, QStringList({"c.wav", "a.wav"}));
  EXPECT_FALSE(m_view->isVisible());
}

TEST_F(OpenPageTest, SortingClearsTheSelectionAndTheMarks)
{
  for (const char* name : {"a.wav", "b.wav"})
    AddRecent(m_waves, MakeFile(name), name[0]);
  MakeView();
  ShowRecentFiles();
  ClickRow(0);
  ASSERT_TRUE(m_page->OpenButton()->isEnabled());
  // Changing the header's indicator sorts the list. In the model marks move along with their
  // entries, so the page has to clear them itself; both rows are checked because the mark could
  // have moved.
  List()->horizontalHeader()->setSortIndicator(TLruItemModel::kName, Qt::AscendingOrder);
  EXPECT_FALSE(List()->selectionModel()->hasSelection());
  EXPECT_FALSE(m_page->LruModel()->IsMarked(0));
  EXPECT_FALSE(m_page->LruModel()->IsMarked(1));
  EXPECT_FALSE(m_page->OpenButton()->isEnabled());
  EXPECT_FALSE(m_page->m_removeSelected->isEnabled());
  EXPECT_EQ(List()->model()->index(0, 0).data().toString(), "a.wav");
}

TEST_F(OpenPageTest, RemovalsStayRemovedAfterThePageIsHiddenAndShownAgain)
{
  // Created before the view, so that the navigator gets a podcast folder to switch to.
  TRecordingFactory podcasts("Podcast", kDocTypePodcast, "p", false);
  AddRecent(m_waves, MakeFile("a.wav"), 1);
  AddRecent(m_waves, MakeFile("b.wav"), 2);
  MakeView();
  ShowRecentFiles();
  ClickRow(0);
  QTest::mouseClick(m_page->m_removeSelected, Qt::LeftButton);
  EXPECT_EQ(List()->model()->rowCount(), 1);
  // Another kind's list, then back: the removal was written back on the way.
  ASSERT_TRUE(m_page->Navigator()->TriggerParentAndChild("Podcast", NavigatorChildId(kDocTypePodcast, 1)));
  EXPECT_EQ(m_page->LruModel()->columnCount(), 3);
  ASSERT_TRUE(m_page->Navigator()->TriggerParentAndChild("Wave", kRecentFiles));
  ASSERT_EQ(List()->model()->rowCount(), 1);
  EXPECT_EQ(List()->model()->index(0, 0).data().toString(), "a.wav");
  EXPECT_EQ(TFileHistorian::Instance().ExtractSubSet(kFileHistoryRecent, kDocTypeWave).size(), 1u);
}

TEST_F(OpenPageTest, RemovingMissingFilesReportsTheCountAndEmptiesTheList)
{
  // Path only builds the name and creates no file, so the entry counts as missing.
  AddRecent(m_waves, Path("gone.wav"), 1);
  MakeView();
  ShowRecentFiles();
  EXPECT_TRUE(m_page->m_removeNonExisting->isEnabled());
  TScopedScriptedMessages messages;
  // Scripted before the click, because the message appears while the click is being handled.
  messages->Expect(EMessageKind::kInfo, "Number of removed files: 1");
  QTest::mouseClick(m_page->m_removeNonExisting, Qt::LeftButton);
  EXPECT_EQ(messages->PendingSteps(), 0);
  EXPECT_TRUE(messages->Unexpected().isEmpty());
  EXPECT_FALSE(m_page->m_removeNonExisting->isEnabled());
}

TEST_F(OpenPageTest, DraggingRowsOutOfTheListHidesTheView)
{
  MakeView();
  m_view->OpenPage(kBackstageOpen, kSubPageWave);
  ASSERT_EQ(m_page->m_subPages->currentWidget(), TFileBrowser::Instance());
  // Emitted by hand in place of a real mouse drag in the browser. Events are processed before the
  // check, so a hide that was only queued has taken effect too.
  emit TFileBrowser::Instance()->SignalUserStartsDragging();
  QCoreApplication::processEvents();
  EXPECT_FALSE(m_view->isVisible());
}

TEST_F(OpenPageTest, TheContextMenuMarksAnUnselectedNameBeforeItOpens)
{
  for (const char* name : {"a.wav", "b.wav"})
    AddRecent(m_waves, MakeFile(name), name[0]);
  MakeView();
  ShowRecentFiles(); // b, a
  TScriptedModalRunner runner;
  runner.onMenu = [](const QStringList&) { return QString(); };
  const QModelIndex pathOfA = List()->model()->index(1, TLruItemModel::kPath);
  // The slot is called directly with a point in viewport coordinates, which is what visualRect
  // returns.
  m_page->_LruContextMenu(List()->visualRect(pathOfA).center());
  EXPECT_FALSE(m_page->LruModel()->IsMarked(1)) << "a click in the Path column selects nothing";
  ASSERT_EQ(runner.menus.size(), 1);
  EXPECT_EQ(runner.menus.last(), QStringList({"Open selected files", "Remove selected files"}));

  runner.onMenu = [](const QStringList&) { return QString("Open selected files"); };
  const QModelIndex nameOfA = List()->model()->index(1, TLruItemModel::kName);
  m_page->_LruContextMenu(List()->visualRect(nameOfA).center());
  // The right click marked a.wav before the menu opened, so "Open selected files" had a row to
  // work on. The list of opened files holds a.wav alone, so the first menu opened nothing.
  EXPECT_TRUE(m_page->LruModel()->IsMarked(1));
  EXPECT_EQ(m_waves.opened, QStringList({"a.wav"}));
}
