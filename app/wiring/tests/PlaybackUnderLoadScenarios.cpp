// Playback started and stopped again and again while other threads load
// every core: each play gives the device every frame of the file from the
// first one, in order, with none lost, none repeated and no silence inside
// it; each take recorded from the loopback device holds its play the same
// way, with Monitor on too. The file is indexed (each frame's samples say
// which frame and channel they are), so that a lost, repeated, reordered or
// mixed frame shows where. A device buffer the engine could not fill in
// time is a frame lost like any other: no load may cause one.
//
// The suite's own run is short (12 plays, 4 takes); SONMIRA_STRESS_FULL=1
// asks for the whole (200 plays, 50 takes), which CTest runs as
// app_wiring_stress (label stress).

#include "app/wiring/tests/IndexedAudio.h"
#include "app/wiring/tests/MasterSectionSupport.h"
#include "app/wiring/tests/TLoopbackDevice.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "app/wiring/tests/TSimulatedOutput.h"
#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/devices/TQuiloStreamingEngine.h"
#include "engine/master/TMasterSection.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/masterwindow/TFrame.h"
#include "gui/masterwindow/TWindow.h"
#include "gui/recording/RecordDialogAccess.h"
#include "gui/recording/RecordForm.h"
#include "gui/recording/TRecordDialog.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace TRunningProgram;

namespace {

using namespace IndexedAudio;

bool FullRun()
{
  return qEnvironmentVariableIntValue("SONMIRA_STRESS_FULL") > 0;
}

// Busy threads on every core until the scenario ends.
class TCoreLoad
{
public:
  TCoreLoad()
  {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < cores; ++i)
      m_threads.emplace_back([this] {
        volatile double sink = 1.0;
        while (!m_end.load(std::memory_order_relaxed))
          for (int k = 0; k < 10000; ++k)
            sink = sink * 1.0000001 + 1e-9;
      });
  }
  ~TCoreLoad()
  {
    m_end = true;
    for (std::thread& thread : m_threads)
      thread.join();
  }

private:
  std::atomic<bool> m_end{false};
  std::vector<std::thread> m_threads;
};

// The interleaved samples the device has recorded from the byte at on: the
// recording grows by every buffer the device plays, so it is never read
// whole again.
std::vector<float> RecordedFrom(const QString& recording, qint64 at)
{
  QFile file(recording);
  std::vector<float> samples;
  if (!file.open(QIODevice::ReadOnly) || !file.seek(at))
    return samples;
  const QByteArray bytes = file.readAll();
  samples.resize(size_t(bytes.size()) / sizeof(float));
  std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
  return samples;
}

// The device buffers the streaming engine has counted late and dropped.
qint64 Underruns()
{
  const TQuiloStreamingEngine* engine = ExistingStreamingEngine();
  return engine ? engine->GetUnderruns() : 0;
}

// Plays the document from its start; stopped after stopAfterMs, or to its
// end when that is 0.
void PlayFromTheStart(TWave& wave, int stopAfterMs, int play)
{
  // A stop leaves the cursor where it stopped: each play starts at the
  // file's start, as the user asks with Home.
  ASSERT_TRUE(Commands().TriggerAction("ActMoveCursorToStart"));
  ASSERT_TRUE(Commands().TriggerAction("ActTranspAnchCursor"));
  ASSERT_TRUE(Commands().TriggerAction("ActPlayFrom"));
  ASSERT_TRUE(RunUntil([&] { return wave.IsPlaying(); }, 20)) << "play " << play << " did not start";
  if (stopAfterMs > 0) {
    RunFor(stopAfterMs);
    ASSERT_TRUE(Commands().TriggerAction("ActStop"));
  }
  ASSERT_TRUE(RunUntil([&] { return !wave.IsPlaying(); }, 30)) << "play " << play << " did not end";
}

// The take of the record window, interleaved.
std::vector<float> TakeSamples(TWave& take)
{
  const std::vector<std::vector<float>> channels = DocumentSamples(take);
  std::vector<float> interleaved;
  if (channels.size() != size_t(kChannels))
    return interleaved;
  for (size_t i = 0; i < channels[0].size(); ++i)
    for (const std::vector<float>& channel : channels)
      interleaved.push_back(channel[i]);
  return interleaved;
}

