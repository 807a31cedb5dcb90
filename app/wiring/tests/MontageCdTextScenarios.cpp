// The montage's CD data as a user edits it: "Edit CD-Text..." opens the
// CD-Text editor on the disc and each CD track and applies the confirmed
// change as one undo step, "Assign UPC/EAN Code..." stores the disc's code,
// "Rename CD Tracks as CD Text" names the tracks after their titles,
// "Import ISRC Codes from Text File..." gives them the codes of a file, a
// click on a CD-Text cell of the CD window opens the editor at its track,
// and a cue sheet given on the command line asks how it is imported and
// opens as a montage of its CD tracks, while one that names a pipe is
// refused at once and tracks that do not fit their file are named as left
// out. The dialogs leave their pictures in build/screenshots/.
#include "app/shell/TSonmiraApplication.h"
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "foundation/core/TFile.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/cd/TCdTextDialog.h"
#include "gui/cd/TMontageCdImportDialog.h"
#include "gui/cd/TUpcEanDialog.h"
#include "gui/montage/TClipListControl.h"
#include "gui/montage/TClipListModel.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/cd/MontageCdData.h"
#include "model/cd/MontageCdImport.h"
#include "model/document/TWave.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace TRunningProgram;

namespace {

// Qt's mkpath also succeeds when the folder is already there, so each picture can ask for it
// without checking. A picture that can't be written fails the test through EXPECT but lets the
// scenario run on.
void SaveScreenshot(QWidget& widget, const char* name)
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(widget.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name));
}

// The cast gives null both when no document is active and when the active one is not a montage.
// The cue sheet scenarios below use that null to tell that nothing was opened as a montage.
TMontage* ActiveMontage()
{
  return qobject_cast<TMontage*>(TDocManager::Instance().ActiveDoc());
}

// A new montage of two clips of a tone, three seconds apart.
TMontage* TwoClipMontage(const char* folderName)
{
  const QString path = NewFolder(QString::fromLatin1(folderName)) + "/tone.wav";
  EXPECT_TRUE(MakeToneFile(path, 2, QStringLiteral("-b 16 -e signed-integer"), 2.0));
  TWave* wave = OpenFiles({path});
  // A tone that did not open gives null instead of an empty montage, so the callers'
  // ASSERT_TRUE(montage) stops the test before any clip is used.
  TMontage* montage = wave ? NewMontage() : nullptr;
  if (!montage)
    return nullptr;
  AddWholeFile(*montage, *wave, 0)->SetName(QStringLiteral("Opening"));
  // The tone lasts 2 s: the first clip fills 0 to 2 s and the second starts at 5 s, which leaves
  // the three seconds between them. The names matter as well, since the CD-Text scenario expects
  // them back as the track titles.
  AddWholeFile(*montage, *wave, 5 * montage->GetSampleRate())->SetName(QStringLiteral("Closing"));
  SettleEvents();
  return montage;
}

