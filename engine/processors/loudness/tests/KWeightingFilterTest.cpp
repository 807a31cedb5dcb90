#include "TestSignals.h"

#include "engine/processors/loudness/KWeighting.h"
#include "engine/processors/loudness/TKWeightingFilter.h"
#include "engine/processors/loudness/TKWeightingSegments.h"
#include "foundation/dsp/Biquad.h"
#include "foundation/dsp/VectorUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The two sections in the transposed form, one after the other, squared.
std::vector<float> TransposedSquares(const TKWeighting& k, const std::vector<float>& x)
{
  TBiquadState shelf, highPass;
  std::vector<float> y(x.size());
  shelf.ProcessThen(k.shelf, highPass, k.highPass, x.data(), y.data(), int(x.size()));
  for (float& v : y)
    v *= v;
  return y;
}

// The largest distance of the squares to the reference's, and the largest
// of the reference's squares.
struct TDistance
{
  double worst = 0, largest = 0;
};
TDistance DistanceTo(const std::vector<float>& got, const std::vector<float>& reference)
{
  TDistance d;
  for (size_t i = 0; i < reference.size(); ++i) {
    d.worst = std::max(d.worst, std::fabs(double(got[i]) - double(reference[i])));
    d.largest = std::max(d.largest, double(reference[i]));
  }
  return d;
}

struct TAvxScope
{
  explicit TAvxScope(bool allowed) { AllowAvx2(allowed); }
  ~TAvxScope() { AllowAvx2(true); }
};

} // namespace

// Fused or not, the weighed squares are those of the transposed form within
// float rounding, at every rate the meters take, and do not depend on where
// the runs are cut.
TEST(KWeightingFilter, WeighsAsTheTransposedSectionsAndIndependentlyOfTheCuts)
{
  for (const bool fused : {true, false}) {
    const TAvxScope avx(fused);
    for (const double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
      SCOPED_TRACE(testing::Message() << rate << (fused ? " fused" : " plain"));
      const TKWeighting k = KWeightingForRate(rate);
      const std::vector<float> x = EnvelopedPinkNoise(rate, 1, 0.5, 3)[0];
      const std::vector<float> reference = TransposedSquares(k, x);
      TKWeightingFilter whole;
      std::vector<float> once(x.size());
      whole.WeighSquared(k, x.data(), once.data(), int(x.size()));
      double worst = 0, largest = 0;
      for (size_t i = 0; i < x.size(); ++i) {
        worst = std::max(worst, std::fabs(double(once[i]) - double(reference[i])));
        largest = std::max(largest, double(reference[i]));
      }
      EXPECT_LT(worst, 1e-5 * largest);
      // In place and in uneven pieces: the same bits.
      TKWeightingFilter pieces;
      std::vector<float> cut = x;
      for (size_t at = 0, n = 1; at < cut.size(); at += n, n = n * 3 + 1) {
        const int count = int(std::min(n, cut.size() - at));
        pieces.WeighSquared(k, cut.data() + at, cut.data() + at, count);
      }
      EXPECT_EQ(cut, once);
      // Cleared, it starts again from silence.
      pieces.Clear();
      std::vector<float> again(x.size());
      pieces.WeighSquared(k, x.data(), again.data(), int(x.size()));
      EXPECT_EQ(again, once);
      // A pair weighed in one pass gives each channel's own weighing.
      const std::vector<float> other = EnvelopedPinkNoise(rate, 1, 0.5, 4)[0];
      TKWeightingFilter single, first, second;
      std::vector<float> alone(x.size()), pairA(x.size()), pairB(x.size());
      single.WeighSquared(k, other.data(), alone.data(), int(x.size()));
      for (size_t at = 0, n = 5; at < x.size(); at += n, n *= 2) {
        const int count = int(std::min(n, x.size() - at));
        TKWeightingFilter::WeighSquaredPair(k, first, second, x.data() + at, other.data() + at,
                                            pairA.data() + at, pairB.data() + at, count);
      }
      EXPECT_EQ(pairA, once);
      EXPECT_EQ(pairB, alone);
    }
  }
}

