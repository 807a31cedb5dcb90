/*
 * Drives a level meter through a manager whose sources and clock the tests set by hand. A test
 * starts the fixture for a rate and channel count and pushes samples; a display tick then moves
 * the resulting records into the live state, where bars, holds and ratios are read as linear
 * gains. Time moves only when a test adds to it, so falls and hold times don't depend on the
 * machine's speed. The config tests at the end need no meter: they write tagged streams and read
 * them back.
 */
#include "engine/meters/TLevelMeter.h"
#include "engine/meters/tests/TFakeMeterSources.h"
#include "model/audio/LevelMath.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// Zero gain gives minus infinity, so a comparison with a tolerance needs a positive gain.
double Db(double gain)
{
  return 20.0 * std::log10(gain);
}

// A level meter on a manager of that format, following playback.
class LevelMeterTest : public ::testing::Test
{
protected:
  // The manager gets a raw pointer while the fixture owns the meter, so a second Start in one test
  // must remove the old meter first.
  void Start(int rate, int channels)
  {
    manager.SetSource(EModeMonitoring::kPlayback, true);
    const TSamplePattern pattern = FloatPattern(rate, channels);
    manager.ResetMeters(&pattern, EModeMonitoring::kPlayback, false, 0);
    TLevelMeterConfig settings;
    meter = std::make_unique<TLevelMeter>(&manager, &pane, &settings);
    manager.AddMeter(meter.get());
    manager.SetClock([this] { return now; });
    sources.playing = true;
  }
  void TearDown() override
  {
    // Taken out here because the manager would otherwise still point at the meter when the fixture
    // frees it; a test that has not called Start has none.
    if (meter)
      manager.RemoveMeter(meter.get());
  }
  // Seconds of audio through the manager, one tick per block.
  void Feed(const std::vector<std::vector<float>>& channels)
  {
    const int frames = int(channels[0].size());
    std::vector<const float*> pointers;
    const int block = 512;
    for (int at = 0; at < frames; at += block) {
      pointers.clear();
      for (const auto& channel : channels)
        pointers.push_back(channel.data() + at);
      const int n = std::min(block, frames - at);
      manager.PushSamples(pointers.data(), int(pointers.size()), 0, n, at);
      // With the device at the end of the pushed block, no record lies ahead of it and the tick
      // can take what is pending.
      sources.devicePosition = at + n;
      // 512 frames last 10.67 ms at 48000 Hz, so the display clock runs slightly faster than the
      // audio.
      now += 12;
      manager.OnDisplayTick(0);
    }
  }
  void Tick(int ms)
  {
    now += ms;
    manager.OnDisplayTick(0);
  }
  // The order matters: the manager is built with the address of the sources, and the meter,
  // declared after both, is destroyed before them.
  TFakeMeterSources sources;
  TAudioMeterManager manager{0, &sources, false};
  TCountingPane pane;
  std::unique_ptr<TLevelMeter> meter;
  qint64 now = 0;
};

std::vector<float> Sine(int rate, double seconds, double frequency, double amplitude)
{
  std::vector<float> samples(size_t(rate * seconds));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = float(amplitude * std::sin(2 * M_PI * frequency * double(i) / rate));
  return samples;
}

// A sine's RMS is its peak divided by the root of 2, 3.0103 dB lower: -6 dB gives -9.0103. Uniform
// noise divides by the root of 3, 4.7712 dB lower: -3 dB gives -7.7712. A square wave's RMS equals
// its peak.
struct TSignalCase
{
  const char* name;
  double peakDb;
  double rmsDb;
};

// Sine, square and uniform noise at known levels: peak and RMS within
// 0.1 dB, on every channel count (the first two channels measured).
TEST_F(LevelMeterTest, KnownSignalsGiveTheirPeakAndRms)
{
  for (int channels : {1, 2, 6, 8}) {
    for (const TSignalCase& signal :
         {TSignalCase{"sine", -6.0, -6.0 - 3.0103}, TSignalCase{"square", -12.0, -12.0},
          TSignalCase{"noise", -3.0, -3.0 - 4.7712}}) {
      SCOPED_TRACE(std::string(signal.name) + " on " + std::to_string(channels) + " channels");
      // Each case gets a new meter, so a louder case's maximum cannot carry over: the -12 dB
      // square follows the -6 dB sine.
      if (meter)
        manager.RemoveMeter(meter.get());
      meter.reset();
      Start(48000, channels);
      const double amplitude = DbToGain(signal.peakDb);
      std::vector<float> samples;
      if (std::string(signal.name) == "sine") {
        // 997 shares no factor with 48000, so one second visits 48000 different phases and some
        // sample falls very near the crest.
        samples = Sine(48000, 8.0, 997.0, amplitude);
      } else if (std::string(signal.name) == "square") {
        samples = Sine(48000, 8.0, 1000.0, 1.0);
        // Zero counts as positive here; every sample then has the full amplitude, which makes RMS
        // and peak equal.
        for (float& s : samples)
          s = s >= 0 ? float(amplitude) : float(-amplitude);
      } else {
        // The fixed seed gives the same generator sequence on every run.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> uniform(float(-amplitude), float(amplitude));
        samples.resize(48000 * 8);
        for (float& s : samples)
          s = uniform(random);
      }
      Feed(std::vector<std::vector<float>>(size_t(channels), samples));
      const TLevelMeterDisplayState& state = meter->LiveState();
      ASSERT_EQ(state.channelCount, std::min(channels, 2));
      for (int c = 0; c < state.channelCount; ++c) {
        EXPECT_NEAR(Db(state.levelPeak[c].maximum), signal.peakDb, 0.1);
        EXPECT_NEAR(Db(state.levelVu[c].value), signal.rmsDb, 0.1);
      }
    }
  }
}

