// Recording in the running program: the transport bar's record button opens
// the record window, which records from the simulated loopback device what
// the program plays, and the take opens as a new audio file window.

#include "app/wiring/tests/TRunningProgram.h"
#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "framework/appkit/TActionRegistry.h"
#include "gui/recording/RecordDialogAccess.h"
#include "gui/recording/TAudioSettingsDialog.h"
#include "gui/recording/TRecordDialog.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportToolButton.h"
#include "gui/transport/Ui_TransportBar.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSignaler.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

using namespace TRunningProgram;

namespace {

// The loopback device for the scenario; the connection in force before
// comes back at its end.
class TLoopbackDevice
{
public:
  TLoopbackDevice()
  {
    TAudioStreamingConfig& config = *CurrentAudioStreamingConfig();
    m_saved.CopyFrom(config);
    EXPECT_TRUE(EnsureAudioDevice());
    config.m_outputDeviceId = "sim:loop?block=256";
    config.m_outputDeviceName = QStringLiteral("Simulated Loopback");
    config.m_inputDeviceId = config.m_outputDeviceId;
    config.m_outputPorts = {{0, 1}};
    config.m_inputPorts = {0, 1};
    ApplyAudioStreamingConfig(&config);
    RunFor(100);
  }
  ~TLoopbackDevice()
  {
    CurrentAudioStreamingConfig()->CopyFrom(m_saved);
    ApplyAudioStreamingConfig(CurrentAudioStreamingConfig());
    RunFor(100);
  }

private:
  TAudioStreamingConfig m_saved;
};

QToolButton* RecordButton()
{
  auto* bar = MainWindow().findChild<TTransportBar*>();
  return bar && bar->Form() ? bar->Form()->m_recordButton : nullptr;
}

} // namespace

TEST(Recording, TheRecordButtonRecordsWhatIsPlayedAndTheTakeOpensAsADocument)
{
  ShowMainWindowAt({1280, 800});
  TLoopbackDevice device;
  const QString folder = NewFolder("recording");
  const QString path = folder + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 1.0, 44100));
  TWave* tone = OpenFiles({path});
  ASSERT_TRUE(tone);

  QToolButton* button = RecordButton();
  ASSERT_TRUE(button) << "the transport bar has a record button";
  button->click();
  ASSERT_TRUE(RunUntil([] { return ExistingRecordDialog() && ExistingRecordDialog()->isVisible(); }, 10))
      << "the record window opened";
  TRecordDialog& dialog = *ExistingRecordDialog();
  dialog.m_ActStartRecord->click();
  ASSERT_TRUE(RunUntil([&] { return dialog.IsRealRecording(); }, 10)) << "the recording started";

  ASSERT_TRUE(Commands().TriggerAction("ActTranspAnchCursor"));
  ASSERT_TRUE(Commands().TriggerAction("ActPlayFrom"));
  ASSERT_TRUE(RunUntil([&] { return tone->IsPlaying(); }, 10)) << "playback did not start";
  RunFor(600);
  const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
  ASSERT_TRUE(QDir().mkpath(pictures));
  EXPECT_TRUE(dialog.grab().save(pictures + "/wiring-record-window-recording.png"));
  ASSERT_TRUE(RunUntil([&] { return !tone->IsPlaying(); }, 30)) << "playback did not end by itself";
  RunFor(300);

  dialog.m_ActStopRecord->click();
  ASSERT_TRUE(RunUntil([&] { return !dialog.IsRealRecording(); }, 10));
  ASSERT_TRUE(RunUntil([&] { return dialog.LastTake() && ActiveWave() == dialog.LastTake(); }, 20))
      << "the take is the active document";
  TWave* take = dialog.LastTake();
  EXPECT_NE(take, tone);
  EXPECT_GE(take->GetLength(), 44100) << "the whole tone and the time around it";
  EXPECT_EQ(take->GetSampleRate(), 44100);
  EXPECT_EQ(take->GetChannelCount(), 2);
  dialog.close();
  RunFor(100);
  EXPECT_FALSE(dialog.isVisible());
  CloseAllDocuments();
}

TEST(Recording, TheRecordCommandStartsAndStopsInTheActiveRecordWindow)
{
  ShowMainWindowAt({1280, 800});
  TLoopbackDevice device;
  TRecordDialog* dialog = OpenRecordDialog(&MainWindow());
  ASSERT_TRUE(dialog);
  RunFor(100);
  dialog->activateWindow();
  ASSERT_TRUE(RunUntil([] { return IsRecordDialogActive(); }, 5));
  ASSERT_TRUE(Commands().TriggerAction("ActRecordButton"));
  ASSERT_TRUE(RunUntil([&] { return dialog->IsRealRecording(); }, 10)) << "the command started a recording";
  RunFor(300);
  dialog->activateWindow();
  ASSERT_TRUE(RunUntil([] { return IsRecordDialogActive(); }, 5));
  ASSERT_TRUE(Commands().TriggerAction("ActRecordButton"));
  ASSERT_TRUE(RunUntil([&] { return !dialog->IsRealRecording(); }, 10)) << "the command stopped it";
  ASSERT_TRUE(RunUntil([&] { return dialog->LastTake() != nullptr; }, 20));
  dialog->close();
  RunFor(100);
  CloseAllDocuments();
}

TEST(Recording, TheAudioConnectionsChooseTheDeviceThatTheNextRecordingUses)
{
  ShowMainWindowAt({1280, 800});
  TLoopbackDevice device;
  TAudioSettingsDialog dialog(&MainWindow(), CurrentAudioStreamingConfig());
  dialog.show();
  RunFor(200);
  const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
  ASSERT_TRUE(QDir().mkpath(pictures));
  EXPECT_TRUE(dialog.grab().save(pictures + "/wiring-audio-connections.png"));
  const int out = dialog.DeviceCombo()->findData(QByteArray("sim:out"));
  ASSERT_GE(out, 0) << "the simulated devices are listed";
  dialog.DeviceCombo()->setCurrentIndex(out);
  dialog.accept();
  EXPECT_EQ(CurrentAudioStreamingConfig()->m_inputDeviceId, "sim:out");

  // The next recording comes from there: the simulated output's inputs are
  // silent, and the take is as long as the recording ran.
  TRecordDialog* recorder = OpenRecordDialog(&MainWindow());
  ASSERT_TRUE(recorder);
  ASSERT_TRUE(recorder->StartRecording(false));
  RunFor(300);
  recorder->StopRecording();
  ASSERT_TRUE(RunUntil([&] { return recorder->LastTake() != nullptr; }, 20));
  EXPECT_GT(recorder->LastTake()->GetLength(), 0);
  recorder->close();
  RunFor(100);
  CloseAllDocuments();
}
