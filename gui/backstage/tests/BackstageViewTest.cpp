/*
 * Drives a backstage view built on a small visible window and checks which page it shows, whether
 * it shows at all, and how its Import page steers the shared file browser. Requests go in through
 * OpenPage, navigator actions, key presses or signals emitted by hand, and the results are read
 * back from the view, its pages and the browser. The browser and its pending state are shared by
 * the whole process, so the fixture destroys the browser after each test and the state test clears
 * the pending text itself. View state travels through a binary tagged stream whose section name
 * must match when it is read.
 */
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageImportPage.h"
#include "gui/backstage/TBackstageNewPage.h"
#include "gui/backstage/TBackstageOpenPage.h"
#include "gui/backstage/TBackstageToolsPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/backstage/tests/BackstageFixture.h"
#include "gui/filebrowser/TFileBrowser.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWidgetAction>

namespace {

class BackstageViewTest : public BackstageFixture
{
protected:
  // The view is a child of m_window, and Qt reports a child as visible only while its parents are
  // shown, so the isVisible checks need this window on screen.
  BackstageViewTest()
  {
    m_window.resize(900, 700);
    m_window.show();
  }
  // The body runs before the members are destroyed, so the browser goes while the view and its
  // pages still exist.
  ~BackstageViewTest() override { TFileBrowser::DestroyInstance(); }

  TRecordingFactory m_waves{"Wave", kDocTypeWave, "w", true};
  QWidget m_window;
  // Declared after m_window and so destroyed before it; the view leaves its parent's child list
  // instead of being deleted a second time by it.
  TSonmiraBackstageView m_view{&m_window, nullptr, nullptr};
};

QByteArray WrittenState(const TSonmiraBackstageView& view)
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Test");
  view.WriteState(out, 0, "Backstage", 0);
  return out.GetAsByteArray();
}

} // namespace

TEST_F(BackstageViewTest, ListsThePagesInTheirOrderAndGroups)
{
  QStringList titles;
  for (TBackstagePage* page : m_view.Pages())
    titles << page->windowTitle();
  EXPECT_EQ(titles, QStringList({"Info", "New", "Open", "Import", "Save As", "Save All", "Export",
                                 "Preferences", "Tools"}));
  QList<int> positions;
  for (TBackstagePage* page : m_view.Pages())
    positions << m_view.PageButton(page)->property("_zid_GroupPosition").toInt();
  // Matched to the titles above, 6 falls on New, Save As and Preferences, 3 on Open and Save All,
  // 5 on Import, Export and Tools, and 1 on Info, which is alone in its group.
  EXPECT_EQ(positions, QList<int>({1, 6, 3, 5, 6, 3, 5, 6, 5}));
  EXPECT_EQ(m_view.PageAction(m_view.Page(kBackstageSaveAll)), m_view.SaveAllAction());
  EXPECT_EQ(qobject_cast<QWidgetAction*>(m_view.InfoAction())->defaultWidget(), m_view.Page(kBackstageInfo));
}

TEST_F(BackstageViewTest, NewPageRequestsForSomeSubPagesSwitchWithoutShowingTheView)
{
  m_view.OpenPage(kBackstageNew, kSubPagePodcast);
  EXPECT_FALSE(m_view.isVisible());
  EXPECT_EQ(m_view.CurrentPage(), m_view.NewPage());
  m_view.OpenPage(kBackstageNew, kSubPageProject);
  EXPECT_TRUE(m_view.isVisible());
}

TEST_F(BackstageViewTest, AnUnknownPageTypeShowsTheViewOnThePageItHad)
{
  m_view.OpenPage(kBackstageTools, kSubPageWave);
  ASSERT_TRUE(m_view.isVisible());
  EXPECT_EQ(m_view.CurrentPage(), m_view.ToolsPage());
  // Hidden first, so that the view being visible afterwards can only come from the call with the
  // unknown type.
  m_view._Hide();
  m_view.OpenPage(9, 0);
  EXPECT_TRUE(m_view.isVisible());
  EXPECT_EQ(m_view.CurrentPage(), m_view.ToolsPage());
  // Return on the Tools page does nothing; Escape hides the view.
  QTest::keyClick(&m_view, Qt::Key_Return);
  EXPECT_TRUE(m_view.isVisible());
  QTest::keyClick(&m_view, Qt::Key_Escape);
  EXPECT_FALSE(m_view.isVisible());
}

TEST_F(BackstageViewTest, SubPagesAndDocumentTypesMapBothWays)
{
  // Pairs of document type and expected sub-page. A type is a single bit: 3 combines the bits 1
  // and 2 and gives 0 rather than either sub-page, and 64 is one bit without a sub-page. The
  // highest bit does not fit a positive int, hence the cast.
  const std::pair<int, int> cases[] = {{1, 1},          {2, 2},          {4, 3},
                                       {8, 7},          {16, 6},         {32, 9},
                                       {0x20000000, 8}, {0x40000000, 4}, {int(0x80000000u), 5},
                                       {3, 0},          {0, 0},          {64, 0}};
  for (const auto& [docType, subPage] : cases)
    EXPECT_EQ(m_view.SubPageOfDocType(docType), subPage) << docType;
  EXPECT_EQ(m_view.DocTypeNameOfSubPage(4), "FileGroup");
  EXPECT_EQ(m_view.DocTypeNameOfSubPage(10), "Render");
  EXPECT_TRUE(m_view.DocTypeNameOfSubPage(11).isEmpty());
  EXPECT_TRUE(m_view.DocTypeNameOfSubPage(0).isEmpty());
}

