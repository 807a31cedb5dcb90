// Writing a montage to an audio CD as a user does it, on the simulated
// recorder that the CD diagnostics switch lists: the CD window's Write
// Audio CD button, the dialog, the progress window to its end; a real
// write leaves a finished disc with every sector of both tracks, a test
// write leaves the disc blank, and the montage is unchanged either way; a
// montage that bypasses its plug-ins asks first.
#include "app/wiring/tests/DataDiscScenarioSupport.h"
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/cd/device/CdKit.h"
#include "engine/cd/devo/DevoSimulation.h"
#include "engine/processing/TPlaybackEngine.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/shell/AppLogging.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/cd/write/TDataCdUi.h"
#include "gui/cd/write/TDataCdWindow.h"
#include "gui/cd/write/TWriteCdAudioDialog.h"
#include "gui/cd/write/TWriteCdAudioProgressDialog.h"
#include "gui/montage/TClipListControl.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/cd/CdBurningSettings.h"
#include "model/cd/TDataCdProject.h"
#include "model/cd/TDiscLayout.h"
#include "model/document/TWave.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>

using namespace TRunningProgram;

namespace {

void KeepPicture(QWidget& widget, const QString& name)
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(widget.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name)) << name.toStdString();
}

// Chooses the simulated recorder and the test mode in the dialog, then
// waits for the progress window's end and closes it with OK.
struct TWritingUser
{
  explicit TWritingUser(bool test)
  {
    runner.onDialog = [this, test](QDialog& dialog) {
      if (auto* write = qobject_cast<TWriteCdAudioDialog*>(&dialog)) {
        if (++writeDialogs > 1) {
          write->reject(); // shown again after the disc check: the user stops
          return;
        }
        QComboBox* devices = write->DeviceCombo();
        for (int i = 0; i < devices->count(); ++i)
          if (devices->itemText(i).contains("Sim-CD-R"))
            devices->setCurrentIndex(i);
        write->TestMode()->setChecked(test);
        write->BypassMasterSection()->setChecked(bypassMaster);
        write->CdExtra()->setChecked(cdExtra);
        if (!pictured)
          KeepPicture(*write, "write-audio-cd-in-program.png");
        write->accept();
      } else if (auto* progress = qobject_cast<TWriteCdAudioProgressDialog*>(&dialog)) {
        progress->findChild<QCheckBox*>("m_playIfSuccessfull")->setChecked(playOnCompletion);
        readsTheMontage = !progress->findChild<QProgressBar*>("m_montageReadAdvance")->isHidden();
        QElapsedTimer clock;
        clock.start();
        while (!progress->Finished() && progress->isVisible() && clock.elapsed() < 60000)
          SettleEvents();
        // The written montage starts playing once the writing ends, or
        // never: the wait that sees nothing start is the bound.
        if (playOnCompletion)
          RunUntil([] { return IsPlaybackRunning(); }, 10);
        else
          SettleEvents();
        title = progress->windowTitle();
        if (!pictured)
          KeepPicture(*progress, "write-cd-progress-in-program.png");
        pictured = true;
        playingAtTheEnd = IsPlaybackRunning();
        if (progress->isVisible())
          progress->ExitButton()->click();
      }
    };
  }
  TScriptedModalRunner runner;
  int writeDialogs = 0;
  bool playOnCompletion = false;
  bool bypassMaster = false;
  bool cdExtra = false;
  bool readsTheMontage = false; // written straight from the montage, not from a rendering
  bool playingAtTheEnd = false;
  QString title;
  bool pictured = false;
};

} // namespace