// The loopback device with no fades, which would change the first and last
// frames of each play.
void NoFades()
{
  TAudioStreamingConfig& config = *CurrentAudioStreamingConfig();
  config.m_fade = false;
  ApplyAudioStreamingConfig(&config);
  RunFor(100);
}

// Records from the loopback device what the plays give it in the open
// record window; the take, the active document.
TWave* RecordFromTheLoopback(TRecordDialog& dialog, TWave& wave, int plays)
{
  dialog.m_ActStartRecord->click();
  EXPECT_TRUE(RunUntil([&] { return dialog.IsRealRecording(); }, 10)) << "the recording started";
  for (int play = 0; play < plays && !::testing::Test::HasFailure(); ++play)
    PlayFromTheStart(wave, 0, play);
  RunFor(200);
  dialog.m_ActStopRecord->click();
  EXPECT_TRUE(RunUntil([&] { return !dialog.IsRealRecording(); }, 10));
  EXPECT_TRUE(RunUntil([&] { return dialog.LastTake() && ActiveWave() == dialog.LastTake(); }, 20))
      << "the take is the active document";
  return dialog.LastTake();
}

// The record window with Monitor as asked.
TRecordDialog* OpenRecordWindow(bool monitor)
{
  TRecordDialog* dialog = OpenRecordDialog(&MainWindow());
  EXPECT_TRUE(dialog);
  if (!dialog)
    return nullptr;
  if (dialog->m_ActMonitorInput->isChecked() != monitor)
    dialog->m_ActMonitorInput->click();
  EXPECT_EQ(dialog->m_ActMonitorInput->isChecked(), monitor);
  return dialog;
}

// A take goes without a question, leaving the played file active again.
void DiscardTake(TWave* take, TWave& played)
{
  take->SetChangedStatus(false);
  take->DeleteSelf();
  EXPECT_TRUE(RunUntil([&] { return ActiveWave() == &played; }, 10)) << "the played file is active again";
}

// What plays: at the device's rate, its channels, and through a plug-in in
// the first slot of the master section or through the empty section.
struct TPlayCase
{
  int rate;
  int channels;
  bool plugin;
  int fullPlays;
};

std::string PlayCaseName(const ::testing::TestParamInfo<TPlayCase>& info)
{
  return std::to_string(info.param.rate) + "_Hz_" + std::to_string(info.param.channels) + "_channels" +
         (info.param.plugin ? "_through_a_plugin" : "");
}

class PlaybackUnderLoad : public ::testing::TestWithParam<TPlayCase>
{
};

} // namespace

TEST_P(PlaybackUnderLoad, EveryPlayGivesTheDeviceEveryFrameInOrderFromTheFirst)
{
  const TPlayCase& what = GetParam();
  const QString folder =
      NewFolder(QStringLiteral("playback-under-load-%1-%2").arg(what.rate).arg(what.channels));
  TSlotEmptier emptySlot;
  if (what.plugin) {
    MasterSection::TWindow* window = ShowMasterSectionWindow();
    ASSERT_TRUE(window);
    emptySlot = EmptyFirstSlotAfterwards(TMasterSection::Global());
    ASSERT_TRUE(FillFromRowMenu(window, window->Frame()->SlotRow(0), QStringLiteral("GainFixture.qbx")));
  }
  const QString recording = folder + "/played.f32";
  TSimulatedOutput device(recording, what.rate, what.channels);
  const QString path = folder + "/indexed.wav";
  const int frames = what.rate / 4;
  ASSERT_TRUE(MakeIndexedFile(path, frames, what.rate, what.channels));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  ASSERT_EQ(wave->GetLength(), frames);

  const TCoreLoad load;
  std::mt19937 random(87);
  long long checked = 0;
  const int plays = FullRun() ? what.fullPlays : 4;
  for (int play = 0; play < plays && !HasFailure(); ++play) {
    const qint64 before = TSimulatedOutput::EndOfWholeFrames(recording, what.channels);
    const qint64 underrunsBefore = Underruns();
    // Every third play runs to its end, the others are stopped partway.
    const bool toTheEnd = play % 3 == 0;
    PlayFromTheStart(*wave, toTheEnd ? 0 : 40 + int(random() % 120), play);
    RunFor(60);
    int runs = 0;
    const long long played = CheckRuns(RecordedFrom(recording, before), "play", &runs, what.channels);
    EXPECT_EQ(runs, 1) << "play " << play << " is one run of the file";
    if (toTheEnd) {
      EXPECT_EQ(played, frames) << "play " << play << " played to its end";
    }
    EXPECT_EQ(Underruns() - underrunsBefore, 0)
        << "device buffers of play " << play << " the engine could not fill in time";
    checked += played;
  }
  std::printf("%d plays, %lld frames checked in order\n", plays, checked);
  CloseAllDocuments();
  CloseMasterSectionWindow();
}

