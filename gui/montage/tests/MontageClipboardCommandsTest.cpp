/*
 * Runs the clipboard commands on a montage with two clips and checks the dialog that lists files
 * whose sample rate differs from the montage's. Copy, paste, cut and delete go through the command
 * registry, with the focus and the selection set beforehand because the commands act on them. The
 * dialog test needs no montage and builds its own documents.
 */
#include "framework/appkit/tests/TFakeInteraction.h"
#include "gui/montage/TFileListToResampleDialog.h"
#include "gui/montage/tests/MontageCommandFixture.h"
#include "model/document/AudioClipboard.h"
#include "model/montage/MontageClipboard.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

// Starts each test with clip a at 0 on the first track and clip b at 20000 on the second, both
// 10000 frames long. The pointers are for access only; the montage fixture made the clips.
struct ClipboardCommands : MontageCommands
{
  void SetUp() override
  {
    MontageCommands::SetUp();
    TMontageClipboard::Instance().FollowAudioClipboard();
    TWave& wave = f.AddWave(20000);
    a = f.AddClip(wave, 0, 10000, 0);
    b = f.AddClip(wave, 20000, 10000, 1);
  }
  // Both clipboards are shared beyond one test, so they are emptied here, before the base fixture
  // takes the montage down.
  void TearDown() override
  {
    TMontageClipboard::Instance().Clear();
    ClearAudioClipboard();
    MontageCommands::TearDown();
  }

  TClip* a = nullptr;
  TClip* b = nullptr;
};

} // namespace

TEST_F(ClipboardCommands, CopiedClipsArePastedAtTheCursorAndDeletedAfterOneQuestion)
{
  TFakeInteraction interaction;
  EXPECT_EQ(State("ActCopyInMontage"), (TCommandState{false, false})) << "nothing selected";
  a->Select();
  b->Select();
  f.montage.InvalidateSelection();
  Run("ActCopyInMontage");
  EXPECT_TRUE(State("ActPasteInMontage").enabled);
  FocusAt(50000, 0);
  Run("ActPasteInMontage");
  ASSERT_EQ(f.montage.Clips().Count(), 4);
  // The paste keeps the clips' distance and tracks: a lands on the cursor at 50000 and b, 20000
  // later, at 70000 on track 1.
  EXPECT_EQ(f.montage.Clips().At(2)->GetClipStart(), 50000);
  EXPECT_EQ(f.montage.Clips().At(3)->GetClipStart(), 70000);
  EXPECT_EQ(f.montage.Clips().At(3)->GetTrackIndex(), 1);
  // The pasted clips are the selection: deleting them asks once.
  interaction.answers = {true};
  Run("ActDeleteInMontage");
  EXPECT_EQ(interaction.asked, QStringList{"2 clips will be deleted. Are you sure?"});
  EXPECT_EQ(f.montage.Clips().Count(), 2);
  ASSERT_TRUE(f.montage.UndoOperation());
  EXPECT_EQ(f.montage.Clips().Count(), 4);
}

TEST_F(ClipboardCommands, ATimeRangeOfTheFocusedClipIsCutFromItsTrack)
{
  // The range includes its last frame, so 1000 to 1999 is 1000 frames inside clip a.
  f.montage.SetSelection(1000, 1999, false);
  f.montage.GetTrack(0)->SetInTimeSelection(true);
  FocusAt(1000, 0);
  ASSERT_TRUE(State("ActCutClip").enabled);
  f.montage.Options().rippleMode = ERippleMode::kOff;
  Run("ActCutClip");
  EXPECT_EQ(TMontageClipboard::Instance().AudioRange().range, TFrameRange(1000, 1999));
  // Clip a is split into the parts before 1000 and after 1999; with b that makes three.
  ASSERT_EQ(f.montage.Clips().Count(), 3) << "the clip keeps its two sides";
  EXPECT_FALSE(f.montage.HasSelection());
}

TEST(FileListToResampleDialog, OneFileOrSeveralAndNoRecreateUnlessConfirmed)
{
  // Both rates differ from the 44100 passed to the dialogs. The documents are declared first, so
  // they outlive the dialogs that get raw pointers to them.
  auto one = MakeSineDocument(2, kFormatInt16LE, 1000, 0.5f, 48000);
  auto two = MakeSineDocument(1, kFormatInt16LE, 1000, 0.5f, 22050);
  {
    TFileListToResampleDialog dialog(nullptr, {one.get()}, 44100);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Mismatched Sample Rates"));
    EXPECT_TRUE(dialog.m_message->text().startsWith("The following file has a different sample rate"));
    EXPECT_TRUE(dialog.m_montageSampleRate->text().contains("44"));
    // Ticked before the rejection, so the answer is false because of the cancel and not because
    // the box was empty.
    dialog.m_recreate->setChecked(true);
    dialog.done(QDialog::Rejected);
    EXPECT_FALSE(dialog.Recreate()) << "cancelled";
  }
  TFileListToResampleDialog dialog(nullptr, {one.get(), two.get()}, 44100);
  EXPECT_TRUE(dialog.m_message->text().startsWith("The following files have a different sample rate"));
  ASSERT_EQ(dialog.m_list->rowCount(), 2);
  EXPECT_TRUE(dialog.m_list->item(0, 0)->text().contains("48"));
  EXPECT_EQ(dialog.m_list->item(1, 1)->data(Qt::UserRole).toString(), two->GetId().toString());
  dialog.show();
  // Saving does not create folders, so the target directory has to exist first.
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(dialog.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/mismatched-sample-rates-dialog.png"));
  dialog.m_recreate->setChecked(true);
  // Confirms through the real OK button, which also covers the button box's connection to the
  // dialog.
  dialog.m_buttonBox->button(QDialogButtonBox::Ok)->click();
  EXPECT_TRUE(dialog.Recreate());
}
