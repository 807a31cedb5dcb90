// Montages filled as a user fills them: audio files imported from the
// backstage's Import page into the active montage (a file at another rate
// through the Mismatched Sample Rates dialog, as a resampled copy beside the
// montage), an audio selection copied in the audio-file editor and pasted
// into a montage, and clips copied, pasted, cut and deleted with the
// montage's commands and taken back with undo; audio files chosen in the
// file dialog inserted at the cursor, and the clip there copied, cut and
// deleted; the active audio file added to the montage shown last; a new
// montage made of the open audio files the user picks, also from a montage
// template chosen in the template question.
#include "app/wiring/tests/TRunningProgram.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TProject.h"
#include "framework/appkit/TTemplateHelper.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/filebrowser/TFileBrowser.h"
#include "gui/montage/TFileListToResampleDialog.h"
#include "gui/montage/TMontageTemplateChoiceDialog.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TProjectFilesDialog.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/audio/TAbstractMedia.h"
#include "model/document/TWave.h"
#include "model/montage/MontageFileInsertion.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageFactory.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>

using namespace TRunningProgram;

namespace {

// These scenarios work the main window as a user does: they make tone files, show a montage,
// trigger registered commands and check the clips that result. Dialogs are answered by a scripted
// runner, which has to exist before the command that opens them and stay until its result is
// there. ShownMontage hands its montage to the project, so a test ends by closing all documents or
// by deleting the montage itself. Imports and new montages arrive through the event loop and are
// waited for, while clipboard commands are checked at once. KeepPicture runs pending events before
// it grabs, so the picture shows the finished state.
void KeepPicture(QWidget& widget, const QString& name)
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  SettleEvents();
  EXPECT_TRUE(widget.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name)) << name.toStdString();
}

// Null also when an audio file is the active document, so a test can wait for the moment a montage
// comes to the front.
TMontage* ActiveMontage()
{
  return qobject_cast<TMontage*>(TDocManager::Instance().ActiveDoc());
}

// A stereo montage at 44.1 kHz in the edit area, saved in the folder so that
// copies made for it go into its data folder.
TMontage* ShownMontage(const QString& folder)
{
  std::unique_ptr<TMontage> made =
      NewMontageFromPattern(TSamplePattern(0x8105, 2, true, 44100), QStringLiteral("Filled"));
  TMontage* montage = made.get();
  // The unique_ptr keeps the montage until the project has accepted it: a refused one is deleted
  // on return, and an accepted one is released so that it is not deleted twice.
  if (!TProject::Instance().InsertDoc(montage, TDocManager::kVisible, TFilePlacement::DefaultValid(), 1))
    return nullptr;
  made.release(); // the project's now
  TSaveMode saveAs(TSaveMode::kSaveAs);
  if (!montage->SaveWithName(TFileName(folder + "/Filled.mon"), nullptr, saveAs, 0).IsOk())
    return nullptr;
  montage->Options().autoCreateFadesOverride = 0;
  // An EXPECT, because ASSERT macros return without a value and cannot stand in a function that
  // returns a pointer.
  EXPECT_TRUE(RunUntil([montage] { return ActiveMontage() == montage; }));
  return montage;
}

// The file chosen on the Import page's "Audio File to Montage" browser.
void ImportFromTheImportPage(const QString& file)
{
  MainWindow().OpenBackstagePage(kBackstageImport, kSubPageWave);
  SettleEvents();
  TFileBrowser* browser = TFileBrowser::Instance();
  // A failed ASSERT leaves only this helper, not the test that called it. The callers notice
  // because the clip they wait for never comes.
  ASSERT_TRUE(browser->isEnabled()) << "a montage is there to take the files";
  // The path is selected anew on each try, since the browser may not list the file yet. Exactly
  // this one file must be selected, or others would be imported with it.
  ASSERT_TRUE(RunUntil([&] {
    browser->SelectPath(file);
    SettleEvents();
    return browser->SelectedFilePaths() == QStringList{file};
  })) << "the browser shows the file chosen";
  SettleEvents();
  KeepPicture(MainWindow(), "wiring-import-page-into-montage.png");
  // Accepting the browser starts the import but does not promise a clip on return, so callers wait
  // for it.
  browser->done(QDialog::Accepted);
}

} // namespace

