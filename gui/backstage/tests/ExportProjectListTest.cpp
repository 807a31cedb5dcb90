// The Export page's list of the project's files, which the page keeps
// hidden until several files are asked for, and its hidden naming scheme.
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageExportPage.h"
#include "gui/backstage/tests/SavingFixture.h"
#include "gui/filebrowser/TFileBrowser.h"
#include "gui/widgets/WidgetBackgroundHint.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {

class ExportProjectList : public SavingFixture
{
protected:
  // The names of the listed files, checked ones marked.
  QStringList Listed() const
  {
    QStringList names;
    const QTreeWidget* tree = m_view.ExportPage()->m_projectFiles;
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
      const QTreeWidgetItem* group = tree->topLevelItem(g);
      for (int i = 0; i < group->childCount(); ++i)
        names << group->child(i)->text(0) + (group->child(i)->checkState(0) == Qt::Checked ? " [x]" : "");
    }
    return names;
  }
};

} // namespace

TEST_F(ExportProjectList,
       AskedForSeveralFilesItListsTheProjectsFilesWithTheActiveOneCheckedAndFollowsItsFilters)
{
  ASSERT_TRUE(OpenEdited(Path("First.wav")));
  ASSERT_TRUE(OpenEdited(Path("Second.wav")));
  m_view.OpenPage(kBackstageExport, kSubPageRender);
  Run();
  TBackstageExportPage* page = m_view.ExportPage();
  ASSERT_EQ(m_view.CurrentPage(), page);
  for (QWidget* hidden : {page->m_projectTreeContainer, static_cast<QWidget*>(page->m_labNamingScheme),
                          static_cast<QWidget*>(page->m_namingScheme)})
    EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();

  // The Render folder's second child shows the list.
  QAction* several = page->Navigator()->ChildAction(2);
  ASSERT_TRUE(several);
  EXPECT_EQ(several->text(), "Several Files");
  several->trigger();
  EXPECT_TRUE(page->m_projectTreeContainer->isVisible());
  EXPECT_TRUE(page->RendersSeveralFiles());
  EXPECT_TRUE(page->m_wavesOnly->isChecked());
  EXPECT_EQ(Listed(), QStringList({"First.wav", "Second.wav [x]"})) << "the active file alone";
  int checked = 0;
  EXPECT_EQ(page->ProjectTree()->FindItemsCheckState(&checked), kSomeFileItemsChecked);
  EXPECT_EQ(checked, 1);
  EXPECT_TRUE(WidgetBackgroundHint(page->m_projectFiles->viewport()).isEmpty());

  // No montage is open: the list is empty and says so; back to the audio
  // files, the check marks come back.
  page->m_montagesOnly->setChecked(true);
  EXPECT_EQ(Listed(), QStringList());
  EXPECT_EQ(WidgetBackgroundHint(page->m_projectFiles->viewport()), "No Files");
  page->m_wavesOnly->setChecked(true);
  EXPECT_EQ(Listed(), QStringList({"First.wav", "Second.wav [x]"}));
  page->m_currentProjectOnly->setChecked(true);
  EXPECT_EQ(Listed(), QStringList({"First.wav", "Second.wav [x]"})) << "both are in the active file group";
  KeepPicture("backstage-export-project-list");

  // The page comes back on the list; the Render entry asked for by
  // "Render..." is the active document's.
  m_view._Hide();
  Run();
  m_view.OpenPage(kBackstageExport, 0);
  Run();
  EXPECT_TRUE(page->m_projectTreeContainer->isVisible()) << "the child chosen last";
  m_view._Hide();
  Run();
  m_view.OpenPage(kBackstageExport, kSubPageRender);
  Run();
  EXPECT_FALSE(page->m_projectTreeContainer->isVisible());
  EXPECT_FALSE(page->RendersSeveralFiles());
}

// The file group's "Export File Names..." writes the paths of the group's
// files, one a line, under the name the page shows in the browser's folder;
// a name that cannot be written is told with the file and the cause and
// keeps the page.
TEST_F(ExportProjectList, AFileGroupsNamesAreWrittenOneALineUnderTheChosenName)
{
  ASSERT_TRUE(OpenEdited(Path("First.wav")));
  ASSERT_TRUE(OpenEdited(Path("Second.wav")));
  m_view.OpenPage(kBackstageExport, kSubPageFileGroup);
  Run();
  TBackstageExportPage* page = m_view.ExportPage();
  ASSERT_EQ(page->m_subPages->currentIndex(), int(TBackstageExportPage::kFileSubPage));
  ASSERT_TRUE(page->m_fileTitle1->isEnabled());
  const TFileGroup* group = TProject::Instance().ActiveFileGroup();
  ASSERT_TRUE(group);
  EXPECT_EQ(page->m_fileTitle1->text(), group->Title()) << "named after the group";
  KeepPicture("backstage-export-file-group-names");

  const QString folder = TTestEnvironment::NewFolder("group-names");
  TFileBrowser::Instance()->ShowFolder(folder);
  Run();
  // A folder of the name stands where the file would go.
  ASSERT_TRUE(QDir(folder).mkdir("taken.txt"));
  page->m_fileTitle1->setText("taken");
  {
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kStop, "taken.txt");
    page->_ExportNow();
    EXPECT_EQ(messages->PendingSteps(), 0);
  }
  EXPECT_TRUE(m_view.isVisible()) << "nothing was written: the page stays";

  page->m_fileTitle1->setText("names");
  page->_ExportNow();
  QFile written(folder + "/names.txt");
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(written.readAll()),
            QDir::cleanPath(Path("First.wav")) + '\n' + QDir::cleanPath(Path("Second.wav")) + '\n');
  EXPECT_FALSE(m_view.isVisible());
}
