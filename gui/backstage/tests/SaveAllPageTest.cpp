#include "foundation/testkit/SoxReading.h"
#include "foundation/testkit/TPermissionsApply.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TProject.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageSaveAllPage.h"
#include "gui/backstage/TProjectTreeHelper.h"
#include "gui/backstage/tests/SavingFixture.h"
#include "model/document/TWave.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidgetAction>

namespace {

class SaveAllPage : public SavingFixture
{
protected:
  TBackstageSaveAllPage* ShowPage()
  {
    m_view.OpenPage(kBackstageSaveAll, kSubPageNone);
    Run();
    return static_cast<TBackstageSaveAllPage*>(m_view.Page(kBackstageSaveAll));
  }
  // The names of the listed files, checked ones marked.
  static QStringList Listed(const TBackstageSaveAllPage& page)
  {
    QStringList names;
    for (int g = 0; g < page.m_files->topLevelItemCount(); ++g) {
      const QTreeWidgetItem* group = page.m_files->topLevelItem(g);
      for (int i = 0; i < group->childCount(); ++i)
        names << group->child(i)->text(0) + (group->child(i)->checkState(0) == Qt::Checked ? " [x]" : "");
    }
    return names;
  }
  static int FileItemCount()
  {
    int count = 0;
    for (const auto& group : TProject::Instance().FileGroups())
      count += group->items.size();
    return count;
  }
};

} // namespace