TEST(MontageFill, AudioFilesImportedFromTheImportPageBecomeClipsAtTheCursor)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("montage-fill-import");
  ASSERT_TRUE(MakeToneFile(folder + "/take.wav", 2, "-b 16 -e signed-integer", 1.0));
  TMontage* montage = ShownMontage(folder);
  ASSERT_TRUE(montage);
  montage->SetCursor(44100, false, true);
  ImportFromTheImportPage(folder + "/take.wav");
  ASSERT_TRUE(RunUntil([montage] { return montage->Clips().Count() == 1; })) << "the file became a clip";
  const TClip* clip = montage->Clips().At(0);
  // The range includes both its ends: one second from frame 44100 covers 44100 to 88199, which is
  // 2 * 44100 - 1.
  EXPECT_EQ(clip->GetPosition(), TFrameRange(44100, 2 * 44100 - 1));
  EXPECT_EQ(clip->GetName(), QStringLiteral("take"));
  // The whole import is one undo step, and showing and saving the montage added none before it.
  EXPECT_EQ(montage->GetNumUndoableOperations(), 1);
  KeepPicture(MainWindow(), "wiring-montage-imported-file.png");
  ASSERT_TRUE(Commands().TriggerAction("ActUndo"));
  EXPECT_EQ(montage->Clips().Count(), 0) << "undo takes the import back";
  CloseAllDocuments();
}

TEST(MontageFill, AFileAtAnotherRateGoesInAsAResampledCopyAfterTheDialog)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("montage-fill-resample");
  // The last argument is the sample rate: 48000 frames here, against 44100 for the same second in
  // the montage. The underscore at the end of the name matters for the name of the copy below.
  ASSERT_TRUE(MakeToneFile(folder + "/Drums_.wav", 2, "-b 16 -e signed-integer", 1.0, 48000));
  TMontage* montage = ShownMontage(folder);
  ASSERT_TRUE(montage);
  QStringList shown;
  {
    // The block also covers the wait, because the dialog may open only while RunUntil turns the
    // event loop.
    TScriptedModalRunner runner;
    runner.onDialog = [&shown](QDialog& dialog) {
      auto* resample = qobject_cast<TFileListToResampleDialog*>(&dialog);
      ASSERT_TRUE(resample) << dialog.metaObject()->className();
      EXPECT_EQ(resample->windowTitle(), QStringLiteral("Mismatched Sample Rates"));
      // Both columns are joined into one text for each row, so the checks below do not depend on
      // which column holds the rate and which the name.
      for (int row = 0; row < resample->m_list->rowCount(); ++row)
        shown << resample->m_list->item(row, 0)->text() + " " + resample->m_list->item(row, 1)->text();
      KeepPicture(*resample, "wiring-mismatched-sample-rates-dialog.png");
      resample->m_buttonBox->button(QDialogButtonBox::Ok)->click();
    };
    ImportFromTheImportPage(folder + "/Drums_.wav");
    ASSERT_TRUE(RunUntil([montage] { return montage->Clips().Count() == 1; }));
  }
  // One entry proves that the dialog came up and listed this file once; had it never opened, the
  // list would be empty.
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].contains("48")) << shown[0].toStdString();
  EXPECT_TRUE(shown[0].contains("Drums_")) << shown[0].toStdString();
  // The copy goes into the Data folder beside the montage. Its name is the original's without the
  // trailing underscore, followed by the new rate: Drums_ becomes Drums-44100.
  const QString copy = folder + "/Data/Drums-44100.wav";
  EXPECT_TRUE(QFileInfo::exists(copy));
  const TClip* clip = montage->Clips().At(0);
  EXPECT_EQ(clip->GetMediaReference().GetMedia()->GetMediaFileName().qString(), copy);
  // 48000 frames at 48 kHz become 48000 * 44100 / 48000 = 44100. Two frames either way are left
  // for the resampler's rounding.
  EXPECT_NEAR(double(clip->GetLength()), 44100.0, 2.0) << "as long as the original";
  // The copy plays the original's audio: the tone at 44.1 kHz as sox reads it.
  const std::vector<float> samples = SoxSamples(copy);
  // The samples of both channels are counted together, 88200 for one second of stereo, so the
  // tolerance of 4 is again two frames.
  EXPECT_NEAR(double(samples.size()), 2 * 44100.0, 4.0);
  CloseAllDocuments();
}

