#include "engine/loops/ChorusSmoothing.h"
#include "engine/loops/TLoopProcessContext.h"
#include "engine/loops/tests/TMemoryLoopHost.h"
#include "foundation/dsp/RealFft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

// A sine whose period does not divide the loop: the plain loop jumps at
// its seam.
TMemoryLoopHost SineHost(int channels, frame_t frames, frame_t start, frame_t end, double period = 123.7,
                         double amplitude = 0.7)
{
  TMemoryLoopHost host;
  for (int c = 0; c < channels; ++c) {
    std::vector<float> samples(static_cast<size_t>(frames));
    for (frame_t i = 0; i < frames; ++i)
      samples[static_cast<size_t>(i)] =
          static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * i / period + c));
    host.audio.push_back(samples);
  }
  host.loops = {{start, end - 1}};
  return host;
}

float LargestStep(const std::vector<float>& samples)
{
  float largest = 0.0f;
  for (size_t i = 1; i < samples.size(); ++i)
    largest = std::max(largest, std::fabs(samples[i] - samples[i - 1]));
  return largest;
}

double Energy(const std::vector<float>& samples, frame_t first, frame_t count)
{
  double sum = 0.0;
  for (frame_t i = first; i < first + count; ++i)
    sum += static_cast<double>(samples[static_cast<size_t>(i)]) * samples[static_cast<size_t>(i)];
  return sum;
}

} // namespace

TEST(LoopCrossfade, LeavesNoStepAtTheSeam)
{
  struct TCase
  {
    ELoopCrossfadeMode mode;
    int shape;
  };
  for (const TCase& c :
       {TCase{ELoopCrossfadeMode::kLoopEnd, 0}, TCase{ELoopCrossfadeMode::kLoopEnd, 100},
        TCase{ELoopCrossfadeMode::kBeforeLoop, 50}, TCase{ELoopCrossfadeMode::kAfterLoop, 50}}) {
    for (int channels : {1, 2, 6}) {
      SCOPED_TRACE(testing::Message()
                   << "mode " << int(c.mode) << " shape " << c.shape << ", " << channels << " channels");
      const frame_t start = 20000, end = 20000 + 5000;
      TMemoryLoopHost host = SineHost(channels, 40000, start, end);
      const float bound = LargestStep(host.audio[0]) * 1.5f;
      // Played as a loop, the frame after the loop's last is its first.
      auto seamStep = [&](int channel) {
        const auto& a = host.audio[static_cast<size_t>(channel)];
        return std::fabs(a[static_cast<size_t>(end - 1)] - a[static_cast<size_t>(start)]);
      };
      ASSERT_GT(seamStep(0), bound) << "the plain loop must jump";
      TLoopProcessContext context;
      context.Init(host);
      ASSERT_TRUE(context.Crossfade(c.mode, c.shape, 30.0));
      for (int channel = 0; channel < channels; ++channel) {
        const auto& a = host.audio[static_cast<size_t>(channel)];
        auto at = [&](frame_t i) { return a[static_cast<size_t>(i)]; };
        auto smooth = [&](frame_t from, frame_t to) {
          return LargestStep(std::vector<float>(a.begin() + from, a.begin() + to));
        };
        if (c.mode == ELoopCrossfadeMode::kLoopEnd) {
          // Leaving the loop's end for its start sounds like the audio
          // that really precedes the start, and the loop runs smoothly
          // into its crossfade.
          EXPECT_LE(seamStep(channel), bound);
          EXPECT_LE(smooth(0, end), bound);
        } else if (c.mode == ELoopCrossfadeMode::kBeforeLoop) {
          // Entering the loop sounds like wrapping around it.
          EXPECT_LE(std::fabs(at(start - 1) - at(end - 1)), bound);
          EXPECT_LE(smooth(0, start), bound);
        } else {
          // After the loop the audio starts like the loop's beginning and
          // runs smoothly into what follows.
          EXPECT_LE(std::fabs(at(end) - at(start)), bound);
          EXPECT_LE(smooth(end, static_cast<frame_t>(a.size())), bound);
        }
      }
    }
  }
}