// One file cannot be written (its folder takes no new file, even for the
// super-user): the other two are saved, the failure names the file and
// nothing of it is lost; with "Save and Close Files" no file closes then.
TEST_F(SaveAllPage, SavesTheCheckedFilesAndNamesTheOneThatFailed)
{
  TWave* first = OpenEdited(Path("First.wav"), 1, 16);
  TWave* second = OpenEdited(Path("Second.wav"), 2, 24);
  ASSERT_TRUE(QDir(m_folder).mkdir("locked"));
  QPointer<TWave> third = OpenEdited(Path("locked/Third.wav"), 2, 16);
  ASSERT_TRUE(first && second && third);
  const QString thirdPath = third->GetFileName().qString();
  const QByteArray thirdBytes = TTestEnvironment::ReadFile(thirdPath);
  const std::vector<float> firstSamples = SoxSamples(Path("First.wav"));
  const std::vector<float> secondSamples = SoxSamples(Path("Second.wav"));

  TBackstageSaveAllPage* page = ShowPage();
  ASSERT_TRUE(page->isVisible());
  EXPECT_TRUE(m_view.SaveAllAction()->isEnabled());
  EXPECT_EQ(Listed(*page), QStringList({"First.wav [x]", "Second.wav [x]", "Third.wav [x]"}))
      << "no tab selected: every file is checked";
  EXPECT_EQ(page->m_files->topLevelItem(0)->child(2)->text(1), thirdPath);
  EXPECT_TRUE(page->m_all->isChecked());
  EXPECT_TRUE(page->m_save->isEnabled());
  EXPECT_TRUE(page->BackgroundHint().isEmpty());
  KeepPicture("backstage-save-all");

  QFile::setPermissions(Path("locked"), QFile::ReadOwner | QFile::ExeOwner);
  {
    TPermissionsApply permissions;
    ASSERT_TRUE(permissions.IsApplied());
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kStop, thirdPath);
    page->SaveAndCloseAction()->trigger();
    Run();
    EXPECT_EQ(messages->PendingSteps(), 0);
    EXPECT_TRUE(messages->Unexpected().isEmpty()) << messages->Unexpected().join('|').toStdString();
    ASSERT_EQ(messages->Shown().size(), 1);
    EXPECT_FALSE(messages->Shown().first().contains("First.wav"));
    EXPECT_FALSE(messages->Shown().first().contains("Second.wav"));
  }
  QFile::setPermissions(Path("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_FALSE(m_view.isVisible()) << "the backstage closes after the attempt";
  EXPECT_FALSE(first->HasUnsavedChanges());
  EXPECT_FALSE(second->HasUnsavedChanges());
  EXPECT_TRUE(third->HasUnsavedChanges());
  EXPECT_EQ(SoxSamples(Path("First.wav")), firstSamples);
  EXPECT_EQ(SoxSamples(Path("Second.wav")), secondSamples);
  EXPECT_EQ(TTestEnvironment::ReadFile(thirdPath), thirdBytes);
  EXPECT_EQ(QDir(Path("locked")).entryList(QDir::Files), QStringList({"Third.wav"}));
  EXPECT_EQ(FileItemCount(), 3) << "one save failed: no file closes";

  // Shown again, it lists what is left to save.
  page = ShowPage();
  EXPECT_EQ(Listed(*page), QStringList({"Third.wav [x]"}));
  TScopedScriptedMessages messages;
  page->SaveAndCloseAction()->trigger();
  Run();
  EXPECT_TRUE(messages->Shown().isEmpty()) << messages->Shown().join('|').toStdString();
  EXPECT_EQ(FileItemCount(), 2) << "every save succeeded: the saved file closes, and only that one";
  EXPECT_TRUE(!third || !TProject::Instance().FindFirstFileItemReferringTo(third));
  EXPECT_EQ(SoxSamples(thirdPath).size(), 2 * 4410u);
}

TEST_F(SaveAllPage, FollowsTheChangedStateAndSavesOnlyWhatIsChecked)
{
  TWave* wave = OpenEdited(Path("Take.wav"), 2, 16);
  TWave* other = OpenEdited(Path("Other.wav"), 1, 16);
  ASSERT_TRUE(wave && other);
  TBackstageSaveAllPage* page = ShowPage();
  ASSERT_EQ(page->m_files->topLevelItemCount(), 1);
  QTreeWidgetItem* group = page->m_files->topLevelItem(0);
  ASSERT_EQ(group->childCount(), 2);

  // Nothing checked: nothing to save, and Return on the page does nothing.
  page->_SelectNone();
  Run();
  EXPECT_FALSE(page->m_save->isEnabled());
  page->TriggerDefaultAction();
  EXPECT_TRUE(m_view.isVisible());
  EXPECT_TRUE(wave->HasUnsavedChanges());

  // One checked: only that one is saved.
  group->child(1)->setCheckState(0, Qt::Checked);
  Run();
  EXPECT_TRUE(page->m_save->isEnabled());
  // Switching the kind rebuilds once and keeps the marks.
  page->m_wavesOnly->setChecked(true);
  EXPECT_EQ(Listed(*page), QStringList({"Take.wav", "Other.wav [x]"}));
  QTest::mouseClick(page->m_save, Qt::LeftButton, {}, QPoint(10, 10));
  Run();
  EXPECT_FALSE(m_view.isVisible());
  EXPECT_TRUE(wave->HasUnsavedChanges());
  EXPECT_FALSE(other->HasUnsavedChanges());
  EXPECT_EQ(FileItemCount(), 2) << "Save closes no file";

  // While shown, a file saved elsewhere leaves the list; the last one
  // leaves it empty with its hint, and the entry is disabled.
  page = ShowPage();
  EXPECT_EQ(Listed(*page), QStringList({"Take.wav [x]"}));
  EXPECT_TRUE(page->m_wavesOnly->isChecked()) << "the kind is kept between showings";
  // A file group's request shows every kind again.
  m_view.OpenPage(kBackstageSaveAll, kSubPageFileGroup);
  Run();
  EXPECT_TRUE(page->m_all->isChecked());
  EXPECT_EQ(Listed(*page), QStringList({"Take.wav [x]"}));
  other->SetChangedStatus(true);
  Run();
  EXPECT_EQ(Listed(*page), QStringList({"Take.wav [x]", "Other.wav [x]"}))
      << "a file that becomes modified is listed and checked";
  ASSERT_TRUE(wave->SaveUnderCurrentNameElseSelect(QString(), false, true, 0));
  ASSERT_TRUE(other->SaveUnderCurrentNameElseSelect(QString(), false, true, 0));
  Run();
  EXPECT_TRUE(Listed(*page).isEmpty());
  EXPECT_EQ(page->BackgroundHint(), "No Modified Files");
  KeepPicture("backstage-save-all-empty");
  EXPECT_FALSE(page->m_save->isEnabled());
  EXPECT_FALSE(page->IsEnabledForContext(nullptr));
  EXPECT_FALSE(m_view.SaveAllAction()->isEnabled());
}

// What the page lists: the modified files of the kinds asked for, by group,
// with the marks that were asked for; the tree sums the marks up, and a set
// of files checked later adds to the marks the user left.
TEST_F(SaveAllPage, TheFileTreeListsTheModifiedFilesAndSumsUpTheirMarks)
{
  TWave* first = OpenEdited(Path("First.wav"), 1, 16);
  TWave* second = OpenEdited(Path("Second.wav"), 2, 16);
  TWave* unchanged = Open(MakeSoxFile(Path("Unchanged.wav"), 1, 16));
  ASSERT_TRUE(first && second && unchanged);
  TProject& project = TProject::Instance();
  const QUuid firstKey = project.FindFirstFileItemReferringTo(first)->key;
  const QUuid secondKey = project.FindFirstFileItemReferringTo(second)->key;
  const QUuid unchangedKey = project.FindFirstFileItemReferringTo(unchanged)->key;
  EXPECT_EQ(project.DocTagOfTabSelection({firstKey, unchangedKey}), "Wave");
  EXPECT_TRUE(project.DocTagOfTabSelection({}).isEmpty());

  TFileGroupFilter filter;
  filter.modifiedOnly = true;
  filter.withDocumentOnly = true;
  filter.withoutEmptyGroups = true;
  bool anyListed = false;
  QList<TFileGroupKeyAndItemList> list = project.CollectFileItemSubSet(filter, &anyListed);
  EXPECT_TRUE(anyListed);
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list[0].items, QList<QUuid>({firstKey, secondKey})) << "the unchanged file is left out";
  UpdateCheckState(list, {secondKey, unchangedKey});
  EXPECT_EQ(list[0].checked, QSet<QUuid>({secondKey}));

  QTreeWidget tree;
  tree.setColumnCount(2);
  TProjectTreeHelper helper(&tree, kSelectionCapCheckFileItems, kShowPath);
  QSignalSpy changes(&helper, &TProjectTreeHelper::SignalSomeCheckStateChange);
  helper.BuildFileItemTree(list);
  int checked = -1;
  EXPECT_EQ(helper.FindItemsCheckState(&checked), kSomeFileItemsChecked);
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(helper.ListedFileItemKeys(), QList<QUuid>({firstKey, secondKey}));
  EXPECT_EQ(tree.topLevelItem(0)->child(0)->text(1), first->GetFileName().qString());
  helper.CheckFileItemSet({firstKey});
  EXPECT_EQ(helper.CollectCheckedFileItemKeys(), QSet<QUuid>({firstKey, secondKey}));
  EXPECT_EQ(helper.FindItemsCheckState(), kAllFileItemsChecked);
  helper.SetCheckStateForAll(Qt::Unchecked);
  EXPECT_EQ(helper.FindItemsCheckState(&checked), kNoFileItemChecked);
  EXPECT_EQ(checked, 0);
  EXPECT_EQ(changes.count(), 3) << "one report for each call, however many files it touched";
  ASSERT_FALSE(changes.isEmpty());
  EXPECT_EQ(changes.last().value(0).value<EItemsCheckState>(), kNoFileItemChecked);

  // Another kind lists nothing, and no group stays without its files.
  filter.docTags = {"AudioMontage"};
  EXPECT_TRUE(project.CollectFileItemSubSet(filter, &anyListed).isEmpty());
  EXPECT_FALSE(anyListed);
  helper.BuildFileItemTree({});
  EXPECT_EQ(helper.FindItemsCheckState(), kNoFileItems);
}