TEST(MontageFill, AnAudioSelectionCopiedInTheEditorIsPastedIntoTheMontage)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("montage-fill-paste");
  ASSERT_TRUE(MakeToneFile(folder + "/tone.wav", 2, "-b 16 -e signed-integer", 2.0));
  TWave* wave = OpenFiles({folder + "/tone.wav"});
  ASSERT_TRUE(wave);
  // Both ends belong to the selection: 1000 to 30999 is 30000 frames.
  wave->SetSelection(1000, 30999, true);
  // Copied while the audio file is still the active document; ShownMontage then puts the montage
  // in its place.
  ASSERT_TRUE(Commands().TriggerAction("ActCopyWave"));
  SettleEvents();
  // Then in a montage, at the cursor on the focused track.
  TMontage* montage = ShownMontage(folder);
  ASSERT_TRUE(montage);
  montage->SetFocusedTrack(0);
  montage->SetCursor(10000, false, true);
  ASSERT_TRUE(Command("ActPasteInMontage")->isEnabled());
  ASSERT_TRUE(Commands().TriggerAction("ActPasteInMontage"));
  ASSERT_EQ(montage->Clips().Count(), 1);
  const TClip* clip = montage->Clips().At(0);
  // The clip refers to the frames selected in the source and does not count from 0, while its
  // place in the montage comes from the cursor.
  EXPECT_EQ(clip->GetSourceRange(), TFrameRange(1000, 30999));
  EXPECT_EQ(clip->GetClipStart(), 10000);
  KeepPicture(MainWindow(), "wiring-montage-pasted-selection.png");
  // The montage goes first and pending events run before the rest is closed. Neither montage nor
  // clip may be used after this.
  delete montage;
  SettleEvents();
  CloseAllDocuments();
}

TEST(MontageFill, ClipsAreCopiedPastedCutAndDeletedAndUndoTakesEachBack)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("montage-fill-clipboard");
  ASSERT_TRUE(MakeToneFile(folder + "/a.wav", 2, "-b 16 -e signed-integer", 1.0));
  TMontage* montage = ShownMontage(folder);
  ASSERT_TRUE(montage);
  // The same file is used twice: the clips cover 0 to 44099 and 100000 to 144099, with a gap
  // between them.
  ASSERT_TRUE(montage->AddFilesAt({TFileName(folder + "/a.wav")}, 0, 0, ERippleMode::kOff, false, false));
  ASSERT_TRUE(
      montage->AddFilesAt({TFileName(folder + "/a.wav")}, 100000, 0, ERippleMode::kOff, false, false));
  ASSERT_EQ(montage->Clips().Count(), 2);
  // The clips are selected one by one, so InvalidateSelection has to follow before a command works
  // on the selection. The same pair of steps comes before the cut below.
  for (TClip* clip : montage->Clips())
    clip->Select();
  montage->InvalidateSelection();
  // Adding the files made undo steps of its own, so the paste is measured against this count.
  const int steps = montage->GetNumUndoableOperations();

  ASSERT_TRUE(Commands().TriggerAction("ActCopyInMontage"));
  // Well past the end of the second clip at 144099, so the pasted clips do not meet the first two.
  montage->SetCursor(300000, false, true);
  ASSERT_TRUE(Commands().TriggerAction("ActPasteInMontage"));
  EXPECT_EQ(montage->Clips().Count(), 4);
  // Two clips pasted together make one step, which the last undo of this test relies on.
  EXPECT_EQ(montage->GetNumUndoableOperations(), steps + 1);

  // The pasted clips are selected: deleting them asks once.
  QStringList asked;
  {
    TScriptedModalRunner runner;
    runner.onDialog = [&asked](QDialog& dialog) {
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_TRUE(box);
      asked << box->text();
      box->button(QMessageBox::Ok)->click();
    };
    ASSERT_TRUE(Commands().TriggerAction("ActDeleteInMontage"));
  }
  // The number in the question shows that only the two pasted clips are selected; with the
  // originals it would be 4.
  EXPECT_EQ(asked, QStringList{"2 clips will be deleted. Are you sure?"});
  EXPECT_EQ(montage->Clips().Count(), 2);
  ASSERT_TRUE(Commands().TriggerAction("ActUndo"));
  EXPECT_EQ(montage->Clips().Count(), 4);

  // Cut never asks.
  for (TClip* clip : montage->Clips())
    clip->Select();
  montage->InvalidateSelection();
  ASSERT_TRUE(Commands().TriggerAction("ActCutInMontage"));
  EXPECT_EQ(montage->Clips().Count(), 0);
  EXPECT_EQ(asked.size(), 1);
  KeepPicture(MainWindow(), "wiring-montage-clips-cut.png");
  // The first undo brings back the four clips that were cut, the second takes the paste away and
  // leaves two. The deletion was already undone and no longer counts.
  ASSERT_TRUE(Commands().TriggerAction("ActUndo"));
  ASSERT_TRUE(Commands().TriggerAction("ActUndo"));
  EXPECT_EQ(montage->Clips().Count(), 2) << "back to the two clips before the paste";
  CloseAllDocuments();
}

