// The montage's CD commands as a user reaches them from the CD window's
// command bar: the conformity check reports a valid CD with its length and
// names a malformed ISRC, and the pauses dialog moves the clips to the
// pauses it sets, as one undo step.
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/cd/TAdjustCdPausesDialog.h"
#include "gui/montage/TClipListControl.h"
#include "gui/montage/TClipListModel.h"
#include "gui/montage/TMontageToolBars.h"
#include "gui/widgets/TTimeEditControl.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>

using namespace TRunningProgram;

namespace {

void KeepPicture(QWidget& widget, const QString& name)
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(widget.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name)) << name.toStdString();
}

} // namespace

TEST(MontageCd, TheCdWindowChecksTheCdAndAdjustsThePausesBetweenClips)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("montage-cd");
  ASSERT_TRUE(MakeToneFile(folder + "/tone.wav", 2, "-b 16 -e signed-integer", 5.0));
  TWave* wave = OpenFiles({folder + "/tone.wav"});
  ASSERT_TRUE(wave);
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  ASSERT_EQ(montage->GetSampleRate(), 44100);
  TClip* first = AddWholeFile(*montage, *wave, 1000);
  TClip* second = AddWholeFile(*montage, *wave, 6 * 44100);
  ASSERT_TRUE(first && second);
  TClipListControl* cd = ShownCdWindow();
  ASSERT_TRUE(cd);

  {
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kInfo, QStringLiteral("The CD track list is valid.\nCD length is"));
    ClickToolBarCommand(cd->Bars(), "ActCheckCd");
    EXPECT_EQ(messages->PendingSteps(), 0) << "the check reports the valid CD";
    EXPECT_TRUE(messages->Unexpected().isEmpty()) << messages->Unexpected().join("; ").toStdString();
  }
  second->CdTrackInfo().isrc = QStringLiteral("de-bad");
  {
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kExclam,
                     QStringLiteral("The ISRC code for track 2 is not formatted correctly"));
    ClickToolBarCommand(cd->Bars(), "ActCheckCd");
    EXPECT_EQ(messages->PendingSteps(), 0) << "the check names the malformed code";
  }
  second->CdTrackInfo().isrc.clear();

  const frame_t secondBefore = second->GetClipStart();
  const int steps = montage->GetNumUndoableOperations();
  {
    TScriptedModalRunner runner;
    runner.onDialog = [](QDialog& dialog) {
      auto* pauses = qobject_cast<TAdjustCdPausesDialog*>(&dialog);
      ASSERT_TRUE(pauses);
      pauses->SpecificButton()->setChecked(true);
      pauses->TimeEdit()->SetMs(3000);
      SettleEvents();
      KeepPicture(dialog, QStringLiteral("wiring-montage-adjust-cd-pauses.png"));
      dialog.findChild<QDialogButtonBox*>("m_buttonBox")->button(QDialogButtonBox::Ok)->click();
    };
    ClickToolBarCommand(cd->Bars(), "ActCdWizardMin");
    EXPECT_EQ(runner.dialogs, 1);
  }
  EXPECT_EQ(first->GetClipStart(), 0) << "the first track starts the CD";
  // The first clip's last sample is now 5 s - 1; the next frame boundary is
  // 5 s exactly (375 frames), and three seconds and a sample follow.
  EXPECT_EQ(second->GetClipStart(), 5 * 44100 + 3 * 44100 + 1);
  EXPECT_EQ(montage->GetCdData().wizardSettings.pauseMs, 3000);
  EXPECT_EQ(montage->GetNumUndoableOperations(), steps + 1) << "one undo step";
  ASSERT_TRUE(montage->UndoOperation());
  EXPECT_EQ(first->GetClipStart(), 1000);
  EXPECT_EQ(second->GetClipStart(), secondBefore);

  if (cd->isVisible())
    MainWindow().ToggleToolWindow(nullptr, "ClipListWindow");
  CloseMontageWithoutSaving();
}
