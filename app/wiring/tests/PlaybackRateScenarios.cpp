// Playing a file whose rate the device is not running at: what the device
// plays keeps the file's pitch and length.

#include "app/wiring/tests/TRunningProgram.h"
#include "app/wiring/tests/TSimulatedOutput.h"
#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/devices/TQuiloStreamingEngine.h"
#include "engine/master/TMasterSection.h"
#include "engine/processing/TAudioQueue.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "gui/appkit/TActionRegistry.h"
#include "model/document/TWave.h"

#include <gtest/gtest.h>

#include <QKeySequence>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <tuple>
#include <vector>

using namespace TRunningProgram;

TEST(PlaybackRates, AFileAtAnotherRateThanTheDevicesPlaysAtItsPitchAndLength)
{
  const QString folder = NewFolder("rate-44k");
  const QString recording = folder + "/played.f32";
  TSimulatedOutput device(recording, 48000);
  const QString path = folder + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 1.0, 44100));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  ASSERT_EQ(wave->GetSampleRate(), 44100);

  const qint64 before = TTestEnvironment::ReadFile(recording).size();
  ASSERT_TRUE(Commands().TriggerAction("ActTranspAnchCursor"));
  const int sessions = PlaybackSessions();
  ASSERT_TRUE(Commands().TriggerAction("ActPlayFrom"));
  ASSERT_TRUE(RunUntilPlayedThrough(*wave, sessions)) << "playback did not start or did not end by itself";
  SettleEvents();
  WaitForRecordingWritten(recording);
  const QByteArray played = TTestEnvironment::ReadFile(recording).mid(before);
  const int rate = GetStreamingSampleRate();

  // Channel 0 of the interleaved stereo recording: the 220 Hz tone.
  std::vector<float> left(size_t(played.size()) / sizeof(float) / 2);
  const auto* frames = reinterpret_cast<const float*>(played.constData());
  for (size_t i = 0; i < left.size(); ++i)
    left[i] = frames[2 * i];
  const auto first = std::find_if(left.begin(), left.end(), [](float s) { return std::fabs(s) > 1e-3f; });
  const auto last = std::find_if(left.rbegin(), left.rend(), [](float s) { return std::fabs(s) > 1e-3f; });
  ASSERT_TRUE(first != left.end()) << "the device played nothing";
  const std::vector<float> sound(first, last.base());
  const double seconds = double(sound.size()) / rate;
  EXPECT_NEAR(seconds, 1.0, 0.003) << sound.size() << " frames at " << rate << " Hz";
  int crossings = 0;
  for (size_t i = 1; i < sound.size(); ++i)
    crossings += (sound[i - 1] < 0) != (sound[i] < 0);
  EXPECT_NEAR(crossings / seconds / 2, 220.0, 1.5) << "the tone's pitch at " << rate << " Hz";
  CloseAllDocuments();
}

// A file played to its end on a device at another rate ends at the file's
// end: the next playback starts where this one started, not somewhere
// inside the file where the device's count of frames would have put it.
TEST(PlaybackRates, AFileAtAnotherRateThanTheDevicesEndsAtItsEnd)
{
  const QString folder = NewFolder("rate-48k-end");
  TSimulatedOutput device(folder + "/played.f32", 44100);
  const QString path = folder + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 4.0, 48000));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  ASSERT_EQ(wave->GetSampleRate(), 48000);
  ASSERT_TRUE(Commands().TriggerAction("ActTranspAnchCursor"));
  const int sessions = PlaybackSessions();
  ASSERT_TRUE(Commands().TriggerAction("ActPlayFrom"));
  ASSERT_TRUE(RunUntilPlayedThrough(*wave, sessions)) << "playback did not start or did not end by itself";
  SettleEvents();
  EXPECT_EQ(wave->GetPlayStartPosition(), 0) << "of " << wave->GetLength() << " frames";
  CloseAllDocuments();
}

namespace {

// The frame of the recording at which the file begins, found by the file's
// frames from the frame on (those before may have been faded in), or -1.
qint64 StartOfFileIn(const std::vector<float>& played, const std::vector<float>& file, int channels,
                     qint64 from = 0)
{
  const qint64 probe = std::min<qint64>(64, qint64(file.size()) / channels - from);
  const qint64 last = qint64(played.size()) / channels - qint64(file.size()) / channels;
  for (qint64 at = 0; at <= last; ++at) {
    bool same = true;
    for (qint64 i = 0; same && i < probe * channels; ++i)
      same =
          std::fabs(played[size_t((at + from) * channels + i)] - file[size_t(from * channels + i)]) <= 1e-6f;
    if (same)
      return at;
  }
  return -1;
}

// What the device received, interleaved, while the document played from
// its start to its end after the gesture started it.
std::vector<float> PlayedToTheEnd(TWave& wave, const QString& recording, const std::function<void()>& play)
{
  const qint64 before = TSimulatedOutput::EndOfWholeFrames(recording, wave.GetChannelCount());
  EXPECT_TRUE(Commands().TriggerAction("ActTranspAnchCursor"));
  const int sessions = PlaybackSessions();
  play();
  if (!RunUntilPlayedThrough(wave, sessions)) {
    ADD_FAILURE() << "playback did not start or did not end by itself";
    return {};
  }
  SettleEvents();
  WaitForRecordingWritten(recording);
  const QByteArray bytes = TTestEnvironment::ReadFile(recording).mid(before);
  std::vector<float> played(size_t(bytes.size()) / sizeof(float));
  std::memcpy(played.data(), bytes.constData(), played.size() * sizeof(float));
  return played;
}

class PlaybackThroughTheMasterSection : public ::testing::TestWithParam<std::tuple<int, int>>
{
};

std::string RateAndChannelsName(const ::testing::TestParamInfo<std::tuple<int, int>>& info)
{
  return std::to_string(std::get<0>(info.param)) + "_Hz_" + std::to_string(std::get<1>(info.param)) +
         "_channels";
}

} // namespace