TEST(MontageFill, FilesChosenInTheDialogGoInAtTheCursorAndTheClipThereIsCopiedCutAndDeleted)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("montage-fill-dialog");
  ASSERT_TRUE(MakeToneFile(folder + "/chosen.wav", 2, "-b 16 -e signed-integer", 1.0));
  TMontage* montage = ShownMontage(folder);
  ASSERT_TRUE(montage);
  montage->SetFocusedTrack(0);
  montage->SetCursor(22050, false, true);
  int fileDialogs = 0;
  {
    TScriptedModalRunner runner;
    runner.onDialog = [&](QDialog& dialog) {
      auto* files = qobject_cast<QFileDialog*>(&dialog);
      ASSERT_TRUE(files) << dialog.metaObject()->className();
      ++fileDialogs;
      KeepPicture(*files, "wiring-montage-insert-audio-files-dialog.png");
      files->selectFile(folder + "/chosen.wav");
      // QFileDialog declares accept() protected, so it is called through QDialog, where it is
      // public. The call is virtual and still reaches the file dialog's own version.
      static_cast<QDialog*>(files)->accept();
    };
    ASSERT_TRUE(Commands().TriggerAction("ActAddAudioFilesAtCursor"));
  }
  // The command returns only once its dialog has been answered, so the count and the clip can be
  // checked without waiting.
  EXPECT_EQ(fileDialogs, 1);
  ASSERT_EQ(montage->Clips().Count(), 1);
  EXPECT_EQ(montage->Clips().At(0)->GetClipStart(), 22050);

  // The clip under the cursor: copied and pasted further on, cut, deleted.
  montage->SetCursor(30000, false, true);
  ASSERT_TRUE(Commands().TriggerAction("ActCopyClip"));
  // The copy was taken with the cursor at 30000, inside the clip from 22050 to 66149. The cursor
  // now moves beyond its end so that the paste stands clear of it.
  montage->SetCursor(200000, false, true);
  ASSERT_TRUE(Commands().TriggerAction("ActPasteInMontage"));
  ASSERT_EQ(montage->Clips().Count(), 2);
  EXPECT_EQ(montage->Clips().At(1)->GetClipStart(), 200000);
  // With no active clip, the cut has to go by the cursor: 210000 lies in the pasted clip, which
  // covers 200000 to 244099.
  montage->SetActiveClip(nullptr, false);
  montage->SetCursor(210000, false, true);
  ASSERT_TRUE(Commands().TriggerAction("ActCutClip"));
  ASSERT_EQ(montage->Clips().Count(), 1);
  EXPECT_EQ(montage->Clips().At(0)->GetClipStart(), 22050) << "the clip at the cursor went";
  // The clip menu's Delete takes the selected clip.
  montage->Clips().At(0)->Select();
  // The cursor still stands where the cut clip was, so this clip is reached by selection instead.
  montage->InvalidateSelection();
  ASSERT_TRUE(Commands().TriggerAction("ActDeleteClip"));
  EXPECT_EQ(montage->Clips().Count(), 0);
  // Deletions that follow each other are one step: the cut's and this one.
  ASSERT_TRUE(Commands().TriggerAction("ActUndo"));
  // One undo goes from 0 clips straight to 2, not to 1, and one redo takes both away again.
  EXPECT_EQ(montage->Clips().Count(), 2);
  ASSERT_TRUE(Commands().TriggerAction("ActRedo"));
  EXPECT_EQ(montage->Clips().Count(), 0);
  CloseAllDocuments();
}

