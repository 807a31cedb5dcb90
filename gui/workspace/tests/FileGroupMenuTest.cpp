/*
 * Checks the menu of a file group from both sides: BuildFileGroupMenu decides which entries are
 * enabled, and CarryOutFileGroupEntry does what an entry stands for. Documents reach their groups
 * through placements in the project. Project, document manager and file historian are shared by
 * the whole process, so the fixture empties them after each test. Where an entry would ask for a
 * name or show the dialog of files to close, the test passes a callback that answers instead. The
 * last test turns to the tab bar's own menu, which joins an open command with the recent files.
 */
#include "gui/workspace/FileGroupMenu.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFileHistorian.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/tests/DocumentFixtures.h"
#include "gui/workspace/TProjectTabBar.h"
#include "gui/workspace/TSelectFilesToCloseDialog.h"

#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

class FileGroupMenu : public ::testing::Test
{
protected:
  // Runs before the fixture's members are destroyed, so the factory still exists while the
  // documents made with it are deleted. The three singletons outlive the test; whatever stayed in
  // them would show up in the next one, for example as an extra group or recent file.
  void TearDown() override
  {
    TDocManager::Instance().DeleteAllDocuments();
    TProject::Instance().EndProject();
    TFileHistorian::Instance().Clear();
  }
  TTextDocument* OpenIn(TFileGroup& group)
  {
    auto* document = new TTextDocument(&factory);
    TFilePlacement placement;
    // The group is named by its key, so the document lands there whichever group is active.
    placement.SetFileGroup(group.key);
    TProject::Instance().InsertDoc(document, TDocManager::kVisible, placement, 0);
    return document;
  }
  // Whether each entry is enabled, in the menu's order.
  static QMap<int, bool> States(const TFileGroup& group, bool withRecentFiles = false)
  {
    // The menu has no parent, so the unique_ptr is its only owner. The actions die with it on
    // return, which is why only ids and flags are handed out.
    std::unique_ptr<QMenu> menu(BuildFileGroupMenu(nullptr, group, withRecentFiles));
    QMap<int, bool> states;
    for (QAction* action : menu->actions())
      if (action->data().toInt())
        states[action->data().toInt()] = action->isEnabled();
    // Actions whose data is no number or 0, such as separators, were left out. Looking up an id
    // that is not in the map gives false, the same as a disabled entry.
    return states;
  }
  TTextFactory factory;
  TProject& project = TProject::Instance();
};

} // namespace

TEST_F(FileGroupMenu, EntriesAreEnabledByTheGroupAndTheProject)
{
  TFileGroup* only = project.CreateEmptyFileGroup();
  project.SetActiveFileGroup(only->key);
  QMap<int, bool> states = States(*only);
  EXPECT_FALSE(states[kFileGroupSaveModified]);
  EXPECT_FALSE(states[kFileGroupCloseAll]) << "a group without files";
  EXPECT_FALSE(states[kFileGroupCloseAndRemove]) << "the only group";
  EXPECT_FALSE(states[kFileGroupRemoveOthers]);
  EXPECT_TRUE(states[kFileGroupRename]);
  EXPECT_TRUE(states[kFileGroupExportNames]) << "the active group";

  TFileGroup* other = project.CreateEmptyFileGroup();
  // Set again so that the check of the export entry does not depend on which group is active after
  // another one is created.
  project.SetActiveFileGroup(only->key);
  // One changed file meets two conditions at once: the group has something to close and something
  // to save.
  OpenIn(*other)->SetChangedStatus(true);
  states = States(*other);
  EXPECT_TRUE(states[kFileGroupSaveModified]);
  EXPECT_TRUE(states[kFileGroupCloseAll]);
  EXPECT_TRUE(states[kFileGroupCloseAndRemove]);
  EXPECT_TRUE(states[kFileGroupRemoveOthers]);
  EXPECT_FALSE(states[kFileGroupExportNames]) << "not the active group";
  // No document is still marked as changed when TearDown deletes them.
  for (TDocument* document : TDocManager::Instance().Documents())
    document->SetChangedStatus(false);
}

TEST_F(FileGroupMenu, ClosingAllFilesKeepsTheDocumentsShownElsewhere)
{
  TFileGroup* first = project.CreateEmptyFileGroup();
  TFileGroup* second = project.CreateEmptyFileGroup();
  // A QPointer turns null when its document is deleted, so the checks below can tell closed from
  // kept without touching freed memory.
  QPointer<TTextDocument> alone = OpenIn(*first);
  QPointer<TTextDocument> shared = OpenIn(*first);
  TFilePlacement placement;
  placement.SetFileGroup(second->key);
  // The same document goes into the second group as well: one document with two file items, of
  // which closing the first group's files may remove only one.
  project.InsertDoc(shared, TDocManager::kVisible, placement, 0);

  CarryOutFileGroupEntry(kFileGroupCloseAll, *first, nullptr);
  EXPECT_TRUE(first->items.isEmpty());
  EXPECT_FALSE(alone) << "shown only here: closed";
  ASSERT_TRUE(shared) << "shown in the other group too: kept";
  EXPECT_TRUE(project.FileItemOfDocument(*second, shared));
}

