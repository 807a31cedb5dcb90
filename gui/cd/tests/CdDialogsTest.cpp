// The conformity check's messages as the user sees them, and the pauses
// dialog offscreen: what it shows of the settings, what OK writes back, the
// moves it applies as one undo step, and a picture of it.
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TTranslator.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/cd/RedBookCheckCommand.h"
#include "gui/cd/TAdjustCdPausesDialog.h"
#include "gui/widgets/TTimeEditControl.h"
#include "model/cd/CdTexts.h"
#include "model/cd/tests/CdMontageFixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>

namespace {

// One second at 44100 frames per second. A CD sector lasts 1/75 s, which makes 588 of these
// frames, the grid behind the positions in the last test.
constexpr frame_t kSecond = 44100;

void SaveScreenshot(QWidget& widget, const QString& name)
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(widget.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name));
}

// Clicks the real OK button instead of calling accept(), so that what the dialog connects to the
// button runs too. The box is found by its object name; under another name findChild gives null
// and this crashes.
void Ok(QDialog& dialog)
{
  dialog.findChild<QDialogButtonBox*>("m_buttonBox")->button(QDialogButtonBox::Ok)->click();
}

TEST(CheckRedBookCommand, TellsFailuresAndPassesAsAsked)
{
  CdMontage m;
  m.PlaceRow(2, 5 * kSecond, 2 * kSecond);
  {
    TScopedScriptedMessages messages;
    // The expected text stops before the length, so the figure itself is not checked here.
    messages->Expect(EMessageKind::kInfo, QStringLiteral("The CD track list is valid.\nCD length is"));
    EXPECT_TRUE(CheckRedBook(m.montage, 0, true, true, true));
    EXPECT_TRUE(messages->Unexpected().isEmpty());
    EXPECT_EQ(messages->PendingSteps(), 0);
  }
  {
    TScopedScriptedMessages messages;
    EXPECT_TRUE(CheckRedBook(m.montage, 0, false, true, true)) << "a pass without summary says nothing";
    EXPECT_TRUE(messages->Shown().isEmpty());
  }
  // The same well-formed code on the clips makes the duplicate the finding. That one is a
  // question: OK lets the check pass, Cancel fails it.
  for (TClip* clip : m.montage.Clips())
    clip->CdTrackInfo().isrc = QStringLiteral("DEA120000001");
  for (const TMessageButton answer : {kMessageOk, kMessageCancel}) {
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kOkCancel, QStringLiteral("DEA120000001"), answer);
    EXPECT_EQ(CheckRedBook(m.montage, 0, false, true, true), answer == kMessageOk) << "duplicate codes ask";
    EXPECT_EQ(messages->PendingSteps(), 0);
  }
  // Only the last clip gets a malformed code, so the message has to name track 2. Nothing is asked
  // this time and the check fails.
  m.montage.Clips().Last()->CdTrackInfo().isrc = QStringLiteral("bad");
  {
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kExclam, QStringLiteral("The ISRC code for track 2 is not formatted"));
    EXPECT_FALSE(CheckRedBook(m.montage, 0, true, true, true));
    EXPECT_EQ(messages->PendingSteps(), 0);
  }
  {
    TScopedScriptedMessages messages;
    // With 1 as the second argument the same bad code still fails the check, but no message
    // appears.
    EXPECT_FALSE(CheckRedBook(m.montage, 1, true, true, true));
    EXPECT_TRUE(messages->Shown().isEmpty()) << "silent";
  }
  // The CD-Text rule stays silent for a silent caller as well.
  m.montage.Clips().Last()->CdTrackInfo().isrc.clear();
  // The bad code has just been cleared, so the failure below comes from CD-Text being on with a
  // title set for the album only.
  m.montage.CdData().cdTextEnabled = true;
  m.montage.CdData().album.texts[kCdTextTitle] = QStringLiteral("Album");
  {
    TScopedScriptedMessages messages;
    EXPECT_FALSE(CheckRedBook(m.montage, 1, false, false, false));
    EXPECT_TRUE(messages->Shown().isEmpty());
  }
}

TEST(CheckRedBookCommand, AFindingOfAnotherCheckIsShownAdaptedToTheMedium)
{
  TScopedScriptedMessages messages;
  messages->Expect(
      EMessageKind::kExclam,
      QStringLiteral("The DVD cannot be created because of the following error:\nThe pause for the "
                     "first track is too short."));
  TRedBookError error;
  error.type = ERedBookError::kFirstPauseTooShort;
  ShowRedBookError(error, true);
  // Zero stands for a type without a message. The error object is reused, so the single message
  // counted below belongs to the first call.
  error.type = ERedBookError(0);
  ShowRedBookError(error, false);
  EXPECT_EQ(messages->PendingSteps(), 0);
  EXPECT_EQ(messages->Shown().size(), 1) << "nothing for an unknown type";
}

