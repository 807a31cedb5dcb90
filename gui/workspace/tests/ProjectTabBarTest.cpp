/*
 * Drives the project tab bar against the process-wide project, without simulating mouse events.
 * The bar is made after the fixture's first group exists, then groups are added, renamed,
 * activated and closed through the project, and the tabs are read back. The second test goes the
 * other way: it asks the bar to close a tab and looks at which groups and documents survive.
 * Documents enter a group by its key, and the fixture clears documents and project after each
 * test.
 */
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/tests/DocumentFixtures.h"
#include "gui/workspace/TProjectTabBar.h"

#include <QPointer>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

// A document whose user cancels the question whether to save it.
class TKeptDocument : public TTextDocument
{
public:
  using TTextDocument::TTextDocument;
  // Stands for the cancelled question without showing one, so that closing is refused whatever the
  // document's state.
  TStatus CanCloseDocument(int, bool) override { return TError::Cancelled(); }
};

class ProjectTabBar : public ::testing::Test
{
protected:
  // The body runs before the members are destroyed, so the factory is still alive while the
  // documents made with it are deleted.
  ~ProjectTabBar() override
  {
    TDocManager::Instance().DeleteAllDocuments();
    TProject::Instance().EndProject();
  }
  // Opens a document with a view in the group.
  template <class T = TTextDocument> T* OpenIn(TFileGroup* group)
  {
    auto* document = new T(&factory);
    TFilePlacement placement;
    placement.SetFileGroup(group->key);
    TProject::Instance().InsertDoc(document, TDocManager::kVisible, placement, 0);
    return document;
  }

  TTextFactory factory;
  TProject& project = TProject::Instance();
  TFileGroup* first = project.CreateEmptyFileGroup();
};

TEST_F(ProjectTabBar, TabsFollowTheFileGroups)
{
  TProjectTabBar bar;
  QTabBar& tabs = *bar.TabBar();
  EXPECT_EQ(tabs.count(), 1);
  EXPECT_TRUE(bar.isHidden()) << "one group needs no tabs";
  TFileGroup* second = project.CreateEmptyFileGroup();
  ASSERT_EQ(tabs.count(), 2);
  const QUuid chosen = QUuid::createUuid();
  // Index 2 puts the group behind the two existing ones; the last argument leaves the first group
  // active.
  project.CreateEmptyFileGroup(2, chosen, true);
  EXPECT_EQ(bar.TabIndexOfGroup(chosen), 2) << "the tab carries the key the group was made with";
  EXPECT_EQ(project.ActiveFileGroupKey(), first->key) << "kept active";
  project.OnUserRequestToCloseFileGroup(project.FileGroupOfKey(chosen));
  ASSERT_EQ(tabs.count(), 2);
  EXPECT_FALSE(bar.isHidden());
  EXPECT_EQ(bar.FileGroupOfTab(1), second);
  EXPECT_EQ(bar.TabIndexOfGroup(second->key), 1);
  EXPECT_EQ(bar.TabIndexOfGroup(QUuid::createUuid()), -1);
  EXPECT_EQ(bar.FileGroupOfTab(5), nullptr);
  EXPECT_EQ(tabs.tabText(1), "File Group 2");
  EXPECT_EQ(tabs.tabToolTip(1), QString()) << "no file name chosen";

  second->fileName = "/music/mix.grp";
  project.RenameFileGroup(second->key, "Mix");
  EXPECT_EQ(tabs.tabText(1), "Mix");
  EXPECT_EQ(tabs.tabToolTip(1), "/music/mix.grp");

  // The link is tested both ways: the current tab sets the active group, then the active group
  // sets the current tab.
  tabs.setCurrentIndex(1);
  EXPECT_EQ(project.ActiveFileGroupKey(), second->key);
  project.SetActiveFileGroup(first->key);
  EXPECT_EQ(tabs.currentIndex(), 0);

  TTextDocument* document = OpenIn(second);
  document->SetChangedStatus(true);
  EXPECT_EQ(bar.TabColor(second->key), 1);
  document->SetChangedStatus(false);
  EXPECT_EQ(bar.TabColor(second->key), 0);
}

TEST_F(ProjectTabBar, ClosingATabClosesItsGroupUnlessTheUserKeepsIt)
{
  TProjectTabBar bar;
  bar._RequestCloseTab(0);
  EXPECT_EQ(project.FileGroupCount(), 1) << "the last group stays";

  TFileGroup* second = project.CreateEmptyFileGroup();
  // A QPointer turns null when its object is deleted, which is how the checks below see that a
  // document was closed.
  QPointer<TTextDocument> shared = OpenIn(first);
  OpenIn(second);
  TFilePlacement placement;
  placement.SetFileGroup(second->key);
  project.InsertDoc(shared, TDocManager::kVisible, placement, 0); // shown in both groups
  QPointer<TTextDocument> own = OpenIn(second);
  QPointer<TKeptDocument> kept = OpenIn<TKeptDocument>(second);
  QPointer<TTextDocument> used = OpenIn(second);
  used->AddUserOfMe(); // another document works with it
  project.SetActiveFileGroup(second->key);

  bar._RequestCloseTab(bar.TabIndexOfGroup(second->key));
  EXPECT_EQ(project.FileGroupCount(), 2) << "a cancelled question keeps the group";
  // One refusal spares the whole group: even the document that would have closed without a
  // question is still there.
  EXPECT_TRUE(own && kept);

  // With the refusing document gone, the same request now goes through.
  delete kept.data();
  bar._RequestCloseTab(bar.TabIndexOfGroup(second->key));
  EXPECT_EQ(project.FileGroupCount(), 1);
  EXPECT_EQ(bar.TabBar()->count(), 1);
  EXPECT_FALSE(own) << "a document only this group showed closes with it";
  ASSERT_TRUE(used) << "a document in use stays open";
  EXPECT_TRUE(used->GetViews().isEmpty());
  ASSERT_TRUE(shared) << "a document another group shows stays open";
  EXPECT_NE(project.FindFirstFileItemReferringTo(shared), nullptr);
  EXPECT_EQ(project.ActiveFileGroupKey(), first->key);
}

} // namespace