TEST(MontageCdWrite, TheMontageIsWrittenToTheSimulatedRecorderAndATestWriteLeavesTheDiscBlank)
{
  ShowMainWindowAt(QSize(1400, 900));
  ExitCdKit();
  DiagnosticsSwitches().cd = true; // the simulated recorder is listed
  InsertSimulatedDisc(kSimulatedBlankCdR);
  const QString folder = NewFolder("montage-cd-write");
  ASSERT_TRUE(MakeToneFile(folder + "/tone.wav", 2, "-b 16 -e signed-integer", 5.0));
  TWave* wave = OpenFiles({folder + "/tone.wav"});
  ASSERT_TRUE(wave);
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  ASSERT_TRUE(AddWholeFile(*montage, *wave, 0));
  ASSERT_TRUE(AddWholeFile(*montage, *wave, 7 * 44100));
  TDiscLayout layout;
  BuildDiscLayout(*montage, layout);
  ASSERT_EQ(layout.tracks.size(), 2u);
  TClipListControl* cd = ShownCdWindow();
  ASSERT_TRUE(cd);
  const int steps = montage->GetNumUndoableOperations();

  // Set to bypass all its plug-ins, the montage asks before anything is
  // written; Cancel ends the writing.
  montage->Options().allPluginsBypassed = true;
  {
    const int writes = LastSimulatedWrite().count;
    TWritingUser user(false);
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kOkCancel,
                     QStringLiteral("The Audio Montage is set to bypass all plug-ins."), kMessageCancel);
    ClickToolBarCommand(cd->Bars(), "ActWriteAudioCd");
    EXPECT_EQ(messages->PendingSteps(), 0);
    EXPECT_EQ(user.writeDialogs, 1) << "the dialog is not shown again";
    EXPECT_EQ(LastSimulatedWrite().count, writes) << "nothing was written";
    EXPECT_EQ((SimulatedMediumFlags() & kDevoDiscStatusMask), kDevoDiscStatusBlank);
  }
  montage->Options().allPluginsBypassed = false;

  {
    TWritingUser user(true);
    user.bypassMaster = true; // without the master section the montage is read as it plays
    TScopedScriptedMessages messages;
    ClickToolBarCommand(cd->Bars(), "ActWriteAudioCd");
    EXPECT_TRUE(user.readsTheMontage);
    EXPECT_EQ(user.runner.dialogs, 2);
    EXPECT_TRUE(user.title.endsWith("(Simulation)")) << user.title.toStdString();
    EXPECT_FALSE(user.playingAtTheEnd) << "unchecked, nothing plays";
    EXPECT_TRUE(messages->Unexpected().isEmpty()) << messages->Unexpected().join("; ").toStdString();
    const TSimulatedWrite written = LastSimulatedWrite();
    EXPECT_TRUE(written.test);
    EXPECT_TRUE(written.completed);
    EXPECT_EQ((SimulatedMediumFlags() & kDevoDiscStatusMask), kDevoDiscStatusBlank);
  }
  {
    TWritingUser user(false);
    user.playOnCompletion = true; // the written montage plays from its start
    TScopedScriptedMessages messages;
    ClickToolBarCommand(cd->Bars(), "ActWriteAudioCd");
    EXPECT_TRUE(user.playingAtTheEnd);
    EXPECT_TRUE(user.readsTheMontage) << "through the master section too the montage streams to the recorder";
    StopPlayback();
    EXPECT_TRUE(RunUntil([] { return !IsPlaybackRunning(); }, 5));
    EXPECT_EQ(user.runner.dialogs, 2);
    EXPECT_TRUE(messages->Unexpected().isEmpty()) << messages->Unexpected().join("; ").toStdString();
    const TSimulatedWrite written = LastSimulatedWrite();
    EXPECT_FALSE(written.test);
    ASSERT_TRUE(written.completed);
    ASSERT_EQ(written.tracks.size(), 2u);
    uint64_t sectors = 0;
    for (size_t i = 0; i < 2; ++i) {
      const uint64_t pause = uint64_t(layout.tracks[i].pauseFrames + (i == 0 ? 150 : 0));
      EXPECT_EQ(written.tracks[i].pauseSectors, pause) << i;
      EXPECT_EQ(written.tracks[i].sectors, pause + uint64_t(layout.tracks[i].lengthFrames)) << i;
      sectors += written.tracks[i].sectors;
    }
    EXPECT_EQ(written.sectors, sectors);
    EXPECT_EQ((SimulatedMediumFlags() & kDevoDiscStatusMask), kDevoDiscStatusComplete);
  }
  EXPECT_EQ(montage->GetNumUndoableOperations(), steps) << "writing changes nothing in the montage";

  // With the finished disc still in, the recorder asks for a blank one; the
  // user gives up.
  {
    const int writes = LastSimulatedWrite().count;
    TWritingUser user(false);
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kOkCancel, QStringLiteral("could not detect a disc ready for writing"),
                     kMessageCancel);
    ClickToolBarCommand(cd->Bars(), "ActWriteAudioCd");
    EXPECT_EQ(messages->PendingSteps(), 0);
    EXPECT_EQ(user.writeDialogs, 2) << "Cancel shows the dialog again";
    EXPECT_EQ(LastSimulatedWrite().count, writes) << "nothing more was written";
  }

  ExitCdKit();
  DiagnosticsSwitches().cd = false;
  if (cd->isVisible())
    MainWindow().ToggleToolWindow(nullptr, "ClipListWindow");
  CloseMontageWithoutSaving();
}