TEST(MontageFill, TheActiveAudioFileIsAddedToTheMontageShownLast)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("montage-fill-add");
  ASSERT_TRUE(MakeToneFile(folder + "/tab.wav", 2, "-b 16 -e signed-integer", 1.0));
  TMontage* montage = ShownMontage(folder);
  ASSERT_TRUE(montage);
  // The cursor is set while the montage is in front. The audio file opened next becomes the active
  // document, and the command has to find the montage and its cursor behind it.
  montage->SetCursor(1000, false, true);
  ASSERT_TRUE(OpenFiles({folder + "/tab.wav"}));
  ASSERT_TRUE(Command("ActAddToMontage")->isEnabled());
  ASSERT_TRUE(Commands().TriggerAction("ActAddToMontage"));
  ASSERT_TRUE(RunUntil([montage] { return montage->Clips().Count() == 1; }));
  EXPECT_EQ(montage->Clips().At(0)->GetClipStart(), 1000);
  // The command also brings the montage back to the front, in place of the audio file it was
  // triggered from.
  EXPECT_TRUE(RunUntil([montage] { return ActiveMontage() == montage; })) << "the montage is shown again";
  delete montage;
  SettleEvents();
  CloseAllDocuments();
}

TEST(MontageFill, ANewMontageIsMadeOfTheOpenAudioFilesTheUserPicks)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("montage-fill-open-files");
  ASSERT_TRUE(MakeToneFile(folder + "/one.wav", 2, "-b 16 -e signed-integer", 1.0));
  ASSERT_TRUE(MakeToneFile(folder + "/two.wav", 2, "-b 16 -e signed-integer", 0.5));
  ASSERT_TRUE(MakeToneFile(folder + "/left out.wav", 2, "-b 16 -e signed-integer", 0.5));
  // The order matters: the clips are expected in the order in which the files were opened, with
  // "one" first.
  ASSERT_TRUE(OpenFiles({folder + "/one.wav"}) && OpenFiles({folder + "/two.wav"}) &&
              OpenFiles({folder + "/left out.wav"}));
  // This montage is there before the command, so the wait below looks for an active montage other
  // than this one.
  TMontage* first = ShownMontage(folder);
  ASSERT_TRUE(first);
  QStringList offered;
  {
    TScriptedModalRunner runner;
    runner.onDialog = [&offered](QDialog& dialog) {
      // Templates another scenario saved are offered: none is taken.
      if (auto* question = qobject_cast<TMontageTemplateChoiceDialog*>(&dialog)) {
        // Row 0 is the entry for no template, as the next scenario checks. The question is
        // answered here by its type, whether or not it comes up.
        question->m_list->setCurrentRow(0);
        question->m_buttonBox->button(QDialogButtonBox::Ok)->click();
        return;
      }
      auto* files = qobject_cast<TProjectFilesDialog*>(&dialog);
      ASSERT_TRUE(files) << dialog.metaObject()->className();
      // The files come ticked, so only the one to leave out is changed; the others are taken as
      // they are.
      for (int row = 0; row < files->m_list->count(); ++row) {
        offered << files->m_list->item(row)->text();
        if (files->m_list->item(row)->text().startsWith("left out"))
          files->m_list->item(row)->setCheckState(Qt::Unchecked);
      }
      KeepPicture(*files, "wiring-montage-from-open-files-dialog.png");
      files->m_buttonBox->button(QDialogButtonBox::Ok)->click();
    };
    // Made when a menu shows it, as every entry of the montage's menus.
    ASSERT_TRUE(Commands().CreateAction("ActCreateAudioMontageFromOpenWaves"));
    ASSERT_TRUE(Commands().TriggerAction("ActCreateAudioMontageFromOpenWaves"));
    // Waited for while the runner still exists, so that a dialog that opens late is answered as
    // well.
    ASSERT_TRUE(RunUntil([first] { return ActiveMontage() && ActiveMontage() != first; }));
  }
  // All three open files are offered, though only two are taken.
  EXPECT_EQ(offered.size(), 3) << offered.join(", ").toStdString();
  TMontage* made = ActiveMontage();
  ASSERT_EQ(made->Clips().Count(), 2);
  EXPECT_EQ(made->Clips().At(0)->GetClipStart(), 0);
  // A CD frame is 588 samples, and 75 * 588 = 44100, so the first clip ends exactly on a frame and
  // the second follows without a gap.
  EXPECT_EQ(made->Clips().At(1)->GetClipStart(), 44100) << "one second: 75 CD frames";
  EXPECT_TRUE(made->HasUnsavedChanges());
  // The montage is unsaved, yet there is nothing to undo: the user cannot step back to an empty
  // montage.
  EXPECT_EQ(made->GetNumUndoableOperations(), 0);
  delete made;
  delete first;
  SettleEvents();
  CloseAllDocuments();
}