TEST(AdjustCdPausesDialog, ShowsTheSettingsInWholeSecondsAndWritesThemBack)
{
  CdMontage m;
  TCdWizardSettings& settings = m.montage.CdData().wizardSettings;
  // 2500 ms is not a whole second: the time edit shows 2000. The three flags adjustPauses,
  // firstPauseOption and quantizeOption start as the opposite of what OK writes, so a value that
  // was merely left alone would fail the test.
  settings.pauseMs = 2500;
  settings.keepJoinedTracks = false;
  settings.adjustPauses = false;
  settings.firstPauseOption = true;
  settings.quantizeOption = false;
  TAdjustCdPausesDialog dialog(nullptr, m.montage);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Adjust Pauses between Clips"));
  EXPECT_TRUE(dialog.SpecificButton()->isChecked());
  EXPECT_EQ(dialog.TimeEdit()->GetMs(), 2000);
  EXPECT_FALSE(dialog.SkipNullPausesBox()->isChecked());
  EXPECT_TRUE(dialog.TimeEdit()->isEnabled());
  dialog.show();
  SaveScreenshot(dialog, QStringLiteral("AdjustCdPausesDialog.png"));

  dialog.RoundButton()->setChecked(true);
  EXPECT_FALSE(dialog.TimeEdit()->isEnabled()) << "the time belongs to the specific pause";
  dialog.SpecificButton()->setChecked(true);
  dialog.TimeEdit()->SetMs(3000);
  dialog.SkipNullPausesBox()->setChecked(true);
  Ok(dialog);
  const TCdWizardSettings& result = dialog.Settings();
  EXPECT_TRUE(result.adjustPauses);
  EXPECT_FALSE(result.firstPauseOption);
  EXPECT_TRUE(result.quantizeOption);
  EXPECT_EQ(result.pauseMode, 0);
  EXPECT_EQ(result.pauseMs, 3000);
  EXPECT_TRUE(result.keepJoinedTracks);
}

TEST(AdjustCdPausesDialog, OkAppliesThePausesAsOneStepAndCancelChangesNothing)
{
  CdMontage m;
  // The first clip starts off zero on purpose, so that its move to 0 can be seen.
  m.Place(1000, kSecond);
  // Starts at 220500. The expected place is 43512 + 176400 + 1 = 219913, where 43512 is 74 sectors
  // of 588 frames, the first boundary after 43100.
  TClip* second = m.Place(5 * kSecond, 9 * kSecond);
  m.montage.CdData().wizardSettings.adjustPauses = false;
  // Counted after the clips are placed, so the difference at the end is the dialog's alone: one
  // step, although both clips move.
  const int steps = m.montage.GetNumUndoableOperations();
  {
    TScriptedModalRunner runner;
    runner.onDialog = [](QDialog& dialog) { dialog.reject(); };
    EXPECT_FALSE(ShowAdjustCdPausesDialog(nullptr, m.montage));
    EXPECT_EQ(second->GetClipStart(), 5 * kSecond);
    EXPECT_FALSE(m.montage.GetCdData().wizardSettings.adjustPauses);
  }
  {
    TScriptedModalRunner runner;
    runner.onDialog = [](QDialog& dialog) {
      auto& pauses = static_cast<TAdjustCdPausesDialog&>(dialog);
      // The round button is stored as pauseMode 1; the specific pause of the test before is 0.
      pauses.RoundButton()->setChecked(true);
      Ok(dialog);
    };
    EXPECT_TRUE(ShowAdjustCdPausesDialog(nullptr, m.montage));
    EXPECT_EQ(runner.dialogs, 1);
  }
  EXPECT_TRUE(m.montage.GetCdData().wizardSettings.adjustPauses);
  EXPECT_EQ(m.montage.GetCdData().wizardSettings.pauseMode, 1);
  EXPECT_EQ(m.montage.Clips().First()->GetClipStart(), 0);
  EXPECT_EQ(m.montage.GetNumUndoableOperations(), steps + 1);
  // The first clip now ends at 43100; its frame boundary is 43512; the
  // pause of about 3.9 s rounds to 4 s.
  EXPECT_EQ(second->GetClipStart(), 43512 + 4 * kSecond + 1);
}

} // namespace