// A document closed a moment ago, whose deletion still waits for the event
// loop, is not offered for saving; a tab selection that arrives while the
// page shows checks its files, and none that arrives while it is hidden.
TEST_F(SaveAllPage, OnlyFilesThatStayOpenAreOfferedAndATabSelectionChecksItsFiles)
{
  QPointer<TWave> leaving = OpenEdited(Path("Leaving.wav"), 1, 16);
  TWave* first = OpenEdited(Path("First.wav"), 1, 16);
  TWave* second = OpenEdited(Path("Second.wav"), 2, 16);
  ASSERT_TRUE(leaving && first && second);
  TDocManager::Instance().DeleteDocAsync(leaving);
  m_view.OpenPage(kBackstageSaveAll, kSubPageNone);
  auto* page = static_cast<TBackstageSaveAllPage*>(m_view.Page(kBackstageSaveAll));
  EXPECT_FALSE(leaving) << "showing the page finishes the pending close";
  EXPECT_EQ(Listed(*page), QStringList({"First.wav [x]", "Second.wav [x]"}));
  Run();

  const QUuid secondKey = TProject::Instance().FindFirstFileItemReferringTo(second)->key;
  page->_SelectNone();
  QMetaObject::invokeMethod(page, "_UpdatedTabSelection", Qt::QueuedConnection,
                            Q_ARG(QSet<QUuid>, QSet<QUuid>({secondKey})));
  Run();
  EXPECT_EQ(Listed(*page), QStringList({"First.wav", "Second.wav [x]"}));
  EXPECT_TRUE(page->m_save->isEnabled());

  m_view._Hide();
  Run();
  page->_UpdatedTabSelection({TProject::Instance().FindFirstFileItemReferringTo(first)->key});
  EXPECT_EQ(Listed(*page), QStringList({"First.wav", "Second.wav [x]"}));
}
