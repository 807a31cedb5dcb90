/*
 * Tests saving a document under another name or format from the backstage, from the page's widgets
 * down to the bytes on disk. A test opens a changed document, shows the page, chooses a format and
 * types a name as a user would, saves, and lets the event loop run before it looks at the outcome.
 * Handlers for questions, messages and modal dialogs are put in place before the save is started,
 * since the save may need them while it runs. Results are read back with sox, flac and ffprobe, so
 * the program's own reader does not vouch for its writer. A successful save hides the backstage,
 * and a refused one leaves it open.
 */
#include "foundation/testkit/SoxReading.h"
#include "foundation/testkit/TFileSizeLimit.h"
#include "framework/appkit/OverwriteQuestion.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ComboBox.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TInteractionAnswer.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/appkit/tests/DocumentFixtures.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageSaveAsPage.h"
#include "gui/backstage/tests/SavingFixture.h"
#include "gui/filebrowser/TFileBrowser.h"
#include "gui/formatdialogs/TAudioFileFormatDialog.h"
#include "model/document/RememberedSaveFormat.h"
#include "model/document/TWave.h"
#include "model/file/EAudioFileType.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace {

class SaveAsPage : public SavingFixture
{
protected:
  // Opens the page and lets pending events finish before handing it out. It is called again for
  // each new attempt, because a save closes the backstage.
  TBackstageSaveAsPage* ShowPage()
  {
    m_view.OpenPage(kBackstageSaveAs, kSubPageWave);
    Run();
    return static_cast<TBackstageSaveAsPage*>(m_view.Page(kBackstageSaveAs));
  }
  // Chooses the format as the user does: the format box's edit command and
  // its format dialog.
  static void ChooseFormat(TBackstageSaveAsPage& page, int fileType, int bits = 0)
  {
    // The runner must exist before Edit() is called, since the format dialog opens and ends within
    // that call.
    TScriptedModalRunner runner;
    runner.onDialog = [fileType, bits](QDialog& shown) {
      auto* format = qobject_cast<TAudioFileFormatDialog*>(&shown);
      ASSERT_TRUE(format) << shown.metaObject()->className();
      const int index = format->m_fileTypeBox->findData(fileType);
      ASSERT_GE(index, 0);
      format->m_fileTypeBox->setCurrentIndex(index);
      // Zero bits leaves the resolution as the dialog proposes it. The FLAC case depends on this:
      // its 24-bit source is expected to give a 24-bit file.
      if (bits) {
        ASSERT_TRUE(ComboBox::SelectFromInt(format->m_bitResolutionBox, bits));
      }
      format->accept();
    };
    ASSERT_TRUE(page.m_audioFormatSelector->Edit());
  }
  static void TypeName(TBackstageSaveAsPage& page, const QString& name)
  {
    // Selecting everything first makes the typed keys replace the proposed name instead of adding
    // to it.
    page.m_fileTitle->selectAll();
    QTest::keyClicks(page.m_fileTitle, name);
  }
};

// The fields of ffprobe's first stream, comma separated.
QString Probe(const QString& path, const QString& fields)
{
  // With p=0 the section name is left out and the bare values remain, as in "flac,44100,2,24".
  // ffprobe prints them in its own order, whatever the order of the request.
  return RunTool("ffprobe", {"-v", "error", "-select_streams", "a:0", "-show_entries", "stream=" + fields,
                             "-of", "csv=p=0", path});
}

// The folder's files, without the samples that sox read out for a comparison.
QStringList AudioFilesIn(const QString& folder)
{
  // Sorting by name gives the list a fixed order, so callers can compare it with a literal list.
  QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
  files.erase(std::remove_if(files.begin(), files.end(), [](const QString& f) { return f.endsWith(".f32"); }),
              files.end());
  return files;
}

// How the user saves: Return in the name field, a click on the button, or
// "Save Copy" from the button's menu.
enum EHowSaved
{
  kReturn,
  kClick,
  kCopyFromMenu
};

} // namespace