TEST_F(LevelMeterTest, HoldsLastTheirTimeAndBarsFallAtTheReleaseRate)
{
  Start(44100, 2);
  // One block of a 0 dB peak, then silence.
  std::vector<float> block(2208, 0.0f);
  block[100] = 1.0f;
  const float* channels[2] = {block.data(), block.data()};
  // 2208 frames are one whole block at 44100 Hz, so this push leaves one record and nothing
  // waiting for more frames.
  manager.PushSamples(channels, 2, 0, 2208, 0);
  Tick(50);
  sources.playing = false; // the bars fall, nothing more arrives
  // A reference, not a copy: the checks after later ticks read the new state through it.
  const TLevelMeterPeakTrack& peak = meter->LiveState().levelPeak[0];
  EXPECT_FLOAT_EQ(peak.hold, 1.0f);
  EXPECT_EQ(peak.holdCountdown, 20); // "pht" 1000 ms at 20 frames a second
  // 1000 ms at 20 dB per second: -20 dB.
  for (int i = 0; i < 20; ++i)
    Tick(50);
  EXPECT_NEAR(Db(peak.bar), -20.0, 0.01);
  EXPECT_FLOAT_EQ(peak.hold, 1.0f); // survives 20 frames
  // The twenty ticks above used up the countdown of 20; this one clears the hold.
  Tick(50);
  EXPECT_EQ(peak.hold, 0.0f); // and then goes
  // The flush record sets the VU bar to 0 at once.
  sources.playing = true;
  // Ticks with playback stopped clear pending frames, so playback is switched on again before the
  // record is pushed.
  manager.PushSamples(nullptr, 0, 0, 0, 0);
  Tick(50);
  EXPECT_EQ(meter->LiveState().levelVu[0].value, 0.0f);
}

TEST_F(LevelMeterTest, OverRunsCountSamplesBeyondFullScale)
{
  Start(44100, 2);
  std::vector<float> left(2208, 0.0f), right(2208, 0.0f);
  // This is the largest float below 1, and it counts: samples 10 to 12 make a run of 3. The next
  // smaller float, on the right channel, does not.
  left[10] = 0.99999994f;
  left[11] = 1.5f;
  left[12] = -1.01f;
  left[20] = -1.0f;       // not over
  right[5] = 0.99999988f; // not over
  const float* channels[2] = {left.data(), right.data()};
  manager.PushSamples(channels, 2, 0, 2208, 0);
  // The run is counted during the push, so no display tick is needed before reading it.
  EXPECT_EQ(meter->LiveState().longestOver[0].load(), 3);
  EXPECT_EQ(meter->LiveState().longestOver[1].load(), 0);
}

TEST_F(LevelMeterTest, PanRatiosOfAPairAgainstSilence)
{
  Start(44100, 2);
  std::vector<float> silent(2208, 0.0f), loud(2208, 0.5f);
  const float* channels[2] = {silent.data(), loud.data()};
  manager.PushSamples(channels, 2, 0, 2208, 0);
  Tick(50);
  // Dividing 0.5 by silence would be infinite; the ratio stays finite, at 10^(144/20), or 144 dB.
  EXPECT_FLOAT_EQ(meter->LiveState().panPeak[1].bar, 15848931.9f);
  EXPECT_FLOAT_EQ(meter->LiveState().panPeak[0].bar, 1.0f);
}