// Replaces the whole text of the field: everything is selected first, so the first character typed
// overwrites the old content.
void Type(QLineEdit* edit, const QString& text)
{
  // ASSERT_TRUE returns from this helper alone. Without focus nothing is typed and the failure is
  // recorded, but the calling dialog handler carries on.
  ASSERT_TRUE(FocusForTyping(*edit));
  edit->selectAll();
  // Each character as its key event carries it: QTest knows no keys for
  // letters beyond ASCII.
  for (const QChar c : text)
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

TEST(MontageCdText, EditCdTextChangesTheDiscAndTheTracksInOneUndoStep)
{
  ShowMainWindowAt({1600, 1000});
  TMontage* montage = TwoClipMontage("cd-text");
  ASSERT_TRUE(montage);
  // The count is taken before the dialog, so the check for steps + 1 measures what the command
  // adds, whatever building the montage has already put into the history.
  const int steps = montage->GetNumUndoableOperations();
  Commands().UpdateAction("ActEditCdText");
  ASSERT_TRUE(Command("ActEditCdText")->isEnabled());

  TScriptedModalRunner runner;
  // The handler has to be in place before the command is triggered, because the dialog is answered
  // from inside that call.
  runner.onDialog = [](QDialog& shown) {
    auto* editor = qobject_cast<TCdTextDialog*>(&shown);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->windowTitle(), "CD-Text Editor");
    Type(editor->Edit(0), QStringLiteral("The Album"));
    Type(editor->Edit(1), QStringLiteral("The Band"));
    // The band's name reaches the second track in two hops: from the disc's page to the first
    // track, then, after _NextTrack, from there to the tracks that follow. The titles must not
    // travel along, which the checks for "Opening" and "Closing" below hold.
    editor->CopyToNextButton(0)->click();
    editor->_NextTrack();
    editor->CopyAllButton()->click();
    SettleEvents();
    SaveScreenshot(*editor, "montage-cd-text-editor.png");
    editor->ButtonBox()->button(QDialogButtonBox::Ok)->click();
  };
  Command("ActEditCdText")->trigger();
  SettleEvents();
  EXPECT_EQ(runner.dialogs, 1);
  EXPECT_EQ(montage->GetCdData().album.texts[0], "The Album");
  const TClip* opening = montage->Clips().At(0);
  const TClip* closing = montage->Clips().At(1);
  // Nobody typed these titles. They are the names TwoClipMontage gave the clips, so the confirmed
  // editor must have filled each track's title from its clip.
  EXPECT_EQ(opening->GetCdTrackInfo().cdText.texts[0], "Opening");
  EXPECT_EQ(closing->GetCdTrackInfo().cdText.texts[0], "Closing");
  EXPECT_EQ(closing->GetCdTrackInfo().cdText.texts[1], "The Band");
  // An ASSERT, since the next line dereferences the newest operation and the undo after it must
  // take back exactly this step.
  ASSERT_EQ(montage->GetNumUndoableOperations(), steps + 1);
  EXPECT_EQ(montage->FirstUndoableOperation()->GetTemplate().GetUserText(), "Change CD-Text");

  ASSERT_TRUE(montage->UndoOperation());
  EXPECT_TRUE(montage->GetCdData().album.texts[0].isEmpty());
  EXPECT_TRUE(montage->Clips().At(1)->GetCdTrackInfo().cdText.texts[1].isEmpty());
  // The redo brings the titles back for the rename that follows. The first clip is then already
  // named like its title, and the second is given a title that differs from its name, so the
  // command has something to do.
  ASSERT_TRUE(montage->RedoOperation());

  // The tracks take their titles as names.
  montage->Clips().At(1)->CdTrackInfo().cdText.texts[0] = QStringLiteral("Finale");
  // The title was written straight into the clip, so the command is asked for its state again
  // before isEnabled is read.
  Commands().UpdateAction("ActRenameCdTrackAsCdText");
  ASSERT_TRUE(Command("ActRenameCdTrackAsCdText")->isEnabled());
  Command("ActRenameCdTrackAsCdText")->trigger();
  EXPECT_EQ(montage->Clips().At(1)->GetName(), "Finale");
  Commands().UpdateAction("ActRenameCdTrackAsCdText");
  EXPECT_FALSE(Command("ActRenameCdTrackAsCdText")->isEnabled()) << "every name is its title now";

  // A DVD-Audio montage has no CD-Text to edit.
  montage->Options().montageMode = 1;
  Commands().UpdateAction("ActEditCdText");
  EXPECT_FALSE(Command("ActEditCdText")->isEnabled());
  montage->Options().montageMode = 0;
  CloseMontageWithoutSaving();
}

TEST(MontageCdText, TheUpcEanCodeIsStoredWithALeadingZeroForTwelveDigits)
{
  ShowMainWindowAt({1600, 1000});
  TMontage* montage = TwoClipMontage("upc-ean");
  ASSERT_TRUE(montage);
  // Clearing the flag here means that the changed status found after the dialog comes from storing
  // the code and not from building the montage.
  montage->SetChangedStatus(false);
  const int steps = montage->GetNumUndoableOperations();
  Commands().UpdateAction("ActEditEan");
  ASSERT_TRUE(Command("ActEditEan")->isEnabled());
  TScriptedModalRunner runner;
  runner.onDialog = [](QDialog& shown) {
    auto* dialog = qobject_cast<TUpcEanDialog*>(&shown);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(FocusForTyping(*dialog->CodeEdit()));
    dialog->CodeEdit()->setCursorPosition(0);
    // Twelve digits are the length of a UPC-A code and thirteen that of an EAN-13. The same number
    // in the longer form has a zero in front: 123456789012 becomes 0123456789012.
    QTest::keyClicks(dialog->CodeEdit(), "123456789012");
    SettleEvents();
    SaveScreenshot(*dialog, "montage-upc-ean.png");
    dialog->accept();
  };
  Command("ActEditEan")->trigger();
  SettleEvents();
  EXPECT_EQ(runner.dialogs, 1);
  EXPECT_EQ(GetMontageUpcEan(*montage), "0123456789012");
  EXPECT_TRUE(montage->GetChangedStatus());
  EXPECT_EQ(montage->GetNumUndoableOperations(), steps) << "the code takes no undo step";

  // The same code again leaves the montage unchanged.
  montage->SetChangedStatus(false);
  // This handler confirms the dialog without typing, so whatever code the dialog shows on opening
  // is what gets stored again.
  runner.onDialog = [](QDialog& shown) { shown.accept(); };
  Command("ActEditEan")->trigger();
  SettleEvents();
  EXPECT_FALSE(montage->GetChangedStatus());
  CloseMontageWithoutSaving();
}