TEST_F(SaveAsPage, SavesAStereo24BitFileInTheChosenFormat)
{
  // FLAC and Ogg can only be written as copies. The two wave rows ask for the same format and
  // differ in the command, which decides whether the document moves to the new file or stays on
  // Take.wav.
  const struct
  {
    int fileType;
    int bits;
    const char* typed;
    const char* buttonText; // "Save Copy": the format can only be written as a copy
    EHowSaved how;
  } cases[] = {
      {kFileTypeFlac, 0, "Out.flac", "Save Copy", kReturn},
      {kFileTypeOgg, 0, "Out.ogg", "Save Copy", kClick},
      {kFileTypeWave, 16, "Out.wav", "Save", kClick},
      {kFileTypeWave, 16, "Copy.wav", "Save", kCopyFromMenu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // The command is part of the folder name because the two wave cases share a file type and
    // would otherwise ask for the same folder.
    const QString folder = TTestEnvironment::NewFolder(QString("format-%1-%2").arg(c.fileType).arg(c.how));
    TWave* wave = OpenEdited(folder + "/Take.wav", 2, 24, 0.2);
    ASSERT_TRUE(wave);
    // Taken before the save for the comparison at the end: neither a copy nor a save under a new
    // name may alter the source file.
    const QByteArray original = TTestEnvironment::ReadFile(folder + "/Take.wav");
    TBackstageSaveAsPage* page = ShowPage();
    ASSERT_TRUE(page->isVisible());
    EXPECT_EQ(page->m_fileTitle->text(), "Take.wav");
    EXPECT_TRUE(page->m_audioFormatSelector->isVisible());
    EXPECT_TRUE(page->m_keepSettings->isVisible());
    EXPECT_FALSE(page->m_includeFileList->isVisible());

    // The format comes first because choosing it also changes the extension in the name field, for
    // example Take.wav to Take.flac. Typing last leaves exactly the case's name there.
    ChooseFormat(*page, c.fileType, c.bits);
    TypeName(*page, c.typed);
    EXPECT_EQ(page->SaveButton()->text(), c.buttonText);
    const bool onlyCopy = QString(c.buttonText) == "Save Copy";
    // For a copy-only format the Save command is off, yet the button stays enabled because it then
    // carries out Save Copy.
    EXPECT_EQ(page->SaveAction()->isEnabled(), !onlyCopy);
    EXPECT_TRUE(page->SaveCopyAction()->isEnabled());
    EXPECT_TRUE(page->SaveButton()->isEnabled());
    if (c.fileType == kFileTypeFlac)
      KeepPicture("backstage-save-as");

    TScopedScriptedMessages messages;
    // The window binds Return to a command of its own (playback, in the
    // program): in the name field the key saves, once, and nothing else.
    QAction windowCommand(&m_window);
    windowCommand.setShortcut(Qt::Key_Return);
    m_window.addAction(&windowCommand);
    QSignalSpy windowCommandRan(&windowCommand, &QAction::triggered);
    // A second save would ask whether to replace the file just written.
    TOverwriteQuestion question;
    // Each hook is declared after the object it refers to, so it is destroyed first and does not
    // outlive that object.
    TScopedHook asked(g_overwriteQuestionHook, &question);
    TInteractionAnswer boxes;
    TScopedHook askedInBoxes(g_interaction, &boxes);
    TScriptedModalRunner noDialog;
    // No dialog is expected during these saves. One that appears is recorded as a failure and
    // rejected, so that the test can go on instead of waiting for an answer.
    noDialog.onDialog = [](QDialog& shown) {
      ADD_FAILURE() << "unexpected " << shown.metaObject()->className();
      shown.reject();
    };
    if (c.how == kReturn)
      QTest::keyClick(page->m_fileTitle, Qt::Key_Return);
    else if (c.how == kClick)
      QTest::mouseClick(page->SaveButton(), Qt::LeftButton, {}, QPoint(10, 10));
    else
      page->SaveCopyAction()->trigger(); // the button's menu
    Run();
    EXPECT_EQ(windowCommandRan.count(), 0);
    EXPECT_TRUE(messages->Shown().isEmpty()) << messages->Shown().join('|').toStdString();
    EXPECT_FALSE(m_view.isVisible()) << "a save closes the backstage";

    const QString written = folder + "/" + c.typed;
    ASSERT_TRUE(QFileInfo::exists(written));
    if (c.fileType == kFileTypeFlac) {
      bool ok = false;
      // The -t option decodes the whole file without writing output, and -s keeps it quiet, so the
      // result is in ok and the returned text is not needed.
      RunTool("flac", {"-t", "-s", written}, &ok);
      EXPECT_TRUE(ok) << "flac -t";
      EXPECT_EQ(Probe(written, "codec_name,sample_rate,channels,bits_per_raw_sample").toStdString(),
                "flac,44100,2,24");
    } else if (c.fileType == kFileTypeOgg) {
      // Vorbis is lossy and stores no sample resolution, so bits are not asked for here.
      EXPECT_EQ(Probe(written, "codec_name,sample_rate,channels").toStdString(), "vorbis,44100,2");
    } else {
      // The source has 24 bits, so 16 shows that the chosen resolution reached the file and was
      // not just displayed.
      EXPECT_EQ(RunTool("sox", {"--i", "-b", written}).toStdString(), "16");
      EXPECT_EQ(RunTool("sox", {"--i", "-c", written}).toStdString(), "2");
      EXPECT_EQ(RunTool("sox", {"--i", "-r", written}).toStdString(), "44100");
    }
    // Only the number of samples is compared. Their values may differ after lossy coding or the
    // step from 24 to 16 bits.
    EXPECT_EQ(SoxSamples(written).size(), SoxSamples(folder + "/Take.wav").size());
    // A copy leaves the document on its file, with its changes; a save as
    // makes it the written file's.
    if (onlyCopy || c.how == kCopyFromMenu) {
      EXPECT_EQ(QFileInfo(wave->GetFileName().qString()).fileName(), "Take.wav");
      EXPECT_TRUE(wave->HasUnsavedChanges());
    } else {
      EXPECT_EQ(QFileInfo(wave->GetFileName().qString()).fileName(), "Out.wav");
      EXPECT_FALSE(wave->HasUnsavedChanges());
    }
    EXPECT_EQ(TTestEnvironment::ReadFile(folder + "/Take.wav"), original);
    // The literal order holds because Copy and Out both sort before Take; a new case needs a name
    // that does too.
    EXPECT_EQ(AudioFilesIn(folder), QStringList({c.typed, "Take.wav"})) << "no temporary file is left";
    // Closes the document, changed or not, and lets the deletion finish before the next case opens
    // its own.
    wave->DeleteSelf();
    Run();
  }
}

TEST_F(SaveAsPage, TheNameFieldDrivesTheSaveButtonAndFollowsTheBrowser)
{
  ASSERT_TRUE(OpenEdited(Path("Take.wav"), 1, 16));
  // This file is only put on disk and not opened, so its name can reach the field through the
  // browser alone.
  MakeSoxFile(Path("Other.wav"), 1, 16);
  TBackstageSaveAsPage* page = ShowPage();
  QToolButton* save = page->SaveButton();
  ASSERT_TRUE(save && save->isVisible());
  EXPECT_TRUE(save->isEnabled());
  TypeName(*page, "   ");
  EXPECT_FALSE(save->isEnabled()) << "a name of blanks";
  // The letter is added after the three blanks. One character that is not blank is enough to
  // enable saving again.
  QTest::keyClick(page->m_fileTitle, Qt::Key_X);
  EXPECT_TRUE(save->isEnabled());
  // An existing file chosen in the browser gives its name with extension.
  TFileBrowser::Instance()->SelectPath(Path("Other.wav"));
  Run();
  EXPECT_EQ(page->m_fileTitle->text(), "Other.wav");
  // Its menu offers both commands.
  EXPECT_EQ(save->actions(), QList<QAction*>({page->SaveAction(), page->SaveCopyAction()}));
}

TEST_F(SaveAsPage, LeavingThePageKeepsTheChosenFormatForTheNextSave)
{
  TWave* wave = OpenEdited(Path("Take.wav"), 2, 16);
  ASSERT_TRUE(wave);
  TBackstageSaveAsPage* page = ShowPage();
  ChooseFormat(*page, kFileTypeFlac);
  // The extension follows the format as soon as it is chosen, before anything is saved.
  EXPECT_EQ(page->m_fileTitle->text(), "Take.flac");
  // Ticked before the page is left, as the format is expected to be remembered right after hiding,
  // without any save.
  page->m_keepSettings->setChecked(true);
  m_view._Hide();
  EXPECT_TRUE(KeepsRememberedSaveFormat());
  EXPECT_EQ(RememberedSaveFormat().FileType(), kFileTypeFlac);
  EXPECT_TRUE(QDir(m_folder).entryList({"*.flac"}, QDir::Files).isEmpty()) << "nothing is written";
  EXPECT_TRUE(wave->HasUnsavedChanges());

  page = ShowPage();
  // The page shown again takes up the remembered format, and the proposed name follows it:
  // Take.flac, although the document is still Take.wav.
  EXPECT_EQ(page->WaveData().ChosenFormat().FileType(), kFileTypeFlac);
  EXPECT_EQ(page->m_fileTitle->text(), "Take.flac");
  EXPECT_TRUE(page->m_keepSettings->isChecked());
}

// What cannot be saved is told, naming the file; the page stays for another
// try and neither the file there nor the document changes.
TEST_F(SaveAsPage, ASaveThatCannotBeDoneNamesTheFileAndChangesNothing)
{
  // These answers serve all three attempts, while each block below has its own scripted messages
  // and list of questions, so one attempt's expectations cannot satisfy another's.
  TOverwriteQuestion question;
  TScopedHook asked(g_overwriteQuestionHook, &question);
  TInteractionAnswer boxes;
  TScopedHook askedInBoxes(g_interaction, &boxes);
  TWave* wave = OpenEdited(Path("Take.wav"), 2, 24, 1.0);
  ASSERT_TRUE(wave);
  const QString source = wave->GetFileName().qString();
  const QByteArray original = TTestEnvironment::ReadFile(source);
  // A short text under an audio name is enough here: the file is never read as sound, only
  // compared to show that it was left alone.
  ASSERT_TRUE(TTestEnvironment::WriteFile(Path("Kept.wav"), "keep me"));
  ASSERT_TRUE(QDir(m_folder).mkdir("Folder.wav"));

  // Makes one attempt: types the name, clicks Save and answers each question by pressing the
  // button labelled press. The label must match the button's text exactly, or nothing is clicked.
  // The texts go to the caller's list, so a test can also prove that nothing was asked.
  const auto saveAs = [&](const QString& name, QStringList* questions, const QString& press) {
    TBackstageSaveAsPage* page = ShowPage();
    TypeName(*page, name);
    TScriptedModalRunner runner;
    runner.onDialog = [&](QDialog& shown) {
      // The cast is unchecked, so this helper suits only attempts whose dialogs are message boxes.
      auto& box = static_cast<QMessageBox&>(shown);
      *questions << box.text();
      for (QAbstractButton* button : box.buttons())
        if (button->text() == press)
          button->click();
    };
    QTest::mouseClick(page->SaveButton(), Qt::LeftButton, {}, QPoint(10, 10));
    Run();
  };

  {
    SCOPED_TRACE("an existing file the user keeps");
    QStringList questions;
    TScopedScriptedMessages messages;
    saveAs("Kept.wav", &questions, "Cancel");
    EXPECT_EQ(questions, QStringList({"Do you want to replace " + Path("Kept.wav") + "?"}));
    // Cancelling is the user's own decision, so no error message follows it.
    EXPECT_TRUE(messages->Shown().isEmpty()) << messages->Shown().join('|').toStdString();
    EXPECT_TRUE(m_view.isVisible());
    EXPECT_EQ(TTestEnvironment::ReadFile(Path("Kept.wav")), "keep me");
  }
  {
    SCOPED_TRACE("a folder of the name");
    QStringList questions;
    TScopedScriptedMessages messages;
    // The expected message is registered before the attempt, and PendingSteps() being zero
    // afterwards proves that it was shown.
    messages->Expect(EMessageKind::kStop,
                     "The file \"" + Path("Folder.wav") + "\" cannot be saved: a folder");
    // "Replace" is passed although no question should come: if one did, it would be agreed to and
    // show up in the list.
    saveAs("Folder.wav", &questions, "Replace");
    EXPECT_TRUE(questions.isEmpty()) << "a folder is never offered for replacing";
    EXPECT_EQ(messages->PendingSteps(), 0);
    EXPECT_TRUE(messages->Unexpected().isEmpty()) << messages->Unexpected().join('|').toStdString();
    EXPECT_TRUE(QFileInfo(Path("Folder.wav")).isDir());
    EXPECT_TRUE(m_view.isVisible());
  }
  {
    SCOPED_TRACE("no space left");
    QStringList questions;
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kStop, Path("Kept.wav"));
    {
      // The limit is 32 * 1024 = 32768, too little for this wave, so the write fails after it was
      // allowed to start. It covers the save alone and ends with the block, before the results are
      // checked.
      TFileSizeLimit full(32 * 1024);
      ASSERT_TRUE(full.IsApplied());
      saveAs("Kept.wav", &questions, "Replace");
    }
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(messages->PendingSteps(), 0);
    EXPECT_TRUE(messages->Unexpected().isEmpty()) << messages->Unexpected().join('|').toStdString();
    // The user had agreed to replace this file, and it still holds its old text: a failed write
    // must not cost the file it was meant to replace.
    EXPECT_EQ(TTestEnvironment::ReadFile(Path("Kept.wav")), "keep me");
    EXPECT_TRUE(m_view.isVisible());
  }
  EXPECT_EQ(wave->GetFileName().qString(), source);
  EXPECT_TRUE(wave->HasUnsavedChanges());
  EXPECT_EQ(TTestEnvironment::ReadFile(source), original);
  // Folder.wav is missing from the expected list because only files are collected, not folders.
  EXPECT_EQ(AudioFilesIn(m_folder), QStringList({"Kept.wav", "Take.wav"})) << "no temporary file is left";
}

