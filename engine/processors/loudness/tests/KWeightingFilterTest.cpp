#include "TestSignals.h"

#include "engine/processors/loudness/KWeighting.h"
#include "engine/processors/loudness/TKWeightingFilter.h"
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
