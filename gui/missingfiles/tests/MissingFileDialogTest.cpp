/*
 * Drives TMissingFileDialog through its widgets and its underscore methods and checks the outcome
 * in three places: the links in m_links, the marks of the table and what TMissingFileMemory holds.
 * Each test fills m_links first, since the dialog is built over that list and writes candidates
 * and choices back into it. Questions and file selectors are answered by a
 * TScopedScriptedMessages, which has to be set up before the call that opens them. Where the
 * dialog runs modally, the answer is queued with a zero timer beforehand, as the call returns only
 * when the dialog has closed.
 */
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TInteractionAnswer.h"
#include "gui/missingfiles/MissingFilesAnswers.h"
#include "gui/missingfiles/tests/MissingFilesFixture.h"
#include "model/medialinks/MissingMediaFilesRequest.h"

#include <QApplication>
#include <QDir>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QtTest/QTest>

using EMark = TMissingFileDialog::EFileMark;

TEST_F(MissingFilesTest, ListsEveryMissingFileWithItsFolderPatternAndMark)
{
  Missing("/gone/Song/take 1.wav", 2, 44100);
  Missing("/gone/voice.wav", 1, 48000);
  // Stereo where mono was expected: the candidate is listed, but the channel count keeps it from
  // being chosen, so row 1 ends as unresolved and not as resolved.
  m_links[1].candidates.push_back(
      TMediaFileInfo(TFileName("/x/voice.wav"), EMediaType::kAudio, TSamplePattern(0, 2, true, 48000)));
  m_links.Links().emplace_back(TMediaFileInfo(TFileName("/gone/clip.vid"), EMediaType(5), TSamplePattern()));
  TMissingFileDialog& dialog = Dialog(m_root + "/montage/mix.mon");

  EXPECT_EQ(dialog.windowTitle(), "Missing Files in " + m_root + "/montage/mix.mon");
  ASSERT_EQ(dialog.m_missingFiles->rowCount(), 3);
  EXPECT_EQ(dialog.m_missingFiles->item(0, 0)->text(), "take 1.wav");
  EXPECT_EQ(dialog.m_missingFiles->item(0, 1)->text(), "/gone/Song");
  EXPECT_EQ(dialog.m_missingFiles->item(0, 2)->text(), "Stereo, 16 bit, 44.1 kHz");
  EXPECT_EQ(dialog.m_missingFiles->item(1, 2)->text(), "Mono, 16 bit, 48 kHz");
  EXPECT_EQ(dialog.m_missingFiles->item(2, 2)->text(), "") << "no pattern for other media";
  EXPECT_EQ(Mark(0), EMark::kNoCandidates);
  EXPECT_EQ(Mark(1), EMark::kUnresolved) << "a candidate, none chosen";
  EXPECT_EQ(Mark(2), EMark::kNoCandidates);
  EXPECT_EQ(dialog.m_searchPath->GetFolder(), m_root + "/montage");
  EXPECT_TRUE(dialog.m_subFolders->isChecked());
  for (const QWidget* widget : dialog.findChildren<QWidget*>())
    EXPECT_FALSE(widget->whatsThis().contains('$')) << widget->whatsThis().toStdString();
  // Row 0 is selected from the start; the buttons follow the selection.
  EXPECT_EQ(dialog.m_missingFiles->selectionModel()->selectedRows().size(), 1);
  EXPECT_TRUE(dialog.m_searchAll->isEnabled());
  EXPECT_FALSE(dialog.m_reset->isEnabled()) << "nothing to reset for row 0";
  SelectMissingRows({1});
  EXPECT_TRUE(dialog.m_reset->isEnabled());
  EXPECT_EQ(Mark(1), EMark::kUnresolved) << "the only candidate has other channels";
  EXPECT_EQ(m_links[1].chosen, -1);
  // An unfit candidate differs cell by cell: the first is disabled, the third is red, and the
  // second, which holds the folder, can still be selected.
  EXPECT_FALSE(dialog.m_candidates->item(0, 0)->flags() & Qt::ItemIsEnabled);
  EXPECT_EQ(dialog.m_candidates->item(0, 2)->foreground().color(), QColor(Qt::red));
  EXPECT_TRUE(dialog.m_candidates->item(0, 1)->flags() & Qt::ItemIsSelectable) << "the path keeps its flags";
  dialog.m_missingFiles->clearSelection();
  EXPECT_FALSE(dialog.m_searchAll->isEnabled());
  EXPECT_FALSE(dialog.m_candidates->isEnabled());
}