TEST(MontageCdText, ACueSheetOnTheCommandLineAsksHowAndOpensAsAMontageOfItsTracks)
{
  ShowMainWindowAt({1600, 1000});
  // ActiveMontage() must be null at the start. Otherwise a montage of an earlier scenario would
  // spoil the check after the cancelled import and end the wait for the new one too early.
  CloseAllDocuments();
  const QString folder = NewFolder("cue-import");
  ASSERT_TRUE(MakeToneFile(folder + "/disc.wav", 2, QStringLiteral("-b 16 -e signed-integer"), 6.0));
  const QString sheet = folder + "/Concert.cue";
  // Cue sheet times are minutes:seconds:frames with 75 frames to the second. Track 2 has its pause
  // from 2 s (INDEX 00), its start at 3 s (INDEX 01) and a further index at 4 s (INDEX 02).
  TFile::WriteLines(TFileName(sheet),
                    {"TITLE \"Concert\"", "CATALOG 0123456789012", "FILE \"disc.wav\" WAVE",
                     "  TRACK 01 AUDIO", "    TITLE \"Overture\"", "    INDEX 01 00:00:00",
                     "  TRACK 02 AUDIO", "    TITLE \"Aria\"", "    ISRC DEA120000002",
                     "    INDEX 00 00:02:00", "    INDEX 01 00:03:00", "    INDEX 02 00:04:00"});

  // Cancelling imports nothing and keeps the choice.
  SetMontageCdImportMode(ECdImportMode::kAudioInPauses);
  TScriptedModalRunner runner;
  runner.onDialog = [](QDialog& shown) {
    auto* dialog = qobject_cast<TMontageCdImportDialog*>(&shown);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Mode(), ECdImportMode::kAudioInPauses);
    SettleEvents();
    SaveScreenshot(*dialog, "montage-cd-import.png");
    shown.reject();
  };
  Application().AppendPendingCommandLine({sheet});
  // The queued call returns at once, and the command line is processed when the event loop next
  // runs, which is inside RunUntil. The import dialog therefore opens while the test is already
  // waiting.
  QMetaObject::invokeMethod(&Application(), "_ProcessPendingCommandLine", Qt::QueuedConnection);
  // A cancelled import leaves no document to wait for, so the wait is for the dialog itself.
  ASSERT_TRUE(RunUntil([&] { return runner.dialogs == 1; }));
  SettleEvents();
  EXPECT_EQ(ActiveMontage(), nullptr);
  EXPECT_EQ(GetMontageCdImportMode(), ECdImportMode::kAudioInPauses);

  // Picks another mode than the one stored above, so that the later check can tell a remembered
  // choice from an unchanged one.
  runner.onDialog = [](QDialog& shown) {
    shown.findChild<QRadioButton*>("m_standard")->click();
    shown.accept();
  };
  // The sheet has to be queued again, as the cancelled run has already taken up the first request.
  Application().AppendPendingCommandLine({sheet});
  QMetaObject::invokeMethod(&Application(), "_ProcessPendingCommandLine", Qt::QueuedConnection);
  ASSERT_TRUE(RunUntil([] { return ActiveMontage() != nullptr; })) << "the sheet opens as a montage";
  TMontage* montage = ActiveMontage();
  EXPECT_NE(ActiveMontageView(), nullptr);
  EXPECT_EQ(GetMontageCdImportMode(), ECdImportMode::kStandard) << "the choice is remembered";
  EXPECT_TRUE(montage->GetTitle().contains("Concert"));
  // The montage carries the sheet's name in its title but has no file of its own yet.
  EXPECT_FALSE(montage->HasUserFileName());
  EXPECT_EQ(montage->GetCdData().album.texts[0], "Concert");
  EXPECT_EQ(GetMontageUpcEan(*montage), "0123456789012");
  ASSERT_EQ(montage->Clips().Count(), 2);
  const frame_t second = 44100;
  EXPECT_EQ(montage->Clips().At(0)->GetName(), "Overture");
  // Ranges include their last frame, so two seconds end at 2 * 44100 - 1 = 88199. The first track
  // stops where the pause of the second begins (INDEX 00 at 2 s), not where the second starts at 3
  // s.
  EXPECT_EQ(montage->Clips().At(0)->GetPosition(), TFrameRange(0, 2 * second - 1));
  EXPECT_EQ(montage->Clips().At(1)->GetName(), "Aria");
  EXPECT_EQ(montage->Clips().At(1)->GetClipStart(), 3 * second);
  EXPECT_EQ(montage->Clips().At(1)->GetCdTrackInfo().isrc, "DEA120000002");
  const TMarkerSequence& markers = *montage->GetMarkerSequence();
  // INDEX 00 and INDEX 01 shape the clips and leave no marker. The one marker is INDEX 02, at 4 *
  // 44100 = 176400.
  ASSERT_EQ(markers.Count(), 1);
  EXPECT_EQ(markers.At(0)->GetType(), kMarkerCdTrackIndex);
  EXPECT_EQ(markers.At(0)->GetPosition(), 4 * second);
  CloseMontageWithoutSaving();
}