// Weighed in eight segments side by side, runs after runs and then a shorter
// one, the squares are the one-channel loop's within float rounding (a
// segment that did not start from the state the one before leaves would be
// far off), and the filter goes on from the right state. The 512-bit
// registers and two 256-bit halves give the same bits; without AVX2 the
// loop itself weighs them.
TEST(KWeightingSegments, WeighAsTheOneChannelLoopRunAfterRun)
{
  constexpr int kSegmentLength = 1024;
  constexpr int kRun = TKWeightingSegments::kSegments * kSegmentLength;
  enum class EUnits
  {
    kWidest,
    kHalves,
    kLoop
  };
  const bool hasWide = UseAvx512();
  for (const double rate : {44100.0, 96000.0}) {
    std::vector<float> widest;
    for (const EUnits units : {EUnits::kWidest, EUnits::kHalves, EUnits::kLoop}) {
      AllowAvx2(units != EUnits::kLoop);
      AllowAvx512(units == EUnits::kWidest);
      SCOPED_TRACE(testing::Message() << rate << " units " << int(units));
      const TKWeighting k = KWeightingForRate(rate);
      std::vector<float> x = EnvelopedPinkNoise(rate, 1, 1.0, 5)[0];
      x.resize(3 * kRun + 100);
      // A loud step just before the boundary of two segments.
      x[kRun + kSegmentLength - 2] = 0.99f;
      x[kRun + kSegmentLength - 1] = -0.99f;
      TKWeightingFilter loop;
      std::vector<float> expected(x.size());
      loop.WeighSquared(k, x.data(), expected.data(), int(x.size()));
      const TKWeightingSegments segments(k, kSegmentLength);
      ASSERT_EQ(segments.GetRunLength(), kRun);
      TKWeightingFilter filter;
      std::vector<float> got(x.size());
      for (int at = 0; at < int(x.size()); at += kRun) {
        const int n = std::min(kRun, int(x.size()) - at);
        segments.WeighSquared(filter, x.data() + at, got.data() + at, n);
      }
      if (units == EUnits::kLoop) {
        EXPECT_EQ(got, expected);
        continue;
      }
      if (units == EUnits::kWidest)
        widest = got;
      else if (hasWide)
        EXPECT_EQ(got, widest) << "the halves differ from the wide registers";
      const TDistance d = DistanceTo(got, expected);
      // The rounding of the squares themselves; a state carried a thousandth
      // off shows at 96 kHz.
      EXPECT_LT(d.worst, 1e-6 * d.largest);
      EXPECT_GT(d.largest, 0.1);
    }
  }
  AllowAvx2(true);
  AllowAvx512(true);
}

// The weighing's steps taken as a pass on several threads takes them: every
// run's first pass before any carry and the last passes backwards, so that
// a step that leaned on another run's (or on the filter's) state would show.
// The squares are those of the runs weighed one after the other, bit for
// bit, and the one-channel loop's within float rounding at every rate the
// meters take: from the file's start, across each run's start (a loud step
// just before one), and through a shorter last run.
TEST(KWeightingSegments, StepsTakenInAnyOrderButTheCarryGiveTheRunsWeighedInTurn)
{
  if (!UseAvx2())
    GTEST_SKIP() << "the segments need AVX2";
  constexpr int kSegmentLength = 2048;
  constexpr int kRun = TKWeightingSegments::kSegments * kSegmentLength;
  for (const double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
    SCOPED_TRACE(rate);
    const TKWeighting k = KWeightingForRate(rate);
    std::vector<float> x = EnvelopedPinkNoise(rate, 1, 1.0, 7)[0];
    x.resize(5 * kRun + 777);
    x[0] = 0.98f;
    for (const int boundary : {kRun, 3 * kRun})
      std::fill(x.begin() + boundary - 40, x.begin() + boundary, boundary == kRun ? 0.95f : -0.95f);
    x[x.size() - 1] = 0.9f;
    TKWeightingFilter loop;
    std::vector<float> serial(x.size());
    loop.WeighSquared(k, x.data(), serial.data(), int(x.size()));
    const TKWeightingSegments segments(k, kSegmentLength);
    TKWeightingFilter inTurn;
    std::vector<float> expected(x.size());
    std::vector<int> starts;
    for (int at = 0; at < int(x.size()); at += kRun) {
      starts.push_back(at);
      segments.WeighSquared(inTurn, x.data() + at, expected.data() + at, std::min(kRun, int(x.size()) - at));
    }
    const auto length = [&](int at) { return std::min(kRun, int(x.size()) - at); };
    std::vector<TKWeightingSegments::TRunSteps> steps(starts.size());
    for (size_t r = starts.size(); r-- > 0;)
      segments.WeighFromRest(x.data() + starts[r], length(starts[r]), steps[r]);
    EXPECT_FALSE(steps.back().inSegments) << "the shorter run is the carry's own";
    TKWeightingFilter filter;
    std::vector<float> got(x.size(), -1.0f);
    for (size_t r = 0; r < starts.size(); ++r)
      segments.Carry(filter, x.data() + starts[r], got.data() + starts[r], length(starts[r]), steps[r]);
    for (size_t r = starts.size(); r-- > 0;)
      segments.WeighFromStart(x.data() + starts[r], got.data() + starts[r], steps[r]);
    EXPECT_EQ(got, expected);
    const TDistance d = DistanceTo(got, serial);
    // What the segments' states leave unfollowed, the shelf's outputs
    // rounded to float, shows a few hundred frames after a loud step, most
    // at the highest rate (about 1.3e-6 of the largest square at 192 kHz);
    // a state carried a thousandth off is far beyond.
    EXPECT_LT(d.worst, 5e-6 * d.largest);
    EXPECT_GT(d.largest, 0.1);
  }
}
