/*
 * Compares the transform's packed in-place output, and the power spectrum taken from it, with a
 * DFT summed directly in double precision, then checks two windows by their means.
 */
#include "foundation/dsp/TFftUnit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// The transform against the sum that defines it, on random data, for small
// and real-time sizes.
TEST(FftUnitTest, MatchesADirectDft)
{
  std::mt19937 random(3);
  std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
  for (int order : {1, 3, 8, 11}) {
    SCOPED_TRACE(order);
    const int n = 1 << order;
    std::vector<float> x(static_cast<size_t>(n));
    for (float& s : x)
      s = uniform(random);
    std::vector<float> packed = x;
    TFftUnit fft;
    ASSERT_TRUE(fft.Init(order));
    fft.Execute(packed.data());
    std::vector<float> power(size_t(n / 2));
    VectorPowerSpectrum(packed.data(), power.data(), n, n / 2);
    for (int k = 0; k <= n / 2; ++k) {
      double re = 0.0, im = 0.0;
      for (int j = 0; j < n; ++j) {
        re += x[size_t(j)] * std::cos(2 * M_PI * double(j) * k / n);
        im -= x[size_t(j)] * std::sin(2 * M_PI * double(j) * k / n);
      }
      const double tolerance = 1e-4 * n;
      // Bin k's real part sits at index k and its imaginary part at n - k: for n = 8, bin 3 uses 3
      // and 5. Bins 0 and n / 2 have no imaginary part, so index n is never read.
      EXPECT_NEAR(packed[size_t(k)], re, tolerance);
      if (k > 0 && k < n / 2) {
        EXPECT_NEAR(packed[size_t(n - k)], im, tolerance);
        // An error e in a bin of magnitude m shifts its power by about 2 * m * e, hence the
        // scaling; 1e-3 covers bins near zero.
        EXPECT_NEAR(power[size_t(k)], re * re + im * im, tolerance * std::sqrt(re * re + im * im) * 2 + 1e-3);
      }
    }
  }
  TFftUnit unplanned;
  EXPECT_FALSE(unplanned.Init(0));
  EXPECT_FALSE(unplanned.Init(21));
}

TEST(FftUnitTest, WindowsHaveTheirMeans)
{
  std::vector<float> w(4096);
  GenerateWindowCoefficients(EFftWindow::kHamming, w.data(), 4096, 0.46);
  double sum = 0;
  for (float v : w)
    sum += v;
  // The cosine averages out over a whole period, leaving 1 - 0.46. A window repeating its first
  // point at the end would miss by 0.46 / 4096, about 1.1e-4, and fail.
  EXPECT_NEAR(sum / 4096, 0.54, 1e-4);
  GenerateWindowCoefficients(EFftWindow::kHann, w.data(), 4096, 0.0);
  sum = 0;
  for (float v : w)
    sum += v;
  EXPECT_NEAR(sum / 4096, 0.5, 1e-4);
}

} // namespace