// Whether a choice is made depends on the number of candidates whose pattern fits the expected
// one: a single one is taken at once, with two the choice stays at -1 until a click.
TEST_F(MissingFilesTest, OneFittingCandidateIsChosenAtOnceOfTwoTheUserChoosesAndAnUnfitOneNever)
{
  Missing("/gone/a.wav", 2, 44100);
  Missing("/gone/b.wav", 2, 44100);
  const TSamplePattern fits(0, 2, true, 44100);
  m_links[0].candidates = {
      TMediaFileInfo(TFileName("/x/a.wav"), EMediaType::kAudio, TSamplePattern(0, 1, true, 44100)),
      TMediaFileInfo(TFileName("/y/a.wav"), EMediaType::kAudio, fits)};
  m_links[1].candidates = {
      TMediaFileInfo(TFileName("/x/b.wav"), EMediaType::kAudio, fits),
      TMediaFileInfo(TFileName("/y/b.wav"), EMediaType::kAudio, fits),
      TMediaFileInfo(TFileName("/z/b.wav"), EMediaType::kAudio, TSamplePattern(0, 2, true, 48000))};
  TMissingFileDialog& dialog = Dialog();
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(m_links[0].chosen, 1) << "the only fitting candidate";
  EXPECT_EQ(Mark(0), EMark::kResolved);
  EXPECT_EQ(CandidateTexts(1), (QStringList{"/x", "/y"}));

  SelectMissingRows({1});
  EXPECT_EQ(m_links[1].chosen, -1) << "two fit: the user chooses";
  EXPECT_EQ(Mark(1), EMark::kUnresolved);
  // The click lands on the folder cell, which is selectable even in an unfit row, so the choice
  // has to be refused because of the pattern and not by the table.
  ClickCandidate(2); // the one of another rate
  EXPECT_EQ(m_links[1].chosen, -1);
  ClickCandidate(1);
  EXPECT_EQ(m_links[1].chosen, 1);
  EXPECT_EQ(Mark(1), EMark::kResolved);
  // Clearing the candidate selection keeps the choice.
  dialog.m_candidates->clearSelection();
  EXPECT_EQ(m_links[1].chosen, 1);

  dialog._Reset();
  EXPECT_TRUE(m_links[1].candidates.empty());
  EXPECT_EQ(Mark(1), EMark::kNoCandidates);
  EXPECT_EQ(m_links[0].candidates.size(), 2u) << "only the selected files are reset";
}

// Link 0 has a choice and link 1 has no candidate, so accepting with done(1) has to ask first;
// learning happens only after that question is answered with OK.
TEST_F(MissingFilesTest, AcceptingAsksAboutUnresolvedFilesAndLearnsOnlyWhenGoingOn)
{
  Missing("/A/x/Song/t.wav");
  Missing("/A/x/Song/u.wav");
  const QString found = Wave("B/y/Song/t.wav", 2, 44100);
  m_links[0].candidates.push_back(
      TMediaFileInfo(TFileName(found), EMediaType::kAudio, TSamplePattern(0, 2, true, 44100)));
  m_links[0].chosen = 0;
  TMissingFileMemory& memory = TMissingFileMemory::Instance();
  {
    TScopedScriptedMessages script;
    script->Expect(EMessageKind::kOkCancel, "Some file links have not been restored", kMessageCancel);
    TMissingFileDialog& dialog = Dialog();
    dialog.show();
    dialog.done(1);
    EXPECT_TRUE(dialog.isVisible()) << "Cancel keeps the dialog open";
    EXPECT_TRUE(memory.LearnedFolders().isEmpty());
    dialog.done(0); // Abort: nothing asked, nothing learned
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(memory.LearnedFolders().isEmpty());
    EXPECT_TRUE(script->Unexpected().isEmpty()) << script->Unexpected().join("; ").toStdString();
  }
  {
    TScopedScriptedMessages script;
    script->Expect(EMessageKind::kOkCancel, "Some file links have not been restored", kMessageOk);
    TMissingFileDialog& dialog = Dialog();
    dialog.show();
    dialog.done(1);
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_TRUE(script->Unexpected().isEmpty());
  }
  // The folders are /A/x/Song and m_root + "/B/y/Song"; cutting the common end "/Song" off both
  // leaves /A/x and m_root + "/B/y" as the learned root. The unresolved u.wav adds nothing.
  EXPECT_EQ(memory.LearnedFolders().value("/A/x/Song"), m_root + "/B/y/Song");
  EXPECT_EQ(memory.LearnedRoots().value("/A/x"), m_root + "/B/y");
}