TEST_F(FileGroupMenu, RemovingTheOtherGroupsAndRenaming)
{
  TFileGroup* keep = project.CreateEmptyFileGroup();
  const QUuid key = keep->key;
  project.CreateEmptyFileGroup();
  // Three groups exist now: the one to keep, an empty one and one with a file. Both others have to
  // go, so the count falls from 3 to 1.
  OpenIn(*project.CreateEmptyFileGroup());
  CarryOutFileGroupEntry(kFileGroupRemoveOthers, *keep, nullptr);
  ASSERT_EQ(project.FileGroupCount(), 1);
  EXPECT_TRUE(project.FileGroupOfKey(key));

  // The callback stands in for the name prompt. The blanks around the returned name are trimmed,
  // so "  Mix  " becomes "Mix".
  CarryOutFileGroupEntry(kFileGroupRename, *keep, nullptr, [](const QString&) { return QString("  Mix  "); });
  EXPECT_EQ(keep->Title(), "Mix");
  CarryOutFileGroupEntry(kFileGroupRename, *keep, nullptr, [](const QString&) { return QString(); });
  EXPECT_EQ(keep->Title(), "Mix") << "no name keeps the old one";
}

TEST_F(FileGroupMenu, RecentFilesFollowTheEntriesWhenAsked)
{
  TFileGroup* group = project.CreateEmptyFileGroup();
  // The entry is only recorded: no such file is written to disk. Its menu text is the file name
  // without the folder.
  TFileHistorian::Instance().AddRecentFile(TFileName("/music/take.txt"), factory.Id(), {},
                                           QDateTime::currentDateTime(), 0);
  std::unique_ptr<QMenu> with(BuildFileGroupMenu(nullptr, *group, true));
  std::unique_ptr<QMenu> without(BuildFileGroupMenu(nullptr, *group, false));
  ASSERT_GT(with->actions().size(), without->actions().size());
  EXPECT_EQ(with->actions().last()->text(), "take.txt");
}

TEST_F(FileGroupMenu, SelectedFilesCloseAndTheOthersStay)
{
  TFileGroup* group = project.CreateEmptyFileGroup();
  project.SetActiveFileGroup(group->key);
  EXPECT_FALSE(States(*group)[kFileGroupSelectToClose]) << "a group without files";
  QPointer<TTextDocument> first = OpenIn(*group);
  QPointer<TTextDocument> second = OpenIn(*group);
  QPointer<TTextDocument> third = OpenIn(*group);
  EXPECT_TRUE(States(*group)[kFileGroupSelectToClose]);
  EXPECT_FALSE(States(*group)[kFileGroupMakePermanent]) << "no file of the project is temporary";

  // Cancelled: nothing closes, whatever was unchecked.
  CarryOutFileGroupEntry(kFileGroupSelectToClose, *group, nullptr, {}, [](TSelectFilesToCloseDialog& dialog) {
    // Returning false from the callback stands for cancelling the dialog, true for confirming it.
    dialog.FileList()->item(0)->setCheckState(Qt::Unchecked);
    return false;
  });
  EXPECT_TRUE(first && second && third);

  CarryOutFileGroupEntry(kFileGroupSelectToClose, *group, nullptr, {}, [](TSelectFilesToCloseDialog& dialog) {
    EXPECT_EQ(dialog.FileList()->count(), 3);
    for (int i = 0; i < dialog.FileList()->count(); ++i)
      EXPECT_EQ(dialog.FileList()->item(i)->checkState(), Qt::Checked) << "all are checked at first";
    // The list follows the order of opening, so row 1 is the second file. Rows 0 and 2 stay
    // checked and close.
    dialog.FileList()->item(1)->setCheckState(Qt::Unchecked);
    return true;
  });
  EXPECT_FALSE(first);
  EXPECT_TRUE(second) << "unchecked: kept";
  EXPECT_FALSE(third);
  EXPECT_EQ(group->items.size(), 1);

  // With nothing checked there is nothing to confirm.
  CarryOutFileGroupEntry(kFileGroupSelectToClose, *group, nullptr, {}, [](TSelectFilesToCloseDialog& dialog) {
    dialog.FileList()->item(0)->setCheckState(Qt::Unchecked);
    // One file is left, so unchecking row 0 leaves nothing checked. The button is found by its
    // object name, which has to stay m_closeFiles.
    EXPECT_FALSE(dialog.findChild<QPushButton*>("m_closeFiles")->isEnabled());
    return false;
  });
  EXPECT_TRUE(second);
}

TEST_F(FileGroupMenu, TheEmptyPartOfTheTabBarOffersOpenAndTheRecentFiles)
{
  project.CreateEmptyFileGroup();
  TFileHistorian::Instance().AddRecentFile(TFileName("/music/take.txt"), factory.Id(), {},
                                           QDateTime::currentDateTime(), 0);
  TProjectTabBar bar;
  TActionRegistry registry("Main");
  // The caller owns the menu. Declared after the bar and the registry, it is destroyed before
  // both.
  std::unique_ptr<QMenu> menu(bar.BuildOpenMenu(&registry));
  const QList<QAction*> actions = menu->actions();
  ASSERT_GE(actions.size(), 3);
  EXPECT_EQ(actions[0]->text(), "Open...");
  EXPECT_EQ(actions[0]->property("_zid_BackstageSubPage").toByteArray(), "FileGroup");
  EXPECT_TRUE(actions[1]->isSeparator());
  EXPECT_EQ(actions.last()->text(), "take.txt");
}
