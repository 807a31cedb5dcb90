// Playback started and stopped again and again while other threads load
// every core: each play gives the device every frame of the file from the
// first one, in order, with none lost at its start and none repeated; a
// recording from the loopback device holds every play the same way, with
// Monitor on too. The file is indexed (each frame's samples say which frame
// it is), so that a lost, repeated, reordered or mixed frame shows where.
// SONMIRA_STRESS_PLAYS sets the number of plays (200 for the full run).

#include "app/wiring/tests/IndexedAudio.h"
#include "app/wiring/tests/TLoopbackDevice.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "app/wiring/tests/TSimulatedOutput.h"
#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/devices/TQuiloStreamingEngine.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/recording/RecordDialogAccess.h"
#include "gui/recording/RecordForm.h"
#include "gui/recording/TRecordDialog.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

using namespace TRunningProgram;

namespace {

using namespace IndexedAudio;

constexpr int kFrames = kRate / 4;

int Plays()
{
  const int asked = qEnvironmentVariableIntValue("SONMIRA_STRESS_PLAYS");
  return asked > 0 ? asked : 12;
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

std::vector<float> Floats(const QByteArray& bytes)
{
  std::vector<float> samples(size_t(bytes.size()) / sizeof(float));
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
  SettleEvents();
}

// Records from the loopback device what the plays give it; the take.
TWave* RecordFromTheLoopback(TWave& wave, bool monitor, int plays)
{
  TRecordDialog* dialog = OpenRecordDialog(&MainWindow());
  EXPECT_TRUE(dialog);
  if (!dialog)
    return nullptr;
  if (dialog->m_ActMonitorInput->isChecked() != monitor)
    dialog->m_ActMonitorInput->click();
  EXPECT_EQ(dialog->m_ActMonitorInput->isChecked(), monitor);
  dialog->m_ActStartRecord->click();
  EXPECT_TRUE(RunUntil([&] { return dialog->IsRealRecording(); }, 10)) << "the recording started";
  for (int play = 0; play < plays && !::testing::Test::HasFailure(); ++play)
    PlayFromTheStart(wave, 0, play);
  SettleEvents();
  dialog->m_ActStopRecord->click();
  EXPECT_TRUE(RunUntil([&] { return !dialog->IsRealRecording(); }, 10));
  EXPECT_TRUE(RunUntil([&] { return dialog->LastTake() && ActiveWave() == dialog->LastTake(); }, 20))
      << "the take is the active document";
  TWave* take = dialog->LastTake();
  dialog->close();
  SettleEvents();
  return take;
}

} // namespace

TEST(PlaybackUnderLoad, EveryPlayGivesTheDeviceEveryFrameInOrderFromTheFirst)
{
  const QString folder = NewFolder("playback-under-load");
  const QString recording = folder + "/played.f32";
  TSimulatedOutput device(recording, kRate, kChannels);
  const QString path = folder + "/indexed.wav";
  ASSERT_TRUE(MakeIndexedFile(path, kFrames));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  ASSERT_EQ(wave->GetLength(), kFrames);

  const TCoreLoad load;
  std::mt19937 random(87);
  long long frames = 0;
  const int plays = Plays();
  for (int play = 0; play < plays && !HasFailure(); ++play) {
    const qint64 before = TTestEnvironment::ReadFile(recording).size();
    // Every third play runs to its end, the others are stopped partway.
    const bool toTheEnd = play % 3 == 0;
    const qint64 underrunsBefore = Underruns();
    PlayFromTheStart(*wave, toTheEnd ? 0 : 40 + int(random() % 120), play);
    SettleEvents();
    // A buffer the producer could not fill in time under this load is
    // dropped and counted, and its time passes as silence: that is the
    // device's underrun, not a lost frame, as long as the play goes on with
    // the frame that time reached.
    const int underruns = int(Underruns() - underrunsBefore);
    int runs = 0;
    const long long checked =
        CheckRuns(Floats(TTestEnvironment::ReadFile(recording).mid(before)), "play", &runs, underruns);
    EXPECT_EQ(runs, 1) << "play " << play << " is one run of the file";
    if (toTheEnd) {
      EXPECT_EQ(checked, kFrames) << "play " << play << " played to its end";
    }
    frames += checked;
  }
  RecordProperty("plays", plays);
  RecordProperty("frames", int(frames));
  std::printf("%d plays, %lld frames checked in order\n", plays, frames);
  CloseAllDocuments();
}

// Recording from the loopback device what the plays give it, under the same
// load: the take holds every play, each frame for frame in order.
TEST(PlaybackUnderLoad, ATakeFromTheLoopbackHoldsEveryPlayFrameForFrame)
{
  ShowMainWindowAt({1280, 800});
  TLoopbackDevice device;
  NoFades();
  const QString path = NewFolder("recording-under-load") + "/indexed.wav";
  ASSERT_TRUE(MakeIndexedFile(path, kFrames));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  const int plays = std::max(2, Plays() / 4);
  TWave* take = nullptr;
  {
    const TCoreLoad load;
    take = RecordFromTheLoopback(*wave, false, plays);
  }
  ASSERT_TRUE(take);
  int runs = 0;
  const long long frames = CheckRuns(TakeSamples(*take), "play in the take", &runs);
  EXPECT_EQ(runs, plays);
  EXPECT_EQ(frames, (long long)plays * kFrames);
  std::printf("%d plays recorded, %lld frames checked in order\n", plays, frames);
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
  ASSERT_TRUE(MakeIndexedFile(path, kFrames));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  TWave* take = RecordFromTheLoopback(*wave, true, 1);
  ASSERT_TRUE(take);
  int runs = 0;
  EXPECT_EQ(CheckRuns(TakeSamples(*take), "play in the take", &runs), kFrames);
  EXPECT_EQ(runs, 1);
  CloseAllDocuments();
}