TEST_F(LevelMeterTest, AtRestTheSignatureIsZero)
{
  Start(44100, 1);
  sources.playing = false;
  double signature = 1.0;
  // 400 steps of 50 ms allow 20 seconds for everything to settle, so a meter that never rests
  // fails instead of looping forever.
  for (int i = 0; i < 400 && signature != 0.0; ++i) {
    now += 50;
    // The frame is asked for directly, as the manager's tick does not hand back the signature; the
    // caller must then hold the display lock itself.
    QMutexLocker lock(&meter->DisplayLock());
    signature = meter->NextDisplayFrame(50);
  }
  EXPECT_EQ(signature, 0.0);
}

TEST_F(LevelMeterTest, InPlaybackRecordsWaitForTheDevice)
{
  Start(44100, 1);
  sources.latency = 44100; // a long queue
  manager.SetSource(EModeMonitoring::kPlayback, false);
  const TSamplePattern pattern = FloatPattern(44100, 1);
  // The reset is repeated so that it runs with the longer latency already reported.
  manager.ResetMeters(&pattern, EModeMonitoring::kPlayback, false, 0);
  std::vector<float> block(2208 * 3, 0.1f);
  const float* channels[1] = {block.data()};
  manager.PushSamples(channels, 1, 0, 2208 * 3, 0);
  EXPECT_EQ(meter->PendingFrames(), 3);
  sources.devicePosition = 0;
  Tick(50);
  // The first record of the frame is taken; the others are ahead of the device.
  EXPECT_EQ(meter->PendingFrames(), 2);
  // The waiting records start at 2208 and 4416. The device is now exactly at 4416, and a record
  // whose position equals the device's is due.
  sources.devicePosition = 2208 * 2;
  Tick(50);
  EXPECT_EQ(meter->PendingFrames(), 0);
}

TEST(LevelMeterConfigTest, RoundTripForcesPanAndPkAndKeepsMissingTags)
{
  TLevelMeterConfig preset = FactoryDefaultLevelMeterConfig();
  preset.pk = 5;
  preset.cgr = QColor(1, 2, 3);
  preset.SetTitle("mine");
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "LevelMeterConfig");
  preset.WriteState(out, "lmc", 0);
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  TLevelMeterConfig read;
  ASSERT_TRUE(read.RestoreState(in, "lmc", 0));
  EXPECT_FALSE(read.pan);
  EXPECT_EQ(read.pk, 0);
  // Putting back the two forced fields makes the configs equal, which shows that the other
  // compared fields survived the round trip.
  read.pan = true;
  read.pk = 5;
  EXPECT_TRUE(read == preset);
  TLevelMeterConfig untouched;
  untouched.min = -99;
  // The stream holds no state named "other": the restore reports failure and leaves the field as
  // it was.
  EXPECT_FALSE(untouched.RestoreState(in, "other", 0));
  EXPECT_EQ(untouched.min, -99);

  TLevelMeterConfig titled;
  titled.SetTitle("another");
  // Equality ignores the title but not the colours.
  EXPECT_TRUE(titled == TLevelMeterConfig());
  titled.cgr = QColor(1, 1, 1);
  EXPECT_FALSE(titled == TLevelMeterConfig());
  EXPECT_EQ(TLevelMeterConfig().PeakZoneColorKey(), "#00ff00#ff0000#ffff00");
}

// Every number a preset stores is read into what the settings dialog
// offers for it: a range from INT_MIN to INT_MAX overflowed the meter's
// layout and painting.
TEST(LevelMeterConfigTest, StoredNumbersAreReadIntoTheDialogsRanges)
{
  for (const int stored :
       {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), -100000, 100000}) {
    SCOPED_TRACE(stored);
    TTaggedOutputStream out(TTaggedStream::kBinaryMode, "LevelMeterConfig");
    // One value goes under each tag, so every ranged field must end at its lowest or highest
    // limit, depending only on the sign.
    for (const char* tag :
         {"min", "max", "pyl", "prl", "prr", "pht", "rat", "rra", "Ryl", "Rrl", "Rmm", "pu", "rmm", "pdr"})
      out.SetValue(stored, tag);
    TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
    TLevelMeterConfig read;
    read.RestoreState(in);
    for (const TLevelMeterFieldRange& range : LevelMeterFieldRanges())
      EXPECT_EQ(read.*range.field, stored < 0 ? range.lowest : range.highest);
    // This field takes one of a set of values rather than a range, so a number outside the set
    // falls back to the default instead of the nearest limit.
    EXPECT_EQ(read.pu, TLevelMeterConfig().pu) << "a unit the dialog does not offer";
  }
  // Within the ranges, every value is kept.
  TLevelMeterConfig inside;
  inside.min = -144;
  inside.max = 24;
  inside.pu = 64;
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "LevelMeterConfig");
  inside.WriteState(out);
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  TLevelMeterConfig read;
  read.RestoreState(in);
  EXPECT_TRUE(read == inside);
}

} // namespace