TEST_F(MissingFilesTest, FilesMovedAsBeforeAreFoundAtOnceWhenTheDialogOpens)
{
  TMissingFileMemory& memory = TMissingFileMemory::Instance();
  // One pair of names teaches both tables: /A/x/Song gets its new folder and /A/x its new root.
  // Learning works on the names alone, t.wav is not created here.
  memory.Learn(TFileName("/A/x/Song/t.wav"), TFileName(m_root + "/B/y/Song/t.wav"));
  const QString sameFolder = Wave("B/y/Song/v.wav", 2, 44100);
  // Other was never learned as a folder, so /A/x/Other/u.wav is reached through the root: /A/x is
  // replaced by m_root + "/B/y" and "/Other/u.wav" is kept.
  const QString sameRoot = Wave("B/y/Other/u.wav", 1, 48000);
  Missing("/A/x/Song/v.wav", 2, 44100);
  Missing("/A/x/Other/u.wav", 1, 48000);
  TMissingFileDialog& dialog = Dialog();
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QApplication::setActiveWindow(&dialog);
  EXPECT_EQ(m_links[0].candidates.at(0).fileName.qString(), sameFolder);
  EXPECT_EQ(m_links[1].candidates.at(0).fileName.qString(), sameRoot);
  EXPECT_EQ(Mark(0), EMark::kResolved);
  EXPECT_EQ(Mark(1), EMark::kResolved);
  EXPECT_EQ(dialog.m_missingFiles->selectionModel()->selectedRows().value(0).row(), 0);
  // The last alternative also holds when the window could not be activated, because focusWidget()
  // of a window answers the child that would get the focus.
  EXPECT_TRUE(dialog.m_buttonBox->hasFocus() ||
              dialog.m_buttonBox->isAncestorOf(QApplication::focusWidget()) ||
              dialog.focusWidget() == dialog.m_buttonBox)
      << "every file is found: the focus goes to the buttons";
}

TEST_F(MissingFilesTest, ALearnedFolderComesBeforeARootEvenWhenItsFileIsAbsentAndUnfitFilesAreNotTaken)
{
  TMissingFileMemory& memory = TMissingFileMemory::Instance();
  memory.Learn(TFileName("/A/x/Song/t.wav"), TFileName(m_root + "/B/y/Song/t.wav")); // root /A/x -> B/y
  // The table of folders now has an entry for /A/x/Mix. LearnedLocation answers m_root +
  // "/C/Mix/w.wav" from it without looking at the disk, so the dialog finds no file there and does
  // not go on to the roots.
  memory.Learn(TFileName("/A/x/Mix/t.wav"), TFileName(m_root + "/C/Mix/t.wav")); // folder /A/x/Mix -> C/Mix
  Wave("B/y/Mix/w.wav", 2, 44100);                                               // where the root would point
  Wave("B/y/Song/r.wav", 2, 96000);                                              // found, but of another rate
  Missing("/A/x/Mix/w.wav");
  // r.wav does exist in the learned folder, but at 96000 instead of 44100; a file found by memory
  // is dropped when its pattern does not fit, while one picked by the user is listed without being
  // chosen.
  Missing("/A/x/Song/r.wav");
  Dialog();
  EXPECT_TRUE(m_links[0].candidates.empty()) << "the folder entry wins although its file is not there";
  EXPECT_TRUE(m_links[1].candidates.empty());
  EXPECT_EQ(Mark(0), EMark::kNoCandidates);
}

TEST_F(MissingFilesTest, LearningComesFromTheFirstCandidateEvenWhenAnotherIsChosen)
{
  Missing("/A/x/Song/t.wav");
  const TSamplePattern fits(0, 2, true, 44100);
  m_links[0].candidates = {TMediaFileInfo(TFileName("/First/Song/t.wav"), EMediaType::kAudio, fits),
                           TMediaFileInfo(TFileName("/Second/Song/t.wav"), EMediaType::kAudio, fits)};
  m_links[0].chosen = 1;
  // The only link has a choice, so accepting raises no question and no script is needed; neither
  // candidate has to exist on disk for the learning.
  Dialog().done(1);
  // Candidate 1 is chosen, yet the folder comes from candidates[0]: a change that learns from the
  // chosen index would give /Second/Song here.
  EXPECT_EQ(TMissingFileMemory::Instance().LearnedFolders().value("/A/x/Song"), "/First/Song");
}

