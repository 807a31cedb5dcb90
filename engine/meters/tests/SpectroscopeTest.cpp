/*
 * Checks the spectroscope's band layout, its level and fall behaviour on display ticks, and the
 * FFT buffer beneath it. The band and buffer tests call their code directly, while the fixture's
 * tests push samples into a TAudioMeterManager, tick it and then read the scope's records. Pushing
 * alone does not update what is read as live: OnDisplayTick comes between PushSamples and
 * LiveRecord. Time is set by hand through SetClock where falling bars are measured, so those
 * results do not depend on the machine's speed.
 */
#include "engine/meters/TSpectroscope.h"
#include "engine/meters/tests/TFakeMeterSources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <thread>
#include <utility>
#include <vector>

namespace {

TEST(SpectroscopeBandsTest, CentresRunFrom25HzTo20kHz)
{
  int centres[60];
  ComputeSpectroscopeBandCentres(centres);
  // The expected centres fit equal ratios cut to whole numbers: 25 * 800^(20/59) is 241.01, so
  // 241, and 25 * 800^(35/59) is 1318.6, so 1318. Rounding to the nearest would give 1319 and
  // fail.
  EXPECT_EQ(centres[0], 25);
  EXPECT_EQ(centres[20], 241);
  EXPECT_EQ(centres[35], 1318);
  EXPECT_EQ(centres[59], 19999);
}

TEST(SpectroscopeBandsTest, BinRangesAndWeights)
{
  TSpectroscopeBandMap map;
  // Bins are 44100 / 2048 = 21.5 Hz apart, so band 20 at 241 Hz falls on bin 11 (236.9 Hz). Band
  // 59 is far wider and spans bins 878 to 982, about 18.9 to 21.1 kHz.
  ComputeSpectroscopeBandMap(map, 2048, 44100.0f);
  EXPECT_EQ(map.first[0], 1);
  EXPECT_EQ(map.last[0], 2);
  EXPECT_NEAR(map.weights[0], 0.036, 0.002);
  EXPECT_EQ(map.first[20], 11);
  EXPECT_EQ(map.last[20], 11);
  EXPECT_NEAR(map.weights[20], 0.95, 0.01);
  EXPECT_EQ(map.first[59], 878);
  EXPECT_EQ(map.last[59], 982);
  EXPECT_NEAR(map.weights[59], 0.83, 0.01);
  ComputeSpectroscopeBandMap(map, 2048, 48000.0f);
  EXPECT_EQ(map.first[12], 4);
  EXPECT_EQ(map.last[12], 4);
  // Bands above the highest bin: no range, the weight kept.
  map.weights[59] = 0.5f;
  // The rate is 16537.5 Hz, so the highest frequency is about 8269 Hz, far below band 59. The 0.5
  // planted before the call shows that the weight is left untouched.
  ComputeSpectroscopeBandMap(map, 2048, 22050.0f * 1.5f / 2.0f);
  EXPECT_EQ(map.first[59], -1);
  EXPECT_EQ(map.weights[59], 0.5f);
}

class SpectroscopeTest : public ::testing::TestWithParam<int>
{
protected:
  void Start(int rate, int channels)
  {
    // The source and the sample pattern are set before the scope is created and added. The tests
    // ask for the analysis size only after this, since it depends on the rate.
    manager.SetSource(EModeMonitoring::kPlayback, true);
    const TSamplePattern pattern = FloatPattern(rate, channels);
    manager.ResetMeters(&pattern, EModeMonitoring::kPlayback, true, 0);
    scope = std::make_unique<TSpectroscope>(&manager, &pane);
    manager.AddSpectroscope(scope.get());
    sources.playing = true;
  }
  void TearDown() override
  {
    // The manager was given a raw pointer, and scope, declared last, is destroyed before the
    // manager. It is therefore taken out while both are alive; a test that never called Start has
    // nothing to remove.
    if (scope)
      manager.RemoveSpectroscope(scope.get());
  }
  TFakeMeterSources sources;
  TAudioMeterManager manager{0, &sources, false};
  TCountingPane pane;
  std::unique_ptr<TSpectroscope> scope;
};

// A sine on a bin of each of several bands lands in its band at its level.
TEST_P(SpectroscopeTest, SinesOnBinsLandInTheirBandAtTheirLevel)
{
  const int rate = GetParam();
  Start(rate, 2);
  const int n = scope->GetAnalysisSize();
  // The larger size at 96000 Hz keeps the bins as fine as at 48000 Hz: 96000 / 4096 and 48000 /
  // 2048 are both 23.4 Hz.
  EXPECT_EQ(n, rate > 50000 ? 4096 : 2048);
  const TSpectroscopeBandMap& map = scope->BandMap();
  for (int band : {20, 30, 40, 50}) {
    SCOPED_TRACE(band);
    // A frequency exactly on a bin completes whole periods within the n samples. At 44100 Hz band
    // 20 gives bin 11, so 11 periods in 2048 samples.
    const int bin = (map.first[band] + map.last[band]) / 2;
    const double frequency = double(bin) * rate / n;
    const double amplitude = 0.5;
    std::vector<float> left(static_cast<size_t>(n)), right(static_cast<size_t>(n), 0.0f);
    for (int i = 0; i < n; ++i)
      left[size_t(i)] = float(amplitude * std::sin(2 * M_PI * frequency * i / rate));
    // The same scope serves all four bands, so it is reset before each sine; otherwise the falling
    // bar of the previous band could still be the loudest.
    manager.ResetMeter(scope.get(), true);
    const float* channels[2] = {left.data(), right.data()};
    manager.PushSamples(channels, 2, 0, n, 0);
    manager.OnDisplayTick(0);
    const TSpectroscopeBandRecord& record = scope->LiveRecord(0);
    int loudest = 0;
    // Levels carry their band's weight, so they are divided by it before they are compared. The
    // 1e-9 floor keeps a zero weight from dividing by zero.
    for (int b = 0; b < 60; ++b)
      if (record[b].level / std::max(1e-9f, map.weights[b]) >
          record[loudest].level / std::max(1e-9f, map.weights[loudest]))
        loudest = b;
    EXPECT_EQ(loudest, band);
    // Levels are powers, hence 10 * log10 here against 20 * log10 for the amplitude: 0.5 gives
    // 0.25 of power, -6.02 dB either way.
    const double db = 10 * std::log10(record[band].level / map.weights[band]);
    EXPECT_NEAR(db, 20 * std::log10(amplitude), 0.1);
    EXPECT_LT(scope->LiveRecord(1)[band].level, 1e-9f);
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, SpectroscopeTest, ::testing::Values(44100, 48000, 96000));

TEST_F(SpectroscopeTest, LevelsFallToATenthPerSecondWhenTheAudioStops)
{
  Start(44100, 1);
  std::vector<float> block(2048, 0.9f);
  const float* channels[1] = {block.data()};
  manager.PushSamples(channels, 1, 0, 2048, 0);
  qint64 now = 0;
  manager.SetClock([&now] { return now; });
  manager.OnDisplayTick(0);
  const float start = scope->LiveRecord(0)[0].level;
  // A constant signal has its energy at bin 0, while band 0 starts at bin 1, so this level is what
  // the window spreads sideways. It must not be zero, as it is the divisor below.
  ASSERT_GT(start, 0.0f);
  sources.playing = false;
  // 40 ticks of 25 ms make one second, over which the power falls to a tenth, that is by 10 dB.
  for (int i = 0; i < 40; ++i) {
    now += 25;
    manager.OnDisplayTick(0);
  }
  EXPECT_NEAR(scope->LiveRecord(0)[0].level / start, 0.1, 0.001);
}

// Once the audio stops, the bars fall as long as the display shows them and
// then rest: no repaint is asked for, so the display's ticks can end.
TEST_F(SpectroscopeTest, AStoppedSpectroscopeRestsOnceItsBarsFallUnderTheShownFloor)
{
  Start(44100, 2);
  const int n = scope->GetAnalysisSize();
  std::vector<float> left(static_cast<size_t>(n)), right(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    left[size_t(i)] = float(0.9 * std::sin(0.05 * i));
    right[size_t(i)] = float(0.2 * std::sin(0.3 * i));
  }
  const float* channels[2] = {left.data(), right.data()};
  qint64 now = 0;
  manager.SetClock([&now] { return now; });
  // The peak marks count as well as the levels, since either can still be visible above the floor.
  const auto loudest = [&] {
    float most = 0.0f;
    for (int c = 0; c < 2; ++c)
      for (const TSpectroscopeBand& band : scope->LiveRecord(c))
        most = std::max({most, band.level, band.peak});
    return 10 * std::log10(most);
  };
  double restedAfter[2] = {};
  const int floors[2] = {-44, -96};
  for (int f = 0; f < 2; ++f) {
    SCOPED_TRACE(floors[f]);
    scope->SetShownFloor(floors[f]);
    sources.playing = true;
    manager.ResetMeter(scope.get(), true);
    manager.PushSamples(channels, 2, 0, n, 0);
    manager.OnDisplayTick(0);
    ASSERT_GT(loudest(), -10.0);
    sources.playing = false;
    int lastRepaint = 0;
    // What the bars showed before the last two repaints: the one before
    // the last still on the display, the last one's just under its floor.
    double shownBefore[2] = {};
    // 2400 ticks of 50 ms cover two minutes, and the last repaint must come at least a second
    // before their end.
    for (int tick = 1; tick <= 2400; ++tick) {
      now += 50;
      const int before = pane.repaints;
      // Read before the tick, this is what the display holds when the tick asks for a repaint.
      // With a floor of -44 and last repaints at -43.8 and -44.3 dB, shownBefore ends as {-43.8,
      // -44.3} and both checks hold.
      const double shown = loudest();
      manager.OnDisplayTick(0);
      if (pane.repaints != before) {
        lastRepaint = tick;
        shownBefore[0] = std::exchange(shownBefore[1], shown);
      }
    }
    restedAfter[f] = lastRepaint * 0.05;
    EXPECT_LT(lastRepaint, 2400 - 20) << "the bars never came to rest";
    EXPECT_LT(loudest(), floors[f]) << "what rests is under the shown floor";
    EXPECT_GE(shownBefore[0], floors[f]) << "the bars rested while the display showed them";
    EXPECT_GT(shownBefore[1], floors[f] - 1.5) << "the bars fell on unseen";
  }
  EXPECT_LT(restedAfter[0], restedAfter[1]) << "a higher floor hides the bars sooner";
  EXPECT_LT(restedAfter[1], 60.0);
}

TEST_F(SpectroscopeTest, OnlyTheNewerOfTwoFramesBetweenTicksIsShownAndFreezingKeepsTheBars)
{
  Start(44100, 1);
  std::vector<float> loud(2048, 0.9f), silent(2048, 0.0f);
  const float* a[1] = {loud.data()};
  const float* b[1] = {silent.data()};
  manager.PushSamples(a, 1, 0, 2048, 0);
  manager.PushSamples(b, 1, 0, 2048, 2048);
  manager.OnDisplayTick(0);
  // Exactly zero is expected: had the loud first frame reached the bars, they would still be
  // falling from it.
  EXPECT_EQ(scope->LiveRecord(0)[0].level, 0.0f);
  manager.PushSamples(a, 1, 0, 2048, 4096);
  manager.OnDisplayTick(0);
  const float shown = scope->LiveRecord(0)[0].level;
  manager.SetSource(EModeMonitoring::kFrozen, true);
  manager.PushSamples(b, 1, 0, 2048, 6144);
  EXPECT_EQ(scope->ShownRecord(0)[0].level, shown);
}

// The channel tasks run while the pushing thread holds the manager's lock:
// they must not take it, or this would hang while the main thread ticks.
TEST_F(SpectroscopeTest, FeedingFromAnotherThreadWhileTheMainThreadTicks)
{
  Start(48000, 2);
  std::atomic<bool> done{false};
  std::thread pusher([&] {
    std::vector<float> block(480, 0.3f);
    const float* channels[2] = {block.data(), block.data()};
    // 500 blocks of 480 are 240000 frames, which fill 117 analysis frames of 2048 even without
    // overlap, so more than 100 must have been analysed.
    for (int i = 0; i < 500; ++i)
      manager.PushSamples(channels, 2, 0, 480, i * 480);
    done = true;
  });
  while (!done)
    manager.OnDisplayTick(0);
  // Joining first means the frame count is read when nothing is pushing any more.
  pusher.join();
  EXPECT_GT(scope->FftBuffer().GetFramesAnalysed(), 100);
}

TEST(FftBufferTest, FramesTheirPositionsAndTheFlush)
{
  TFftSettings settings;
  settings.fftSize = 8;
  TFftBuffer buffer(settings);
  ASSERT_TRUE(buffer.Setup(44100, 2, false, false));
  std::vector<int> positions;
  int ends = 0;
  const auto onFrame = [&](const float* const* channels, int position) {
    // A call without channels marks the end of the stream, so it is counted apart from the frames.
    if (channels)
      positions.push_back(position);
    else
      ++ends;
  };
  std::vector<float> samples(40, 0.5f);
  const float* channels[2] = {samples.data(), samples.data()};
  buffer.Process(channels, 0, 5, 100, EModeMonitoring::kPlayback, onFrame);
  EXPECT_TRUE(positions.empty());
  // The 5 samples held from before and these 20 make 25: three frames of 8 from position 100, with
  // one sample left over. The flush below completes that sample to a frame at 124 and then reports
  // the end.
  buffer.Process(channels, 0, 20, 105, EModeMonitoring::kPlayback, onFrame);
  EXPECT_EQ(positions, (std::vector<int>{100, 108, 116}));
  buffer.Process(nullptr, 0, 0, 0, EModeMonitoring::kPlayback, onFrame);
  EXPECT_EQ(positions.size(), 4u);
  EXPECT_EQ(positions.back(), 124);
  EXPECT_EQ(ends, 1);
  // A full-scale DC frame with a rectangular window: bin 0 holds 4 x A^2.
  settings.window = EFftWindow::kRectangular;
  ASSERT_TRUE(buffer.Setup(44100, 1, false, true));
  std::vector<float> dc(8, 1.0f);
  const float* one[1] = {dc.data()};
  buffer.Process(one, 0, 8, 0, EModeMonitoring::kPlayback, {});
  EXPECT_FLOAT_EQ(buffer.PowerSpectrum(0)[0], 4.0f);
  // The bin width decides the size.
  buffer.binWidthLimit = 24;
  // With a limit of 24 Hz, 1024 points would be too coarse at 44100 Hz (43 Hz) and 2048 fit (21.5
  // Hz). At 192000 Hz it takes 8192 (23.4 Hz).
  ASSERT_TRUE(buffer.Setup(44100, 1, false, false));
  EXPECT_EQ(buffer.GetFftSize(), 2048);
  EXPECT_EQ(buffer.GetBinCount(), 1024);
  ASSERT_TRUE(buffer.Setup(192000, 1, false, false));
  EXPECT_EQ(buffer.GetFftSize(), 8192);
}

// The power spectrum of every channel of a frame against a direct DFT of
// the same samples, scaled by 4 / N^2; each channel is analysed by its own
// task, so the channels differ to show a mix-up.
TEST(FftBufferTest, PowerSpectraMatchADirectDft)
{
  TFftSettings settings;
  settings.fftSize = 256;
  settings.window = EFftWindow::kRectangular;
  TFftBuffer buffer(settings);
  ASSERT_TRUE(buffer.Setup(48000, 3, false, true));
  const int n = buffer.GetFftSize();
  ASSERT_EQ(n, 256);
  // The fixed seed repeats the same noise in each run, so a failing bin can be looked at again.
  std::mt19937 random(11);
  std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
  std::vector<std::vector<float>> samples(3, std::vector<float>(size_t(n)));
  for (auto& channel : samples)
    for (float& x : channel)
      x = uniform(random);
  const float* channels[3] = {samples[0].data(), samples[1].data(), samples[2].data()};
  buffer.Process(channels, 0, n, 0, EModeMonitoring::kPlayback, {});
  // The count is read straight after Process, so the channels' tasks must have ended by the time
  // it returns.
  ASSERT_EQ(buffer.GetFramesAnalysed(), 1);
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    for (int k = 0; k < buffer.GetBinCount(); ++k) {
      double re = 0.0, im = 0.0;
      for (int i = 0; i < n; ++i) {
        const double phase = -2.0 * M_PI * double(k) * double(i) / double(n);
        re += samples[size_t(c)][size_t(i)] * std::cos(phase);
        im += samples[size_t(c)][size_t(i)] * std::sin(phase);
      }
      const double expected = (re * re + im * im) * 4.0 / (double(n) * double(n));
      // A typical bin of this noise is about 4 / (3 * 256) = 0.005, where the absolute 1e-4
      // decides; the relative part only matters for much larger bins.
      ASSERT_NEAR(buffer.PowerSpectrum(c)[k], expected, 1e-4 + 1e-3 * expected) << "bin " << k;
    }
  }
}

} // namespace