// Answers the import question with the standard mode and keeps the texts of
// the messages the user is then shown, the first photographed.
struct TCueImportAnswers
{
  // The handler keeps a pointer to this object, so the object must stay where it was built for as
  // long as the runner can be called.
  explicit TCueImportAnswers(const char* picture)
  {
    runner.onDialog = [this, picture](QDialog& shown) {
      // The import question is answered and left here, so it never counts among the messages in
      // texts.
      if (qobject_cast<TMontageCdImportDialog*>(&shown)) {
        shown.findChild<QRadioButton*>("m_standard")->click();
        shown.accept();
        return;
      }
      if (auto* box = qobject_cast<QMessageBox*>(&shown)) {
        // There is one picture name for each object, so a second message would overwrite the first
        // one's picture.
        if (texts.isEmpty())
          SaveScreenshot(*box, picture);
        texts << box->text();
      }
      // Message boxes end here after their text is kept, and so does any other dialog, so that
      // none stays open and blocks the scenario.
      shown.accept();
    };
  }
  // Declared before the runner and therefore destroyed after it: the runner's handler writes to
  // this list.
  QStringList texts;
  TScriptedModalRunner runner;
};

// Returns before the file is opened. Callers wait with RunUntil for the message or the montage
// they expect.
void OpenFromCommandLine(const QString& file)
{
  Application().AppendPendingCommandLine({file});
  QMetaObject::invokeMethod(&Application(), "_ProcessPendingCommandLine", Qt::QueuedConnection);
}