// Another kind of document has no format to choose: it is saved under the
// typed name in the browser's folder through the same saving.
TEST_F(SaveAsPage, AnotherKindOfDocumentIsSavedWithoutAFormat)
{
  for (const auto& [kind, docType] :
       {std::pair<QByteArray, int>{"AudioMontage", kDocTypeAudioMontage}, {"Batch", kDocTypeBatch}}) {
    SCOPED_TRACE(kind.toStdString());
    // The factory lives for one pass of the loop, so the document opened with it is deleted at the
    // end of the same pass, before the factory goes.
    TTextFactory factory(kind, docType, "10" + QByteArray::number(docType));
    const QString folder = TTestEnvironment::NewFolder("kind-" + kind);
    ASSERT_TRUE(TTestEnvironment::WriteFile(folder + "/notes.txt", "data"));
    const TResult<TDocument*> opened = TDocManager::Instance().OpenDocument(
        &factory, TFileName(folder + "/notes.txt"), nullptr, TDocManager::kVisible, false, 1, nullptr,
        TFilePlacement::DefaultValid());
    ASSERT_TRUE(opened);
    // A guarded pointer turns null if the document is deleted, which lets the test check after the
    // save that it is still there.
    QPointer<TDocument> document = opened.Value();
    // Gives the document an unsaved change, without which the final check that none is left would
    // prove nothing.
    document->SetChangedStatus(true);

    // ShowPage asks for the wave sub-page here as well. The page goes by the document that is
    // open, so the wave controls stay hidden.
    TBackstageSaveAsPage* page = ShowPage();
    EXPECT_FALSE(page->IsWaveDocument());
    EXPECT_FALSE(page->m_audioFormatSelector->isVisible());
    EXPECT_FALSE(page->m_keepSettings->isVisible());
    // The option to include the file list belongs to batches: of the two kinds in this loop, the
    // montage does not show it.
    EXPECT_EQ(page->m_includeFileList->isVisible(), docType == kDocTypeBatch);
    EXPECT_EQ(page->m_fileTitle->text(), "notes.txt");
    EXPECT_EQ(page->SaveButton()->text(), "Save");
    TypeName(*page, "copy.txt");
    TScopedScriptedMessages messages;
    QTest::mouseClick(page->SaveButton(), Qt::LeftButton, {}, QPoint(10, 10));
    Run();
    EXPECT_TRUE(messages->Shown().isEmpty()) << messages->Shown().join('|').toStdString();
    EXPECT_FALSE(m_view.isVisible());
    EXPECT_EQ(TTestEnvironment::ReadFile(folder + "/copy.txt"), "data");
    ASSERT_TRUE(document);
    // An ordinary save under a new name moves the document to the new file, as with a wave saved
    // by Save and unlike a copy.
    EXPECT_EQ(document->GetFileName().qString(), folder + "/copy.txt");
    EXPECT_FALSE(document->HasUnsavedChanges());
    document->DeleteSelf();
    Run();
  }
}
