// The silence detector on tone bursts with known gaps: each burst is one
// region whose start and end lie within one block of the truth; short gaps,
// short bursts, quiet passages, silence and stereo streams.
#include "engine/analysis/SilenceDetector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kBlock = 2048;

struct TRegion
{
  qint64 start, length;
};

// A stream of tone bursts [start, end) in frames at the amplitude, silence between.
struct TBursts
{
  std::vector<std::pair<qint64, qint64>> bursts;
  double amplitude = 0.5;
  qint64 frames = 0;

  float At(qint64 i) const
  {
    for (const auto& [start, end] : bursts)
      if (i >= start && i < end)
        return float(amplitude * std::sin(2 * M_PI * 440.0 * double(i - start) / kRate));
    return 0.0f;
  }
};

// The regions the detector reports for the stream, fed in blocks.
std::vector<TRegion> Detect(const TBursts& stream, int channels = 1, double minRegionMs = 100,
                            double minSilenceMs = 200, float threshold = 0.01f)
{
  TSilenceDetectorOps ops;
  GetSilenceDetectorOps(ops);
  std::vector<TRegion> regions;
  TSilenceDetectorState* state = ops.Create(
      [](void* context, qint64 start, qint64 length, qint32 a, qint32 b) {
        EXPECT_EQ(a, 7);
        EXPECT_EQ(b, -3);
        static_cast<std::vector<TRegion>*>(context)->push_back({start, length});
      },
      &regions, channels, kRate);
  EXPECT_TRUE(state);
  ops.Init(state, minRegionMs, minSilenceMs, 7, -3, threshold);
  std::vector<std::vector<float>> buffers(static_cast<size_t>(channels), std::vector<float>(kBlock));
  std::vector<const float*> pointers;
  for (auto& buffer : buffers)
    pointers.push_back(buffer.data());
  for (qint64 at = 0; at < stream.frames; at += kBlock) {
    const int n = int(std::min<qint64>(kBlock, stream.frames - at));
    for (int c = 0; c < channels; ++c)
      for (int i = 0; i < n; ++i)
        buffers[size_t(c)][size_t(i)] = stream.At(at + i);
    ops.Process(state, pointers.data(), n);
  }
  ops.Process(state, pointers.data(), 0);
  ops.Free(state);
  return regions;
}

// A region ends once the slow (20 ms) envelope has fallen to the threshold:
// after a sine of the amplitude, whose rectified mean is 2/pi of it, that
// takes 20 ms x ln(mean / threshold).
qint64 DecayToThreshold(double amplitude, double threshold)
{
  const double mean = 2.0 / M_PI * amplitude;
  return mean > threshold ? qint64(0.02 * kRate * std::log(mean / threshold)) : 0;
}

void ExpectRegions(const std::vector<TRegion>& got, const std::vector<std::pair<qint64, qint64>>& truth,
                   qint64 endDelay = 0)
{
  ASSERT_EQ(got.size(), truth.size());
  for (size_t i = 0; i < truth.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(double(got[i].start), double(truth[i].first), kBlock);
    EXPECT_NEAR(double(got[i].start + got[i].length), double(truth[i].second + endDelay), kBlock);
  }
}

TEST(SilenceDetector, EachToneBurstIsOneRegionWithinOneBlockOfTheTruth)
{
  TBursts stream;
  stream.bursts = {{22050, 44100}, {66150, 110250}, {132300, 145000}};
  stream.frames = 180000;
  for (double amplitude : {0.5, 0.05})
    for (int channels : {1, 2, 6}) {
      SCOPED_TRACE(std::to_string(channels) + " channels at " + std::to_string(amplitude));
      stream.amplitude = amplitude;
      // Two channels are measured as |left| + |right|; more than two by the first alone.
      const double level = channels == 2 ? 2 * amplitude : amplitude;
      ExpectRegions(Detect(stream, channels), stream.bursts, DecayToThreshold(level, 0.01));
    }
}

TEST(SilenceDetector, EdgeCases)
{
  struct TCase
  {
    const char* name;
    TBursts stream;
    std::vector<std::pair<qint64, qint64>> expected;
    double minRegionMs = 100;
    bool exactEnd = false; // the expected end is not followed by the decay
  } cases[] = {
      {"digital silence", {{}, 0.5, 100000}, {}},
      {"a gap shorter than the minimum silence",
       {{{10000, 30000}, {34000, 60000}}, 0.5, 90000},
       {{10000, 60000}}},
      // 45 ms of tone and the slow envelope's 130 ms decay are held to 300 ms...
      {"a burst shorter than the minimum region lasts it",
       {{{10000, 12000}}, 0.5, 60000},
       {{10000, 23230}},
       300,
       true},
      // ... and not reported when the stream ends before.
      {"a short burst at the end of the stream", {{{50000, 52000}}, 0.5, 56000}, {}, 300},
      {"a burst that starts at the first frame", {{{0, 20000}}, 0.5, 60000}, {{0, 20000}}},
      {"a burst open at the end of the stream", {{{30000, 60000}}, 0.5, 60000}, {{30000, 60000}}, 100, true},
      {"a passage between the threshold and -60 dB", {{{10000, 50000}}, 0.0008, 80000}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRegions(Detect(c.stream, 1, c.minRegionMs, 200, 0.0005f), c.expected,
                  c.exactEnd ? 0 : DecayToThreshold(c.stream.amplitude, 0.0005));
  }
}

TEST(SilenceDetector, AStereoStreamReadsBothChannelsAgainstTheThreshold)
{
  // One channel alone stays below the threshold and below -60 dB, so what
  // its rise opens is never reported; the two together pass both.
  TBursts stream{{{20000, 60000}}, 0.0013, 100000};
  EXPECT_TRUE(Detect(stream, 1, 100, 200, 0.0012f).empty());
  ExpectRegions(Detect(stream, 2, 100, 200, 0.0012f), {{20000, 60000}}, DecayToThreshold(0.0026, 0.0012));
}

} // namespace