TEST_F(MissingFilesTest, ReplacingSeveralFilesWithOnePickedFileGivesEachItAsItsOnlyCandidate)
{
  Missing("/gone/a.wav");
  Missing("/gone/b.wav");
  Missing("/gone/c.wav", 1, 22050);
  // An earlier candidate for link 0 shows that the picked file replaces the list: its size is 1
  // afterwards, not 2.
  m_links[0].candidates.push_back(
      TMediaFileInfo(TFileName("/old/a.wav"), EMediaType::kAudio, TSamplePattern(0, 2, true, 44100)));
  const QString picked = Wave("picked/any.wav", 2, 44100);
  TMissingFileDialog& dialog = Dialog();
  dialog.m_searchPath->SetFolder(m_root + "/picked");
  SelectMissingRows({0, 1, 2});
  {
    TScopedScriptedMessages script;
    script->ExpectFiles(EMessageKind::kOpenFiles, "Select", {picked});
    dialog._ReplaceOne();
    EXPECT_TRUE(script->Unexpected().isEmpty()) << script->Unexpected().join("; ").toStdString();
  }
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(m_links[i].candidates.size(), 1u) << i;
    EXPECT_EQ(m_links[i].candidates[0].fileName.qString(), picked);
  }
  EXPECT_EQ(m_links[0].chosen, 0);
  EXPECT_EQ(m_links[2].chosen, -1) << "mono 22.05 kHz was expected: shown, not chosen";
  EXPECT_EQ(Mark(2), EMark::kUnresolved);
  EXPECT_EQ(TMissingFileMemory::Instance().lastReplacementFolder.qString(), m_root + "/picked");

  // Cancelling the file selector changes nothing.
  TScopedScriptedMessages script;
  script->ExpectFiles(EMessageKind::kOpenFiles, "Select", {});
  dialog._ReplaceOne();
  EXPECT_EQ(m_links[0].candidates.size(), 1u);
}

namespace {

// Sends a drag of the URLs to the target and, on request, the drop. sendEvent delivers at once, so
// the mime data may live on the stack; accepted reports the answer to the drag enter, not to the
// drop.
void SendDrag(QWidget* target, const QList<QUrl>& urls, bool* accepted, bool drop)
{
  QMimeData data;
  data.setUrls(urls);
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  *accepted = enter.isAccepted();
  // The drop is sent even if the enter was refused, which a real drag would not do, so it is asked
  // for only where the enter should be accepted.
  if (drop) {
    QDropEvent dropEvent(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropEvent);
  }
}

} // namespace

TEST_F(MissingFilesTest, AFileDroppedOnTheCandidatesReplacesThoseOfTheOneSelectedFile)
{
  Missing("/gone/a.wav");
  Missing("/gone/b.wav");
  const QString dropped = Wave("dropped/take.wav", 2, 44100);
  TMissingFileDialog& dialog = Dialog();
  QWidget* target = dialog.m_candidates->viewport();
  bool accepted = false;

  SelectMissingRows({0, 1});
  SendDrag(target, {QUrl::fromLocalFile(dropped)}, &accepted, false);
  EXPECT_FALSE(accepted) << "several files selected";
  dialog.m_missingFiles->clearSelection();
  SendDrag(target, {QUrl::fromLocalFile(dropped)}, &accepted, false);
  EXPECT_FALSE(accepted) << "none selected";

  SelectMissingRows({1});
  // Whether the file exists matters only on the drop: the enter is accepted with one row selected,
  // and the link then stays without a candidate.
  SendDrag(target, {QUrl::fromLocalFile(m_root + "/not there.wav")}, &accepted, true);
  EXPECT_TRUE(accepted);
  EXPECT_TRUE(m_links[1].candidates.empty()) << "a file that does not exist is ignored";
  SendDrag(target, {QUrl::fromLocalFile(dropped)}, &accepted, true);
  ASSERT_EQ(m_links[1].candidates.size(), 1u);
  EXPECT_EQ(m_links[1].candidates[0].fileName.qString(), dropped);
  EXPECT_EQ(m_links[1].chosen, 0);
  EXPECT_EQ(Mark(1), EMark::kResolved);
  EXPECT_TRUE(m_links[0].candidates.empty());
}