TEST(LoopCrossfade, StreamsBlocksAndRespectsTheFileEdges)
{
  // 100 % of a 40000-frame loop at 100000: three blocks replace the 40000
  // frames before the loop.
  TMemoryLoopHost host = SineHost(1, 200000, 100000, 140000);
  TLoopProcessContext context;
  context.Init(host);
  ASSERT_TRUE(context.Crossfade(ELoopCrossfadeMode::kBeforeLoop, 50, 100.0));
  EXPECT_EQ(host.writtenBlocks, (std::vector<qint64>{16384, 16384, 7232}));

  // A loop at frame 0 has nothing before it: nothing written, no abort.
  TMemoryLoopHost atStart = SineHost(2, 10000, 0, 4000);
  const auto before = atStart.audio;
  TLoopProcessContext first;
  first.Init(atStart);
  EXPECT_TRUE(first.Crossfade(ELoopCrossfadeMode::kBeforeLoop, 50, 20.0));
  EXPECT_TRUE(first.Crossfade(ELoopCrossfadeMode::kLoopEnd, 50, 20.0));
  EXPECT_EQ(atStart.audio, before);
  EXPECT_FALSE(first.abort);

  // After the loop only what the file has is crossfaded.
  TMemoryLoopHost nearEnd = SineHost(1, 10000, 2000, 9900);
  TLoopProcessContext last;
  last.Init(nearEnd);
  EXPECT_TRUE(last.Crossfade(ELoopCrossfadeMode::kAfterLoop, 50, 50.0));
  EXPECT_EQ(nearEnd.writtenBlocks, (std::vector<qint64>{100}));

  // A cancel finishes without commit: the file is unchanged.
  TMemoryLoopHost cancelled = SineHost(1, 200000, 100000, 140000);
  cancelled.cancelAfterSteps = 1;
  const auto original = cancelled.audio;
  TLoopProcessContext stopped;
  stopped.Init(cancelled);
  EXPECT_FALSE(stopped.Crossfade(ELoopCrossfadeMode::kBeforeLoop, 50, 100.0));
  EXPECT_TRUE(stopped.abort);
  EXPECT_EQ(cancelled.audio, original);
  EXPECT_EQ(cancelled.commits, 0);
}

TEST(LoopUniformizer, SliceCountsFollowTheLoopLength)
{
  struct TCase
  {
    frame_t length;
    int requested;
    int expected;
  };
  const int w = 44100 / 50;
  const TCase cases[] = {
      {3 * w, 5, 3},
      {3 * w, 1, 2},
      {50 * w, 500, 50},
      {300 * w, 500, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " frames, " << c.requested << " asked");
    TMemoryLoopHost host = SineHost(2, c.length + 20000, 10000, 10000 + c.length);
    TLoopProcessContext context;
    context.Init(host);
    ASSERT_TRUE(context.LoadLoop());
    EXPECT_EQ(context.FindSliceSplits(c.requested), c.expected);
    EXPECT_EQ(context.FindSliceSplits(c.requested), 0) << "the search runs once";
    for (int i = 1; i < c.expected; ++i) {
      // Each split lies near its slice and where the audio resembles the
      // loop's beginning.
      EXPECT_NEAR(context.splits[i], i * context.sliceLength, w / 2 + 8);
    }
  }
  // A loop too short for a window of 4 frames aborts the mixing.
  TMemoryLoopHost tiny = SineHost(1, 1000, 100, 106);
  TLoopProcessContext context;
  context.Init(tiny);
  ASSERT_TRUE(context.LoadLoop());
  EXPECT_EQ(context.FindSliceSplits(5), 0);
  EXPECT_TRUE(context.abort);
}