TEST(MontageCdText, ACueSheetNamingAPipeIsRefusedAtOnceAndTheProgramGoesOn)
{
  ShowMainWindowAt({1600, 1000});
  CloseAllDocuments();
  const QString folder = NewFolder("cue-pipe");
  const QString pipe = folder + "/live.wav";
  // Opening a named pipe for reading blocks until someone opens it for writing, so a program that
  // opened this file like a plain wave would hang.
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QString sheet = folder + "/Pipe.cue";
  TFile::WriteLines(TFileName(sheet),
                    {"FILE \"live.wav\" WAVE", "  TRACK 01 AUDIO", "    INDEX 01 00:00:00"});
  // Were the program to wait in the pipe, a writer comes after a while and
  // says so, so that the scenario fails instead of hanging.
  std::atomic<bool> done{false}, released{false};
  // The writer runs in its own thread because the main thread is the one that would be stuck in
  // the pipe.
  std::thread writer([&] {
    // 300 rounds of 50 ms give the program about 15 seconds. Once done is set the loop ends within
    // one round, so a passing run hardly waits in the join.
    for (int i = 0; i < 300 && !done; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (done)
      return;
    // Set before the pipe is opened, so the flag is already true by the time a blocked reader can
    // go on.
    released = true;
    // On Linux, opening a pipe for reading and writing succeeds at once even with nobody at the
    // other end, so the writer itself cannot hang. Closing it half a second later gives a waiting
    // reader the end of the file.
    const int end = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ::close(end);
  });
  TCueImportAnswers answers("cue-sheet-pipe-refused.png");
  OpenFromCommandLine(sheet);
  // The result is kept instead of asserted at once: an ASSERT that returned here would destroy a
  // thread not yet joined, and that ends the whole test program. Hence done, then join, then the
  // check.
  const bool told = RunUntil([&] { return !answers.texts.isEmpty(); });
  done = true;
  writer.join();
  ASSERT_TRUE(told);
  EXPECT_FALSE(released) << "the program waited in the pipe the sheet names";
  EXPECT_TRUE(answers.texts.first().contains("live.wav")) << answers.texts.first().toStdString();
  EXPECT_EQ(ActiveMontage(), nullptr);
}

TEST(MontageCdText, ACueSheetNamingAFileOutsideItsFolderIsRefusedWithItsLine)
{
  ShowMainWindowAt({1600, 1000});
  CloseAllDocuments();
  const QString folder = NewFolder("cue-outside");
  ASSERT_TRUE(MakeToneFile(folder + "/disc.wav", 2, QStringLiteral("-b 16 -e signed-integer"), 6.0));
  // The sheet lies one folder below the wave. The file it names exists and is plain audio, so its
  // place is the one thing left to refuse.
  ASSERT_TRUE(QDir().mkpath(folder + "/sheet"));
  const QString sheet = folder + "/sheet/Outside.cue";
  TFile::WriteLines(TFileName(sheet), {"TITLE \"Outside\"", "FILE \"../disc.wav\" WAVE", "  TRACK 01 AUDIO",
                                       "    INDEX 01 00:00:00"});
  TCueImportAnswers answers("cue-sheet-outside-refused.png");
  OpenFromCommandLine(sheet);
  ASSERT_TRUE(RunUntil([&] { return !answers.texts.isEmpty(); }));
  EXPECT_TRUE(answers.texts.first().startsWith("Cue sheet error at line 2."))
      << answers.texts.first().toStdString();
  EXPECT_TRUE(answers.texts.first().contains("lies outside the folder of the cue sheet"))
      << answers.texts.first().toStdString();
  EXPECT_EQ(ActiveMontage(), nullptr);
}

TEST(MontageCdText, CueTracksThatDoNotFitTheirFileAreNamedAsLeftOut)
{
  ShowMainWindowAt({1600, 1000});
  CloseAllDocuments();
  const QString folder = NewFolder("cue-unfit");
  ASSERT_TRUE(MakeToneFile(folder + "/disc.wav", 2, QStringLiteral("-b 16 -e signed-integer"), 6.0));
  const QString sheet = folder + "/Unfit.cue";
  // Track 2's index goes back before its own start; track 4 starts after
  // the end of the six-second file.
  TFile::WriteLines(TFileName(sheet), {"FILE \"disc.wav\" WAVE", "  TRACK 01 AUDIO", "    INDEX 01 00:00:00",
                                       "  TRACK 02 AUDIO", "    INDEX 01 00:04:00", "  TRACK 03 AUDIO",
                                       "    INDEX 01 00:02:00", "  TRACK 04 AUDIO", "    INDEX 01 00:20:00"});
  TCueImportAnswers answers("cue-sheet-tracks-left-out.png");
  OpenFromCommandLine(sheet);
  // Waits for the montage and both messages together, so the test does not depend on which comes
  // first. On a timeout the texts seen so far are printed.
  ASSERT_TRUE(RunUntil([&] { return ActiveMontage() != nullptr && answers.texts.size() == 2; }))
      << answers.texts.join(" | ").toStdString();
  EXPECT_TRUE(answers.texts[0].startsWith("The CD track 2 is left out")) << answers.texts[0].toStdString();
  EXPECT_TRUE(answers.texts[1].startsWith("The CD track 4 is left out")) << answers.texts[1].toStdString();
  // Tracks 1 and 3 remain: a track left out does not stop the import of the others.
  EXPECT_EQ(ActiveMontage()->Clips().Count(), 2);
  CloseMontageWithoutSaving();
}

TEST(MontageCdText, AClickOnACdTextCellOfTheCdWindowOpensTheEditorAtItsTrack)
{
  ShowMainWindowAt({1600, 1000});
  TMontage* montage = TwoClipMontage("cd-window-cd-text");
  ASSERT_TRUE(montage);
  TClipListControl* cd = ShownCdWindow();
  ASSERT_TRUE(cd);
  auto* table = cd->findChild<QTableView*>();
  ASSERT_TRUE(table && table->model());
  SettleEvents();
  TScriptedModalRunner runner;
  // A start value that no check below accepts: if the editor never opens, the page check fails
  // too.
  int page = -2;
  runner.onDialog = [&page](QDialog& shown) {
    auto* editor = qobject_cast<TCdTextDialog*>(&shown);
    ASSERT_TRUE(editor);
    // Read before anything is typed, so it is the page the editor opened at.
    page = editor->CurrentPage();
    Type(editor->Edit(0), QStringLiteral("Last Words"));
    editor->ButtonBox()->button(QDialogButtonBox::Ok)->click();
  };
  const QModelIndex cell = table->model()->index(1, TClipListModel::kCdTextColumn);
  // visualRect is given in the coordinates of the table's viewport, so the click has to go to the
  // viewport and not to the table itself.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
  SettleEvents();
  EXPECT_EQ(runner.dialogs, 1);
  EXPECT_EQ(page, 1) << "the second clip's track";
  EXPECT_EQ(montage->Clips().At(1)->GetCdTrackInfo().cdText.texts[0], "Last Words");
  EXPECT_TRUE(table->model()->data(cell).toString().contains("Last Words")) << "the cell shows the summary";
  // The command toggles: called for a window that is already hidden, it would show it again.
  if (cd->isVisible())
    MainWindow().ToggleToolWindow(nullptr, "ClipListWindow");
  CloseMontageWithoutSaving();
}

TEST(MontageCdText, IsrcCodesFromATextFileGoToTheCdTracksInOneUndoStep)
{
  ShowMainWindowAt({1600, 1000});
  TMontage* montage = TwoClipMontage("isrc-import");
  ASSERT_TRUE(montage);
  const QString folder = NewFolder("isrc-codes");
  const QString codes = folder + "/codes.txt";
  // The file mixes the forms to be understood: a comment line, a code with hyphens, and a code
  // between a track number and further text. The hyphens are dropped, so DE-A12-00-00001 is stored
  // as DEA120000001.
  TFile::WriteLines(TFileName(codes), {"# the album's codes", "DE-A12-00-00001", "2 DEA120000002 Closing"});
  const int steps = montage->GetNumUndoableOperations();
  Commands().UpdateAction("ActImportIsrc");
  ASSERT_TRUE(Command("ActImportIsrc")->isEnabled());
  {
    TScopedScriptedMessages messages;
    // The answer to the file dialog is laid down before the command runs. PendingSteps() being 0
    // afterwards shows that the dialog was really asked for.
    messages->ExpectFiles(EMessageKind::kOpenFiles, "Import ISRC Codes from Text File", {codes});
    Command("ActImportIsrc")->trigger();
    SettleEvents();
    EXPECT_EQ(messages->PendingSteps(), 0) << messages->Shown().join(" | ").toStdString();
  }
  EXPECT_EQ(montage->Clips().At(0)->GetCdTrackInfo().isrc, "DEA120000001");
  EXPECT_EQ(montage->Clips().At(1)->GetCdTrackInfo().isrc, "DEA120000002");
  ASSERT_EQ(montage->GetNumUndoableOperations(), steps + 1);
  // One undo takes the codes away again, which also gives the failing import below a track without
  // a code to start from.
  ASSERT_TRUE(montage->UndoOperation());
  EXPECT_TRUE(montage->Clips().At(0)->GetCdTrackInfo().isrc.isEmpty());

  // A line without a code is named, and nothing changes.
  TFile::WriteLines(TFileName(codes), {"DEA120000001", "no code here"});
  {
    TScopedScriptedMessages messages;
    messages->ExpectFiles(EMessageKind::kOpenFiles, "Import ISRC Codes from Text File", {codes});
    // The steps are expected in this order: first the file is chosen, then the message names its
    // second line.
    messages->Expect(EMessageKind::kStop, QStringLiteral("Line 2 holds no valid ISRC code."));
    Command("ActImportIsrc")->trigger();
    SettleEvents();
    EXPECT_EQ(messages->PendingSteps(), 0) << messages->Shown().join(" | ").toStdString();
  }
  EXPECT_TRUE(montage->Clips().At(0)->GetCdTrackInfo().isrc.isEmpty());
  CloseMontageWithoutSaving();
}
