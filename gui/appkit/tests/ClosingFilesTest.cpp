// Closing files and the window: the file tab's close button, the Close,
// Save and Quit commands, and the questions about unsaved changes.
#include "gui/appkit/tests/DocumentFixtures.h"

#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TAbstractTabPanel.h"
#include "gui/appkit/TFileTabGroup.h"
#include "gui/appkit/TWorkspace.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives each test a temporary folder, a document factory and a record of the questions asked. The
// document manager and the project are shared by the whole process, so TearDown empties both;
// otherwise documents of one test would be asked about in the next.
class ClosingFiles : public ::testing::Test
{
protected:
  void TearDown() override
  {
    TDocManager::Instance().DeleteAllDocuments();
    TProject::Instance().EndProject();
  }

  // A document of a file, shown in a file tab of the project.
  TTextDocument* OpenShown(const QString& title, TFileItem** item = nullptr)
  {
    const QString name = m_folder.filePath(title);
    // The known content lets a test tell later whether the file was written again.
    EXPECT_TRUE(TTestEnvironment::WriteFile(name, "original"));
    auto* document = new TTextDocument(&m_factory);
    document->SetFileName(TFileName(name));
    TFileItem* shown =
        TProject::Instance().InsertDoc(document, TDocManager::kVisible, TFilePlacement::DefaultValid(), 1);
    EXPECT_NE(shown, nullptr);
    if (item)
      *item = shown;
    return document;
  }

  // Answers the questions in turn by pressing the named buttons.
  void Answer(TScriptedModalRunner& runner, QStringList presses)
  {
    // The handler owns its copy of the presses and takes one off for each dialog. Once they are
    // used up, further questions are still recorded but no button is pressed. A second call to
    // Answer replaces the handler and starts a new list.
    runner.onDialog = [this, presses](QDialog& box) mutable {
      m_questions << static_cast<QMessageBox&>(box).text();
      if (!presses.isEmpty()) {
        EXPECT_TRUE(PressButton(box, presses.takeFirst()));
      }
    };
  }

  QTemporaryDir m_folder;
  TTextFactory m_factory;
  QStringList m_questions;
  TSaveChangesBoxes m_boxes;
};

// The style decides on which side of a tab the close button sits, so the side is asked for rather
// than assumed. Null when that side holds no button.
QAbstractButton* CloseButton(QTabBar& bar, int index)
{
  const auto side =
      QTabBar::ButtonPosition(bar.style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, &bar));
  return qobject_cast<QAbstractButton*>(bar.tabButton(index, side));
}

} // namespace

TEST_F(ClosingFiles, TheCloseButtonOfAFileTabAsksAndCancelKeepsTheFileOpen)
{
  TFileItem* item = nullptr;
  QPointer<TTextDocument> document = OpenShown("a.txt", &item);
  // Copied because the item is looked up again after the close, when it may no longer exist.
  const QUuid key = item->key;
  TFileTabGroup group(nullptr, "tg1", QByteArray());
  // The key inside the panel's content is what ties this tab to the project's file item.
  group.AddPanel(new TAbstractTabPanel(TContent("File", key.toByteArray())));
  group.show();
  QAbstractButton* close = CloseButton(*group.TabBar(), 0);
  ASSERT_NE(close, nullptr);

  document->SetChangedStatus(true);
  TScriptedModalRunner runner;
  Answer(runner, {"Cancel"});
  close->click();
  EXPECT_EQ(runner.dialogs, 1);
  ASSERT_FALSE(document.isNull());
  EXPECT_NE(TProject::Instance().FileItemFromKey(key), nullptr);
  EXPECT_EQ(document->GetViews().size(), 1);

  Answer(runner, {"Don't Save"});
  close->click();
  // The runner counts on from the first question, so two means one for each click.
  EXPECT_EQ(runner.dialogs, 2);
  EXPECT_TRUE(document.isNull());
  EXPECT_EQ(TProject::Instance().FileItemFromKey(key), nullptr);
  // The unchanged content shows that the edits were dropped and not written.
  EXPECT_EQ(TTestEnvironment::ReadFile(m_folder.filePath("a.txt")), "original");
}

