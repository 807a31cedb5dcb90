// Playback started and stopped again and again while other threads load
// every core: each play gives the device every frame of the file from the
// first one, in order, with none lost at its start and none repeated. The
// file is indexed (each frame's samples say which frame it is), so that a
// lost, repeated or reordered frame shows where it happened.
// SONMIRA_STRESS_PLAYS sets the number of plays (200 for the full run).

#include "app/wiring/tests/TRunningProgram.h"
#include "app/wiring/tests/TSimulatedOutput.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TActionRegistry.h"
#include "model/document/TWave.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <atomic>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

using namespace TRunningProgram;

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kFrames = kRate / 4;
// Frame i holds (i + 1) / 65536 on channel 0 and its negation on channel 1:
// exact in floats, and never silence.
constexpr float kStep = 1.0f / 65536.0f;

int Plays()
{
  const int asked = qEnvironmentVariableIntValue("SONMIRA_STRESS_PLAYS");
  return asked > 0 ? asked : 12;
}

bool MakeIndexedFile(const QString& path)
{
  std::vector<float> raw(size_t(kFrames) * kChannels);
  for (int i = 0; i < kFrames; ++i) {
    raw[size_t(i) * kChannels] = float(i + 1) * kStep;
    raw[size_t(i) * kChannels + 1] = -float(i + 1) * kStep;
  }
  const QString rawPath = path + ".f32";
  if (!TTestEnvironment::WriteFile(
          rawPath, QByteArray(reinterpret_cast<const char*>(raw.data()), qsizetype(raw.size() * sizeof(float)))))
    return false;
  QProcess sox;
  sox.start("sox", {"-t", "raw", "-r", QString::number(kRate), "-c", QString::number(kChannels), "-e",
                    "floating-point", "-b", "32", "-L", rawPath, "-e", "floating-point", "-b", "32", path});
  return sox.waitForFinished(30000) && sox.exitCode() == 0;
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

// What one play gave the device: the frames from its first sound on must be
// frames 1, 2, 3, ... of the file; answers how many were checked, and fails
// the test at the first frame out of place.
qint64 CheckPlay(const std::vector<float>& played, int play, bool toTheEnd)
{
  const size_t frames = played.size() / kChannels;
  size_t first = 0;
  while (first < frames && played[first * kChannels] == 0.0f)
    ++first;
  EXPECT_LT(first, frames) << "play " << play << ": the device received nothing";
  if (first >= frames)
    return 0;
  qint64 checked = 0;
  size_t at = first;
  for (; at < frames && played[at * kChannels] != 0.0f; ++at, ++checked) {
    const float expected = float(checked + 1) * kStep;
    if (played[at * kChannels] != expected || played[at * kChannels + 1] != -expected) {
      ADD_FAILURE() << "play " << play << ": frame " << checked << " of the play holds frame "
                    << played[at * kChannels] / kStep - 1 << " of the file";
      return checked;
    }
  }
  for (; at < frames; ++at)
    if (played[at * kChannels] != 0.0f) {
      ADD_FAILURE() << "play " << play << ": sound again after the play's end, at " << at - first;
      break;
    }
  if (toTheEnd)
    EXPECT_EQ(checked, kFrames) << "play " << play << " played to its end";
  return checked;
}

} // namespace

TEST(PlaybackUnderLoad, EveryPlayGivesTheDeviceEveryFrameInOrderFromTheFirst)
{
  const QString folder = NewFolder("playback-under-load");
  const QString recording = folder + "/played.f32";
  TSimulatedOutput device(recording, kRate, kChannels);
  const QString path = folder + "/indexed.wav";
  ASSERT_TRUE(MakeIndexedFile(path));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  ASSERT_EQ(wave->GetLength(), kFrames);

  const TCoreLoad load;
  std::mt19937 random(87);
  qint64 frames = 0;
  const int plays = Plays();
  for (int play = 0; play < plays; ++play) {
    const qint64 before = TTestEnvironment::ReadFile(recording).size();
    // A stop leaves the cursor where it stopped: each play starts at the
    // file's start, as the user asks with Home.
    ASSERT_TRUE(Commands().TriggerAction("ActMoveCursorToStart"));
    ASSERT_TRUE(Commands().TriggerAction("ActTranspAnchCursor"));
    ASSERT_TRUE(Commands().TriggerAction("ActPlayFrom"));
    ASSERT_TRUE(RunUntil([&] { return wave->IsPlaying(); }, 20)) << "play " << play << " did not start";
    // Every third play runs to its end, the others are stopped partway.
    const bool toTheEnd = play % 3 == 0;
    if (!toTheEnd) {
      RunFor(40 + int(random() % 120));
      ASSERT_TRUE(Commands().TriggerAction("ActStop"));
    }
    ASSERT_TRUE(RunUntil([&] { return !wave->IsPlaying(); }, 30)) << "play " << play << " did not end";
    RunFor(60);
    const QByteArray bytes = TTestEnvironment::ReadFile(recording).mid(before);
    std::vector<float> played(size_t(bytes.size()) / sizeof(float));
    std::memcpy(played.data(), bytes.constData(), played.size() * sizeof(float));
    frames += CheckPlay(played, play, toTheEnd);
    if (HasFailure())
      break;
  }
  RecordProperty("plays", plays);
  RecordProperty("frames", int(frames));
  std::printf("%d plays, %lld frames checked in order\n", plays, static_cast<long long>(frames));
  CloseAllDocuments();
}
