// Playing a file whose rate the device is not running at: what the device
// plays keeps the file's pitch and length.

#include "app/wiring/tests/TRunningProgram.h"
#include "app/wiring/tests/TSimulatedOutput.h"
#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/devices/TQuiloStreamingEngine.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TActionRegistry.h"
#include "model/document/TWave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
  ASSERT_TRUE(Commands().TriggerAction("ActPlayFrom"));
  ASSERT_TRUE(RunUntil([&] { return wave->IsPlaying(); }, 10)) << "playback did not start";
  ASSERT_TRUE(RunUntil([&] { return !wave->IsPlaying(); }, 30)) << "playback did not end by itself";
  RunFor(100);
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
  ASSERT_TRUE(Commands().TriggerAction("ActPlayFrom"));
  ASSERT_TRUE(RunUntil([&] { return wave->IsPlaying(); }, 10)) << "playback did not start";
  ASSERT_TRUE(RunUntil([&] { return !wave->IsPlaying(); }, 30)) << "playback did not end by itself";
  RunFor(200);
  EXPECT_EQ(wave->GetPlayStartPosition(), 0) << "of " << wave->GetLength() << " frames";
  CloseAllDocuments();
}