TEST_F(MissingFilesTest, TheRunAnswersWhetherTheOpeningGoesOnAndTheFolderStateOutlivesTheDialog)
{
  Missing("/gone/a.wav");
  const QString found = Wave("found/a.wav", 2, 44100);
  m_links[0].candidates.push_back(
      TMediaFileInfo(TFileName(found), EMediaType::kAudio, TSamplePattern(0, 2, true, 44100)));
  const auto answerWith = [](QDialogButtonBox::StandardButton button, const QString& folder) {
    // The timer fires inside the event loop of the modal dialog, after answerWith has returned,
    // hence the captures by copy.
    QTimer::singleShot(0, [button, folder] {
      auto* dialog = qobject_cast<TMissingFileDialog*>(QApplication::activeModalWidget());
      ASSERT_TRUE(dialog);
      dialog->m_searchPath->SetFolder(folder);
      dialog->m_subFolders->setChecked(false);
      dialog->m_buttonBox->button(button)->click();
    });
  };
  answerWith(QDialogButtonBox::Abort, m_root + "/found");
  EXPECT_FALSE(RunMissingFileDialog(nullptr, TFileName(m_root + "/mix.mon"), m_links));
  EXPECT_EQ(TMissingFileMemory::Instance().lastSearchFolder.qString(), m_root + "/found");
  EXPECT_FALSE(TMissingFileMemory::Instance().searchSubFolders);

  answerWith(QDialogButtonBox::Ok, m_root);
  // The dialog chooses the single fitting candidate by itself, so Ok has no unresolved file to ask
  // about and the run ends with true.
  EXPECT_TRUE(RunMissingFileDialog(nullptr, TFileName(m_root + "/mix.mon"), m_links));
  EXPECT_EQ(m_links[0].chosen, 0);
  // Dialog() passes m_root + "/montage/mix.mon", so without the memory the folder would be m_root
  // + "/montage".
  TMissingFileDialog& next = Dialog();
  EXPECT_EQ(next.m_searchPath->GetFolder(), m_root) << "the last search folder is offered again";
  EXPECT_FALSE(next.m_subFolders->isChecked());
}

TEST_F(MissingFilesTest, ThePictureOfTheDialog)
{
  Missing("/media/old disk/Session/take 1.wav", 2, 44100);
  Missing("/media/old disk/Session/voice over.wav", 1, 48000);
  Missing("/media/old disk/Session/strings.wav", 6, 96000);
  const QString a = Wave("Session/take 1.wav", 2, 44100);
  const QString b = Wave("Archive/take 1.wav", 1, 44100);
  m_links[0].candidates = {
      TMediaFileInfo(TFileName(a), EMediaType::kAudio, TSamplePattern(0, 2, true, 44100)),
      TMediaFileInfo(TFileName(b), EMediaType::kAudio, TSamplePattern(0, 1, true, 44100))};
  // The three rows show the three marks: one fitting candidate of two is resolved, the second row
  // has no candidate, and here two fitting ones wait for a choice.
  m_links[2].candidates = {
      TMediaFileInfo(TFileName("/x/strings.wav"), EMediaType::kAudio, TSamplePattern(0, 6, true, 96000)),
      TMediaFileInfo(TFileName("/y/strings.wav"), EMediaType::kAudio, TSamplePattern(0, 6, true, 96000))};
  TMissingFileDialog& dialog = Dialog(m_root + "/Session/concert.mon");
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(dialog.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/missing-files.png"));
}

TEST_F(MissingFilesTest, TheMontageReadersQuestionIsAnsweredByTheDialog)
{
  Missing("/gone/a.wav");
  const QString found = Wave("found/a.wav", 2, 44100);
  m_links[0].candidates.push_back(
      TMediaFileInfo(TFileName(found), EMediaType::kAudio, TSamplePattern(0, 2, true, 44100)));
  const TFileName montage("/m/mix.mon");
  TMissingMediaFilesRequest request(montage, m_links);
  EXPECT_FALSE(g_interaction->EditSettings(request)) << "without a user to ask the opening is cancelled";
  TInteractionAnswer answer;
  AddMissingFilesEditor(answer);
  // The hook holds a pointer to answer, which is declared before it and so destroyed after it.
  TScopedHook interaction(g_interaction, &answer);
  QString title;
  // The title is captured by reference, which works because EditSettings returns only after this
  // timer has clicked Ok.
  QTimer::singleShot(0, [&title] {
    auto* dialog = qobject_cast<TMissingFileDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    title = dialog->windowTitle();
    dialog->m_buttonBox->button(QDialogButtonBox::Ok)->click();
  });
  EXPECT_TRUE(g_interaction->EditSettings(request));
  EXPECT_EQ(title, "Missing Files in /m/mix.mon");
  EXPECT_EQ(m_links[0].chosen, 0);
}
