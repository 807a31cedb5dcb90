/*
 * Checks where the oscilloscope starts drawing a block, which block it shows, and how its config
 * is stored. Synthetic half-waves put the trigger at a known sample; the fixture then pushes such
 * blocks through a manager and reads the shown frame after a tick. A shown frame holds 2048
 * samples, so a block of 2208 leaves 160 in which the start can move.
 */
#include "engine/meters/TOscilloscope.h"
#include "engine/meters/tests/TFakeMeterSources.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A block that is negative except for the given positive half-waves.
std::vector<float> HalfWaves(int frames, std::initializer_list<std::pair<int, int>> waves)
{
  // A wave (rise, fall) is positive from rise + 1 to fall, so rise is the last negative sample and
  // the trigger expected for it. Fall must stay below the frame count, as nothing checks it.
  std::vector<float> block(size_t(frames), -0.5f);
  for (auto [rise, fall] : waves)
    for (int i = rise + 1; i <= fall; ++i)
      block[size_t(i)] = 0.5f;
  return block;
}

TEST(OscilloscopeTriggerTest, TheLongestCompletePositiveHalfWaveStarts)
{
  // Rises between 10 and 11, falls between 50 and 51; again 100/101 to 150/151... longer.
  const std::vector<float> block = HalfWaves(2208, {{10, 40}, {100, 150}});
  // The waves last 30 and 50 samples, and the longer one wins. Starting at 100 still leaves 2048
  // frames, as 2148 is within 2208.
  EXPECT_EQ(TOscilloscope::FindTrigger(block.data(), 2208), 100);
  // Equally long: the first.
  const std::vector<float> equal = HalfWaves(2208, {{10, 30}, {60, 80}});
  EXPECT_EQ(TOscilloscope::FindTrigger(equal.data(), 2208), 10);
  // No complete half-wave in the first 160 samples.
  const std::vector<float> late = HalfWaves(2208, {{150, 400}});
  // This wave rises inside the first 160 samples but falls after them, so it does not count as
  // complete.
  EXPECT_EQ(TOscilloscope::FindTrigger(late.data(), 2208), 0);
  // 2049 frames or fewer are shown from the start.
  EXPECT_EQ(TOscilloscope::FindTrigger(block.data(), 2049), 0);
  EXPECT_EQ(TOscilloscope::FindTrigger(block.data(), 2000), 0);
}

class OscilloscopeTest : public ::testing::Test
{
protected:
  OscilloscopeTest()
  {
    manager.SetSource(EModeMonitoring::kPlayback, true);
    const TSamplePattern pattern = FloatPattern(44100, 2);
    manager.ResetMeters(&pattern, EModeMonitoring::kPlayback, false, 0);
    scope = std::make_unique<TOscilloscope>(&manager, &pane);
    manager.AddMeter(scope.get());
    sources.playing = true;
  }
  // The manager holds a raw pointer, so the scope is taken out before its owner frees it.
  ~OscilloscopeTest() override { manager.RemoveMeter(scope.get()); }
  TFakeMeterSources sources;
  TAudioMeterManager manager{0, &sources, false};
  TCountingPane pane;
  std::unique_ptr<TOscilloscope> scope;
};

TEST_F(OscilloscopeTest, BlocksAreShownFromTheirTriggerAndTheNewestAudibleOneWins)
{
  std::vector<float> first = HalfWaves(2208, {{100, 150}});
  std::vector<float> second = HalfWaves(2208, {{20, 30}});
  // Marks the first positive sample, so the check below shows that drawing starts at sample 20,
  // one before it.
  second[21] = 0.75f;
  const float* a[2] = {first.data(), first.data()};
  const float* b[2] = {second.data(), second.data()};
  manager.PushSamples(a, 2, 0, 2208, 0);
  manager.PushSamples(b, 2, 0, 2208, 2208);
  // The device is past the start of both blocks, so both are due and the older one is skipped.
  sources.devicePosition = 5000;
  manager.OnDisplayTick(0);
  const TOscilloscopeFrame& shown = scope->ShownFrame();
  EXPECT_EQ(shown.frames, 2048);
  // The position stays that of the block; the 20 skipped samples are not added.
  EXPECT_EQ(shown.position, 2208);
  EXPECT_EQ(shown.buffers[0][1], 0.75f); // from sample 20 on
  // Idle with nothing pending: the display empties.
  sources.playing = false;
  manager.OnDisplayTick(0);
  EXPECT_EQ(scope->ShownFrame().frames, 0);
}

TEST_F(OscilloscopeTest, FreezingKeepsWhatWasShown)
{
  // A constant block never rises, so it is shown from its first sample, and any index serves for
  // the check after freezing.
  std::vector<float> block(2208, 0.25f);
  const float* channels[2] = {block.data(), block.data()};
  manager.PushSamples(channels, 2, 0, 2208, 0);
  manager.OnDisplayTick(0);
  manager.SetSource(EModeMonitoring::kFrozen, true);
  EXPECT_TRUE(scope->IsFrozen());
  EXPECT_EQ(scope->ShownFrame().frames, 2048);
  EXPECT_EQ(scope->ShownFrame().buffers[1][7], 0.25f);
}

TEST(OscilloscopeConfigTest, DefaultsRoundTripAndCompareWithoutTheBase)
{
  TOscilloscopeConfig preset;
  EXPECT_EQ(preset.background.name(), "#000000");
  EXPECT_EQ(preset.grid.name(), "#505050");
  EXPECT_EQ(preset.marks.name(), "#e1f0fb");
  EXPECT_EQ(preset.waveLeft.name(), "#4b67cb");
  EXPECT_EQ(preset.waveRight.name(), "#bb4141");
  EXPECT_EQ(preset.waveMono.name(), "#027404");
  preset.difference = true;
  preset.waveMono = QColor(9, 9, 9);
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "OscilloscopeConfig");
  preset.WriteState(out);
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  TOscilloscopeConfig read;
  // Titles differ before the restore; equality looks only at the scope's own settings.
  read.SetTitle("other");
  read.RestoreState(in);
  EXPECT_TRUE(read == preset);
  // Shows that the equality above is not met by defaults alone: the two changed fields did come
  // through the stream.
  EXPECT_FALSE(read == TOscilloscopeConfig());
}

} // namespace
