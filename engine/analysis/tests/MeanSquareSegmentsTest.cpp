// A chunk's running mean square summed up stretch by stretch in segments
// holds, for every stretch, what the same segment recursion run frame by
// frame holds: the loudest and quietest values on their first frames, the
// count above the threshold and the value at the stretch's end exactly, the
// sum up to its order; however the stretches fall on the segments, in the
// 512-bit registers and in two 256-bit halves alike.
#include "engine/analysis/TMeanSquareSegments.h"
#include "foundation/dsp/VectorUnits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kLength = 512; // of a segment
constexpr int kFrames = TMeanSquareSegments::kSegments * kLength;
constexpr double kSmoothing = 0.995;
constexpr double kThreshold = 0.01;

// The running values of the chunk, segment after segment from the starts
// the segments' ends from rest give, with the vector loop's fused steps.
std::vector<double> RunningValues(const std::vector<float>& x, double before)
{
  const double rest = 1.0 - kSmoothing;
  const auto step = [&](double m, float sample) {
    return std::fma(kSmoothing, m, rest * double(sample * sample));
  };
  std::vector<double> values(x.size());
  double start = before;
  std::vector<double> starts;
  for (int segment = 0; segment < TMeanSquareSegments::kSegments; ++segment) {
    double fromRest = 0.0;
    for (int i = 0; i < kLength; ++i)
      fromRest = step(fromRest, x[size_t(segment * kLength + i)]);
    starts.push_back(start);
    start = fromRest + std::pow(kSmoothing, double(kLength)) * start;
  }
  for (int segment = 0; segment < TMeanSquareSegments::kSegments; ++segment) {
    double m = starts[size_t(segment)];
    for (int i = 0; i < kLength; ++i) {
      const size_t at = size_t(segment * kLength + i);
      m = step(m, x[at]);
      values[at] = m;
    }
  }
  return values;
}

TEST(MeanSquareSegments, EachStretchHoldsWhatItsFramesHold)
{
  if (!UseAvx2())
    GTEST_SKIP() << "the processor lacks AVX2";
  std::mt19937 random(5);
  std::vector<float> x(kFrames);
  for (size_t i = 0; i < x.size(); ++i) {
    // Loud and quiet stretches, and a few repeated frames for equal values.
    const float level = (i / 700) % 2 ? 0.8f : 0.05f;
    x[i] = i % 997 < 3 ? 0.0f : level * std::uniform_real_distribution<float>(-1.0f, 1.0f)(random);
  }
  const std::vector<std::pair<std::string, std::vector<int>>> cases = {
      {"one stretch", {kFrames}},
      {"ends on the segments' edges", {kLength, 3 * kLength, kFrames}},
      {"single frames and an end one past an edge", {1, 2, kLength - 1, kLength + 1, kFrames - 1, kFrames}},
      {"several ends in one segment",
       {100, 101, 300, 2 * kLength + 5, 2 * kLength + 6, 2 * kLength + 400, kFrames}},
      {"one per segment and a half", {700, 1400, 2100, 2800, 3500, kFrames}}};
  const TMeanSquareSegments segments(kSmoothing, kLength);
  ASSERT_EQ(segments.GetChunkFrames(), kFrames);
  const bool hasWide = UseAvx512();
  for (const bool wide : {true, false}) {
    if (wide && !hasWide)
      continue;
    AllowAvx512(wide);
    SCOPED_TRACE(wide ? "512-bit registers" : "256-bit halves");
    for (const auto& [name, ends] : cases) {
      SCOPED_TRACE(name);
      const double before = 0.02;
      const std::vector<double> values = RunningValues(x, before);
      std::vector<TMeanSquareStretch> stretches(ends.size());
      double meanSquare = before;
      segments.Summarize(meanSquare, x.data(), ends.data(), int(ends.size()), kThreshold, stretches.data());
      EXPECT_EQ(meanSquare, values.back());
      for (size_t s = 0, from = 0; s < ends.size(); from = size_t(ends[s]), ++s) {
        SCOPED_TRACE(s);
        TMeanSquareStretch expected{-1.0, -1, 1e9, -1, 0.0, 0, values[size_t(ends[s]) - 1]};
        for (size_t i = from; i < size_t(ends[s]); ++i) {
          if (values[i] > expected.largest)
            expected.largest = values[i], expected.largestAt = int(i);
          if (values[i] < expected.smallest)
            expected.smallest = values[i], expected.smallestAt = int(i);
          if (values[i] >= kThreshold) {
            expected.sumAboveThreshold += double(x[i] * x[i]);
            ++expected.countAboveThreshold;
          }
        }
        const TMeanSquareStretch& got = stretches[s];
        EXPECT_EQ(got.largest, expected.largest);
        EXPECT_EQ(got.largestAt, expected.largestAt);
        EXPECT_EQ(got.smallest, expected.smallest);
        EXPECT_EQ(got.smallestAt, expected.smallestAt);
        EXPECT_EQ(got.countAboveThreshold, expected.countAboveThreshold);
        EXPECT_NEAR(got.sumAboveThreshold, expected.sumAboveThreshold, 1e-12 * expected.sumAboveThreshold);
        EXPECT_EQ(got.last, expected.last);
      }
    }
  }
  AllowAvx512(true);
}

} // namespace