// A CD-Extra disc as a user makes one: the montage written with "CD-Extra
// Compatible" leaves the disc open; a folder burned to it from the Data
// CD/DVD window with "Create CD-Extra Session" (and verification) becomes
// the second session, after the audio's lead-out and the gap between
// sessions, and closes the disc.
TEST(MontageCdWrite, ADataSessionFollowsTheAudioOfACdExtraDisc)
{
  ShowMainWindowAt(QSize(1400, 900));
  ExitCdKit();
  DiagnosticsSwitches().cd = true;
  InsertSimulatedDisc(kSimulatedBlankCdR);
  const QString folder = NewFolder("cd-extra");
  ASSERT_TRUE(MakeToneFile(folder + "/tone.wav", 2, "-b 16 -e signed-integer", 5.0));
  TWave* wave = OpenFiles({folder + "/tone.wav"});
  ASSERT_TRUE(wave);
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage && AddWholeFile(*montage, *wave, 0));
  TClipListControl* cd = ShownCdWindow();
  ASSERT_TRUE(cd);
  {
    TWritingUser user(false);
    user.bypassMaster = true;
    user.cdExtra = true;
    TScopedScriptedMessages messages;
    ClickToolBarCommand(cd->Bars(), "ActWriteAudioCd");
    EXPECT_TRUE(messages->Unexpected().isEmpty()) << messages->Unexpected().join("; ").toStdString();
    ASSERT_TRUE(LastSimulatedWrite().completed);
  }
  EXPECT_EQ(SimulatedMediumFlags() & kDevoDiscStatusMask, kDevoDiscStatusAppendable);
  const uint64_t audioSectors = LastSimulatedWrite().sectors;
  if (cd->isVisible())
    MainWindow().ToggleToolWindow(nullptr, "ClipListWindow");
  CloseMontageWithoutSaving();

  ASSERT_TRUE(QDir().mkpath(folder + "/Extras"));
  QFile notes(folder + "/Extras/liner notes.txt");
  ASSERT_TRUE(notes.open(QIODevice::WriteOnly) && notes.write(QByteArray(9000, 'x')) == 9000);
  notes.close();
  TDataCdUi* panel = OpenDataDiscWindow();
  ASSERT_TRUE(panel);
  DropFromFileManager(*panel->Tree(), folder + "/Extras");
  ASSERT_TRUE(RunUntil([&] { return panel->BurnButton()->isEnabled(); }));
  TScopedScriptedMessages messages;
  ASSERT_TRUE(
      BurnWithDialog(*panel, "Sim-CD-R", {"m_cdExtra", "m_verify"}, "write-data-disc-dialog-cd-extra.png"));
  EXPECT_TRUE(messages->Shown().isEmpty()) << messages->Shown().join("; ").toStdString();
  const std::vector<TSimulatedDataSession> sessions = SimulatedDataSessions();
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_EQ(sessions[0].startBlock, uint32_t(audioSectors) - 150 + kDevoSessionGapBlocks)
      << "after the audio's lead-out and the gap between sessions";
  EXPECT_TRUE(sessions[0].bytes.contains("liner notes.txt"));
  EXPECT_EQ(SimulatedMediumFlags() & kDevoDiscStatusMask, kDevoDiscStatusComplete);

  CdBurningSettings() = {};
  DataCdProject().ResetAll();
  DataCdWindow()->close();
  ExitCdKit();
  DiagnosticsSwitches().cd = false;
}