TEST_F(BackstageViewTest, KeepsTheBrowserStateWithItsOwnOnlyWhenThereIsOne)
{
  ASSERT_FALSE(TFileBrowser::HasInstance());
  g_sharedBrowserViewState.clear();
  m_view.OpenPage(kBackstageImport, 0); // the Import page makes the shared browser
  m_view._Hide();
  // With the browser gone and nothing pending there is no browser state to write, so "dsb" must be
  // absent.
  TFileBrowser::DestroyInstance();
  {
    TTaggedInputStream in(TTaggedStream::kBinaryMode, WrittenState(m_view));
    TTaggedSectionScope section(in, "Backstage");
    ASSERT_TRUE(section.Exists());
    EXPECT_FALSE(in.ExistKey("dsb"));
    TTaggedSectionScope own(in, "bas");
    // "cur" holds the page's position in Pages(), here 3, as Info, New and Open come first. The
    // default of -1 matches no position.
    EXPECT_EQ(in.GetValue(-1, "cur"), int(m_view.Pages().indexOf(m_view.ImportPage())));
  }
  g_sharedBrowserViewState = "pending";
  const QByteArray state = WrittenState(m_view);
  // Emptied after writing, so the text found below must have come out of the stream.
  g_sharedBrowserViewState.clear();
  TSonmiraBackstageView other(&m_window, nullptr, nullptr);
  TTaggedInputStream in(TTaggedStream::kBinaryMode, state);
  EXPECT_FALSE(other.RestoreState(in, 0, "Elsewhere", 0));
  EXPECT_TRUE(other.RestoreState(in, 0, "Backstage", 0));
  EXPECT_EQ(g_sharedBrowserViewState, "pending");
  other._Show();
  EXPECT_EQ(other.CurrentPage(), other.ImportPage());
  g_sharedBrowserViewState.clear();
}

TEST_F(BackstageViewTest, TheImportPageFallsBackToUnknownAudioWithoutAFocusedMontage)
{
  m_view.OpenPage(kBackstageImport, kSubPageWave);
  TBackstageImportPage* page = m_view.ImportPage();
  // The "Wave" entry needs a focused montage; without one the request lands on "UnknownWave".
  EXPECT_EQ(page->Navigator()->ActiveFolderId(), "UnknownWave");
  ASSERT_TRUE(TFileBrowser::HasInstance());
  EXPECT_TRUE(TFileBrowser::Instance()->isEnabled());
  EXPECT_EQ(TFileBrowser::Instance()->FileAction(), int(kFileActionImport));
  EXPECT_FALSE(page->Navigator()->StableAction("Wave")->isEnabled());

  // A focused montage makes "Audio File to Montage" usable, an audio file not.
  TRecordingFactory montages("AudioMontage", kDocTypeAudioMontage, "m", false);
  TDocument montage(&montages);
  page->FollowFocusedDocument(&montage);
  EXPECT_TRUE(page->Navigator()->StableAction("Wave")->isEnabled());
  m_view.OpenPage(kBackstageImport, kSubPageWave);
  EXPECT_EQ(page->Navigator()->ActiveFolderId(), "Wave");
  EXPECT_TRUE(TFileBrowser::Instance()->isEnabled());
  TDocument wave(&m_waves);
  page->FollowFocusedDocument(&wave);
  EXPECT_FALSE(page->Navigator()->StableAction("Wave")->isEnabled());
  // "Wave" is still the active folder while its entry is disabled, so the browser is blocked with
  // it.
  EXPECT_FALSE(TFileBrowser::Instance()->isEnabled());
  // Another sub-page leaves the folder; leaving the page enables the browser again.
  m_view.OpenPage(kBackstageImport, kSubPageFileGroup);
  EXPECT_EQ(page->Navigator()->ActiveFolderId(), "Wave");
  m_view._Hide();
  EXPECT_TRUE(TFileBrowser::Instance()->isEnabled());
}

TEST_F(BackstageViewTest, DraggingOutOfTheBrowserHidesTheViewOnlyForMontageImports)
{
  m_view.OpenPage(kBackstageImport, 0);
  emit TFileBrowser::Instance()->SignalUserStartsDragging();
  // Runs posted events before the check; a hide that was only queued would otherwise go unnoticed
  // here and be missed below.
  QCoreApplication::processEvents();
  EXPECT_TRUE(m_view.isVisible());

  TRecordingFactory montages("AudioMontage", kDocTypeAudioMontage, "m", false);
  TDocument montage(&montages);
  // The montage must be focused before the page opens, or the request would fall back to
  // "UnknownWave" and the drag would leave the view open.
  m_view.ImportPage()->FollowFocusedDocument(&montage);
  m_view.OpenPage(kBackstageImport, kSubPageWave);
  emit TFileBrowser::Instance()->SignalUserStartsDragging();
  QCoreApplication::processEvents();
  EXPECT_FALSE(m_view.isVisible());
}

TEST_F(BackstageViewTest, TheAudioCdEntryClosesTheBackstage)
{
  m_view.OpenPage(kBackstageImport, 0);
  m_view.ImportPage()->Navigator()->StableAction("CD-Grabbing")->trigger();
  EXPECT_FALSE(m_view.isVisible());
}