TEST(MontageFill, AMontageOfTheOpenAudioFilesStartsFromTheTemplateTheUserChooses)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("montage-fill-template");
  ASSERT_TRUE(MakeToneFile(folder + "/song.wav", 2, "-b 16 -e signed-integer", 1.0));
  // A template of two tracks, the second named, with a clip of its own.
  const TTemplateHelper templates(MontageDocumentFactory());
  const TFileName band = templates.TemplateFile(QStringLiteral("Band"));
  // The template lies in the folder that the template question reads, so it would be offered in
  // other scenarios too. The guard removes it even when an ASSERT ends the test early.
  const auto removeTemplate = qScopeGuard([band] { QFile::remove(band.qString()); });
  {
    std::unique_ptr<TMontage> stored =
        NewMontageFromPattern(TSamplePattern(0x8105, 2, true, 44100), QStringLiteral("Band"));
    stored->SetFileName(band);
    // The pattern gives one track, at index 0. This one becomes index 1 and gets a name by which
    // it can be known again in the new montage.
    stored->CreateTrack(1, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
    stored->GetTrack(1)->SetName(QStringLiteral("Room"));
    ASSERT_TRUE(
        AddFilesAt(*stored, {TFileName(folder + "/song.wav")}, 0, 0, ERippleMode::kOff, false, false));
    // The template folder may not exist yet, and it must before the save.
    QDir().mkpath(QFileInfo(band.qString()).absolutePath());
    ASSERT_TRUE(stored->Save(band, 1, false).IsOk());
    stored->CleanupHistory(true);
  }
  CloseAllDocuments();
  ASSERT_TRUE(OpenFiles({folder + "/song.wav"}));
  TMontage* first = ShownMontage(folder);
  ASSERT_TRUE(first);
  QStringList offered;
  {
    TScriptedModalRunner runner;
    runner.onDialog = [&offered](QDialog& dialog) {
      // Two kinds of dialog reach this handler and are told apart by type, so their order does not
      // matter. The file list is accepted as it stands, with the one open audio file.
      if (auto* files = qobject_cast<TProjectFilesDialog*>(&dialog)) {
        files->m_buttonBox->button(QDialogButtonBox::Ok)->click();
        return;
      }
      auto* question = qobject_cast<TMontageTemplateChoiceDialog*>(&dialog);
      ASSERT_TRUE(question) << dialog.metaObject()->className();
      for (int row = 0; row < question->m_list->count(); ++row) {
        offered << question->m_list->item(row)->text();
        // The row is found by its text, because its place depends on which other templates are
        // stored.
        if (question->m_list->item(row)->text() == "Band")
          question->m_list->setCurrentRow(row);
      }
      KeepPicture(*question, "wiring-montage-template-question.png");
      question->m_buttonBox->button(QDialogButtonBox::Ok)->click();
    };
    ASSERT_TRUE(Commands().CreateAction("ActCreateAudioMontageFromOpenWaves"));
    ASSERT_TRUE(Commands().TriggerAction("ActCreateAudioMontageFromOpenWaves"));
    ASSERT_TRUE(RunUntil([first] { return ActiveMontage() && ActiveMontage() != first; }));
  }
  // Asserted, since first() must not be called on an empty list.
  ASSERT_FALSE(offered.isEmpty());
  EXPECT_EQ(offered.first(), QStringLiteral("No Template"));
  EXPECT_TRUE(offered.contains(QStringLiteral("Band")));
  TMontage* made = ActiveMontage();
  // The template's clip uses the same song.wav, so only the count tells: 1 is the open file's
  // clip, and 2 would mean that the template's had come along.
  ASSERT_EQ(made->Clips().Count(), 1) << "the template's own clip is not brought";
  ASSERT_EQ(made->GetTrackCount(), 2);
  EXPECT_EQ(made->GetTrack(1)->GetName(), QStringLiteral("Room")) << "the template's tracks are";
  // The montage has no file of its own, so saving it does not overwrite the template it started
  // from.
  EXPECT_FALSE(made->HasUserFileName());
  delete made;
  delete first;
  SettleEvents();
  CloseAllDocuments();
}