INSTANTIATE_TEST_SUITE_P(, PlaybackUnderLoad,
                         ::testing::Values(TPlayCase{44100, 2, false, 100}, TPlayCase{96000, 2, true, 50},
                                           TPlayCase{48000, 6, false, 50}),
                         PlayCaseName);

// Recording from the loopback device what the plays give it, under the same
// load: every take holds its plays, each frame for frame in order.
TEST(RecordingUnderLoad, EveryTakeFromTheLoopbackHoldsItsPlaysFrameForFrame)
{
  ShowMainWindowAt({1280, 800});
  TLoopbackDevice device;
  NoFades();
  const QString path = NewFolder("recording-under-load") + "/indexed.wav";
  const int frames = kRate / 4;
  ASSERT_TRUE(MakeIndexedFile(path, frames));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  TRecordDialog* dialog = OpenRecordWindow(false);
  ASSERT_TRUE(dialog);
  const int takes = FullRun() ? 50 : 4;
  const qint64 underrunsBefore = Underruns();
  {
    const TCoreLoad load;
    for (int t = 0; t < takes && !HasFailure(); ++t) {
      // Most takes hold one play; every fifth holds two, one after the other.
      const int plays = t % 5 == 4 ? 2 : 1;
      TWave* take = RecordFromTheLoopback(*dialog, *wave, plays);
      ASSERT_TRUE(take) << "take " << t;
      int runs = 0;
      const std::string what = "play in take " + std::to_string(t);
      EXPECT_EQ(CheckRuns(TakeSamples(*take), what.c_str(), &runs), (long long)plays * frames)
          << "take " << t;
      EXPECT_EQ(runs, plays) << "take " << t;
      DiscardTake(take, *wave);
    }
  }
  EXPECT_EQ(Underruns() - underrunsBefore, 0) << "device buffers the engine could not fill in time";
  std::printf("%d takes recorded and checked frame for frame\n", takes);
  dialog->close();
  RunFor(100);
  CloseAllDocuments();
}

// Monitoring on the loopback device plays the input back out, which the
// device loops into its input again: the take must still be what was played,
// never the input fed back into itself.
TEST(Monitoring, ATakeFromTheLoopbackWithMonitorOnIsWhatWasPlayed)
{
  ShowMainWindowAt({1280, 800});
  TLoopbackDevice device;
  NoFades();
  const QString path = NewFolder("monitoring-loopback") + "/indexed.wav";
  ASSERT_TRUE(MakeIndexedFile(path, kRate / 4));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  TRecordDialog* dialog = OpenRecordWindow(true);
  ASSERT_TRUE(dialog);
  TWave* take = RecordFromTheLoopback(*dialog, *wave, 1);
  ASSERT_TRUE(take);
  int runs = 0;
  EXPECT_EQ(CheckRuns(TakeSamples(*take), "play in the take", &runs), kRate / 4);
  EXPECT_EQ(runs, 1);
  dialog->close();
  RunFor(100);
  CloseAllDocuments();
}