// Closing one of two views leaves the document open in the other, so no change can be lost and no
// question is due. The runner has no answers prepared; a dialog would show in its count.
TEST_F(ClosingFiles, ATabOfAFileShownTwiceClosesWithoutAQuestion)
{
  TFileItem* first = nullptr;
  QPointer<TTextDocument> document = OpenShown("a.txt", &first);
  TFileItem* second =
      TProject::Instance().InsertDoc(document, TDocManager::kVisible, TFilePlacement::DefaultValid(), 1);
  ASSERT_NE(second, nullptr);
  document->SetChangedStatus(true);
  TScriptedModalRunner runner;
  EXPECT_TRUE(TProject::Instance().CloseFileItem(first->key));
  EXPECT_EQ(runner.dialogs, 0);
  ASSERT_FALSE(document.isNull());
  EXPECT_EQ(document->GetViews().size(), 1);
}

// Closes the window twice, first with a cancel at the second question, then with answers that let
// it go. Four documents are open, but only the two that are both changed and shown may be asked
// about.
TEST_F(ClosingFiles, TheWindowClosesOnlyWhenEveryChangedFileWasSavedOrLetGo)
{
  TDocWorkspace window(nullptr, "Closing", "ClosingFilesRegistry", 0, Qt::WindowFlags());
  window.show();
  QPointer<TTextDocument> first = OpenShown("first.txt");
  QPointer<TTextDocument> second = OpenShown("second.txt");
  QPointer<TTextDocument> unchanged = OpenShown("unchanged.txt");
  // A document the program keeps for itself is not asked about.
  QPointer<TTextDocument> hidden = new TTextDocument(&m_factory);
  for (TTextDocument* changed : {first.data(), second.data(), hidden.data()})
    changed->SetChangedStatus(true);

  TScriptedModalRunner runner;
  Answer(runner, {"Don't Save", "Cancel"});
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(m_questions.size(), 2);
  EXPECT_TRUE(m_questions.value(0).contains("first.txt"));
  EXPECT_TRUE(m_questions.value(1).contains("second.txt"));
  ASSERT_FALSE(first.isNull() || second.isNull());
  // "Don't Save" was the answer for this document, yet its changed mark must survive the later
  // cancel.
  EXPECT_TRUE(first->GetChangedStatus()) << "nothing is let go while the window stays";

  m_questions.clear();
  Answer(runner, {"Save", "Don't Save"});
  EXPECT_TRUE(window.close());
  EXPECT_EQ(m_questions.size(), 2);
  EXPECT_FALSE(first->GetChangedStatus());
  // The document's own text has replaced "original", while the second file, which was let go,
  // keeps it.
  EXPECT_EQ(TTestEnvironment::ReadFile(m_folder.filePath("first.txt")), "data");
  EXPECT_EQ(TTestEnvironment::ReadFile(m_folder.filePath("second.txt")), "original");
}

// Runs save, save as, close and quit in a row on one document. The null registry makes each
// command act at once, and each step relies on the state the one before it left.
TEST_F(ClosingFiles, TheFileCommandsActOnTheActiveFile)
{
  TDocWorkspace window(nullptr, "Commands", "ClosingFilesCommands", 0, Qt::WindowFlags());
  window.show();
  TFileItem* item = nullptr;
  QPointer<TTextDocument> document = OpenShown("a.txt", &item);
  // The commands take no document as argument, so the rest of the test means nothing unless this
  // one is active.
  ASSERT_EQ(TDocManager::Instance().ActiveDoc(), document.data());
  document->text = "edited";
  document->SetChangedStatus(true);
  window._ActSave(nullptr);
  EXPECT_FALSE(document->GetChangedStatus());
  EXPECT_EQ(TTestEnvironment::ReadFile(m_folder.filePath("a.txt")), "edited");

  // Save As asks for the name; the document takes it.
  TScopedScriptedMessages files;
  // Answers the file dialog with b.txt; the script must be in place before the command opens it.
  files->ExpectFiles(EMessageKind::kSaveFile, "Save", {m_folder.filePath("b.txt")});
  window._ActSaveAs(nullptr);
  EXPECT_EQ(document->GetFileName().qString(), m_folder.filePath("b.txt"));
  EXPECT_EQ(TTestEnvironment::ReadFile(m_folder.filePath("b.txt")), "edited");
  EXPECT_TRUE(files->Unexpected().isEmpty()) << files->Unexpected().join('|').toStdString();

  // The document was just saved, so it closes without a question and, having no other view, is
  // deleted.
  window._ActClose(nullptr);
  EXPECT_TRUE(document.isNull());
  window._ActQuit(nullptr);
  EXPECT_FALSE(window.isVisible());
}