TEST(LoopUniformizer, ResynthesisKeepsMagnitudesAtFullChorusing)
{
  const int size = 1024;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> value(-1.0f, 1.0f);
  std::vector<float> spectrum(size);
  for (auto& v : spectrum)
    v = value(random);
  const TChorusPhaseTables tables = MakeChorusPhaseTables(size / 2, false);
  const std::vector<uint8_t> none(size / 2, 0);

  struct TCase
  {
    const char* what;
    float gain;
    std::vector<uint8_t> mask;
  };
  std::vector<uint8_t> some(size / 2, 0);
  for (int k = 10; k < 20; ++k)
    some[k] = 1;
  const TCase cases[] = {
      {"chorusing 100", 1.0f, none}, {"chorusing 0", 0.0f, none}, {"chorusing 0 with a zone", 0.0f, some}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<float> processed = spectrum;
    ResynthesizeSpectrum(processed.data(), size, tables, c.mask, c.gain);
    EXPECT_EQ(processed[0], 0.0f);
    EXPECT_EQ(processed[size / 2], spectrum[size / 2]);
    for (int k = 1; k < size / 2; ++k) {
      const double before = std::hypot(spectrum[k], spectrum[size - k]);
      const double after = std::hypot(processed[k], processed[size - k]);
      const double expected = c.mask[k] ? before : before * c.gain;
      EXPECT_NEAR(after, expected, 1e-5) << "bin " << k;
    }
  }

  // Stereo expansion gives the second channel the reverse permutation; the
  // permutation is one (every bin once).
  const TChorusPhaseTables second = MakeChorusPhaseTables(size / 2, true);
  std::vector<int> sorted = tables.permutation;
  std::sort(sorted.begin(), sorted.end());
  for (int k = 0; k < size / 2; ++k) {
    EXPECT_EQ(sorted[k], k);
    EXPECT_EQ(second.permutation[k], tables.permutation[size / 2 - 1 - k]);
  }
}

TEST(LoopUniformizer, ChorusSmoothingKeepsMagnitudesAndEnergy)
{
  // A loop of a power of two frames, so that the cycle is not resampled:
  // at Chorusing 100 and Timbre 0 the processed loop has the magnitudes of
  // the windowed loop, and storing it gives back its energy.
  const frame_t length = 4096, start = 8192;
  for (int channels : {1, 2}) {
    SCOPED_TRACE(testing::Message() << channels << " channels");
    // Quiet enough that restoring the energy never meets full scale.
    TMemoryLoopHost host = SineHost(channels, 20000, start, start + length, 97.3, 0.1);
    TLoopProcessContext context;
    context.Init(host);
    ASSERT_TRUE(context.LoadLoop());
    std::vector<std::vector<float>> windowed;
    for (int c = 0; c < channels; ++c) {
      windowed.emplace_back(context.bufferA.Channel(c), context.bufferA.Channel(c) + length);
      VectorApplyBlackmanHarris(windowed.back().data(), static_cast<int>(length));
      fftr(windowed.back().data(), static_cast<int>(length));
    }
    ASSERT_TRUE(context.SmoothChorus(0, 100, false, true));
    for (int c = 0; c < channels; ++c) {
      std::vector<float> processed(context.bufferA.Channel(c), context.bufferA.Channel(c) + length);
      fftr(processed.data(), static_cast<int>(length));
      for (int k = 1; k < length / 2; ++k) {
        const double before = std::hypot(windowed[c][k], windowed[c][length - k]);
        const double after = std::hypot(processed[k], processed[length - k]);
        ASSERT_NEAR(after, before, 1e-3 * (1.0 + before)) << "bin " << k;
      }
    }
    ASSERT_TRUE(context.StoreLoop());
    for (int c = 0; c < channels; ++c) {
      const double before = context.energyBefore[c];
      const double after = Energy(host.audio[c], start, length);
      EXPECT_NEAR(10.0 * std::log10(after / before), 0.0, 0.1);
    }
  }
}

TEST(LoopUniformizer, SliceMixingKeepsEnergyAndCancelLeavesTheLoop)
{
  const frame_t start = 10000, length = 30000;
  TMemoryLoopHost host = SineHost(2, 60000, start, start + length, 123.7, 0.1);
  TLoopProcessContext context;
  context.Init(host);
  ASSERT_TRUE(context.LoadLoop());
  const int n = context.FindSliceSplits(5);
  ASSERT_EQ(n, 5);
  ASSERT_TRUE(context.MixSlices(n));
  ASSERT_TRUE(context.StoreLoop());
  for (int c = 0; c < 2; ++c)
    EXPECT_NEAR(10.0 * std::log10(Energy(host.audio[c], start, length) / context.energyBefore[c]), 0.0, 0.1);

  TMemoryLoopHost cancelled = SineHost(1, 60000, start, start + length);
  const auto original = cancelled.audio;
  cancelled.cancelAfterSteps = 2;
  TLoopProcessContext stopped;
  stopped.Init(cancelled);
  ASSERT_TRUE(stopped.LoadLoop());
  EXPECT_EQ(stopped.FindSliceSplits(5), 0);
  EXPECT_FALSE(stopped.MixSlices(5));
  EXPECT_FALSE(stopped.StoreLoop());
  EXPECT_EQ(cancelled.audio, original);
}