// Space plays through the master section, whose chain follows the file: the
// device runs at the file's rate, takes each of its channels and receives
// every frame of the file as it is, whatever the device played before.
TEST_P(PlaybackThroughTheMasterSection, TheDeviceReceivesTheFileAtItsRateAndChannels)
{
  const auto [rate, channels] = GetParam();
  const QString folder = NewFolder(QStringLiteral("master-%1-%2").arg(rate).arg(channels));
  const QString recording = folder + "/played.f32";
  TSimulatedOutput device(recording, rate == 44100 ? 48000 : 44100, channels);
  const QString path = folder + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(path, channels, "-b 32 -e floating-point", 0.5, rate));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  const std::vector<float> file = SoxSamples(path);
  ASSERT_EQ(file.size(), size_t(wave->GetLength() * channels));

  const TQuiloStreamingEngine* streaming = ExistingStreamingEngine();
  const qint64 underrunsBefore = streaming ? streaming->GetUnderruns() : 0;
  const std::vector<float> played = PlayedToTheEnd(*wave, recording, [] {
    ASSERT_TRUE(Commands().TriggerAction("ActPlayFrom"));
    ASSERT_TRUE(RunUntil([] { return ActiveWave()->IsPlaying(); }, 10));
    int status = 0;
    TAudioQueue* queue = TMasterSection::Global() ? TMasterSection::Global()->GetQueue() : nullptr;
    ASSERT_TRUE(queue && queue->GetStatus(status));
    EXPECT_EQ(status, TAudioQueue::kStatusRunning) << "the playback runs through the master section";
  });
  EXPECT_EQ(GetStreamingSampleRate(), rate) << "the device runs at the file's rate";
  const qint64 at = StartOfFileIn(played, file, channels);
  ASSERT_GE(at, 0) << "the device never received the file's first frames";
  // No load may make the device play a buffer the engine could not fill in
  // time: every sample is the file's.
  streaming = ExistingStreamingEngine();
  EXPECT_EQ((streaming ? streaming->GetUnderruns() : 0) - underrunsBefore, 0) << "device buffers dropped";
  size_t wrong = 0;
  for (size_t i = 0; i < file.size(); ++i)
    wrong += std::fabs(played[size_t(at * channels) + i] - file[i]) > 1e-6f;
  EXPECT_EQ(wrong, 0u) << "samples of " << file.size() << " differ from the file";
  CloseAllDocuments();
}

INSTANTIATE_TEST_SUITE_P(, PlaybackThroughTheMasterSection,
                         ::testing::Combine(::testing::Values(44100, 48000, 96000),
                                            ::testing::Values(1, 2, 6)),
                         RateAndChannelsName);

namespace {

class PlainPlayback : public ::testing::TestWithParam<std::tuple<int, int>>
{
};

} // namespace

// Space in the waveform, with no plug-in in the master section and the
// start fade the settings give a new user: the device receives every frame
// of the file as it is, but for the first 10 ms, which rise from silence
// to the file's own level.
TEST_P(PlainPlayback, EveryFramePlayedIsTheFilesButForTheStartFade)
{
  const auto [rate, channels] = GetParam();
  const QString folder = NewFolder(QStringLiteral("plain-%1-%2").arg(rate).arg(channels));
  const QString recording = folder + "/played.f32";
  TSimulatedOutput device(recording, rate, channels, true);
  const QString path = folder + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(path, channels, "-b 32 -e floating-point", 0.5, rate));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  const std::vector<float> file = SoxSamples(path);
  ASSERT_EQ(file.size(), size_t(wave->GetLength() * channels));

  const std::vector<float> played =
      PlayedToTheEnd(*wave, recording, [] { PressKeys(QKeySequence(Qt::Key_Space)); });
  const qint64 fade = rate / 100;
  const qint64 at = StartOfFileIn(played, file, channels, fade);
  ASSERT_GE(at, 0) << "the device never received the file's frames after the fade";
  size_t wrong = 0, unfaded = 0;
  for (size_t i = 0; i < file.size(); ++i) {
    const float sent = played[size_t(at * channels) + i];
    const qint64 frame = qint64(i) / channels;
    if (frame >= fade)
      wrong += std::fabs(sent - file[i]) > 1e-6f;
    else // a straight rise from silence, frame by frame
      unfaded += std::fabs(sent - file[i] * float(frame) / float(fade)) > 1e-3f;
  }
  EXPECT_EQ(wrong, 0u) << "samples after the fade of " << file.size() << " differ from the file";
  EXPECT_EQ(unfaded, 0u) << "samples of the first " << fade << " frames are not the file's, faded in";
  CloseAllDocuments();
}

INSTANTIATE_TEST_SUITE_P(, PlainPlayback,
                         ::testing::Combine(::testing::Values(44100, 48000, 96000),
                                            ::testing::Values(1, 2, 6)),
                         RateAndChannelsName);
