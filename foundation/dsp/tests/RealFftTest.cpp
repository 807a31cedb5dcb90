/*
 * Checks the in-place real transform and its inverse against a direct DFT and a round trip, and
 * through them the packed layout, the scaling and the lengths left untouched. Seeded noise keeps
 * each run repeatable. The last tests cover the power spectrum's scaling and the shape of the
 * Blackman-Harris window.
 */
#include "foundation/dsp/RealFft.h"
#include "foundation/dsp/VectorOps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

namespace {

std::vector<float> Noise(int n, unsigned seed)
{
  std::mt19937 gen(seed);
  std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
  std::vector<float> v(n);
  for (auto& s : v)
    s = dist(gen);
  return v;
}

std::complex<double> NaiveBin(const std::vector<float>& x, int k)
{
  const int n = static_cast<int>(x.size());
  std::complex<double> sum;
  for (int j = 0; j < n; ++j)
    sum += static_cast<double>(x[j]) * std::polar(1.0, -2.0 * std::numbers::pi * j * k / n);
  return sum;
}

// Every bin for the small sizes, a spread of bins for the large one.
void ExpectMatchesNaiveDft(int n)
{
  const std::vector<float> x = Noise(n, 7 + n);
  std::vector<float> packed = x;
  fftr(packed.data(), n);
  const double tolerance = 1e-4 * std::sqrt(static_cast<double>(n)) * std::log2(n);
  // Each direct bin costs n steps, so checking all 8193 bins of length 16384 would be slow. The
  // loop then visits 0, 1, 98, 195 and so on, which misses n / 2; hence the separate check after
  // it.
  const int step = n <= 2048 ? 1 : 97;
  for (int k = 0; k <= n / 2; k += (k == 0 ? 1 : step)) {
    const std::complex<double> want = NaiveBin(x, k);
    const double re = packed[k];
    // Bins 0 and n / 2 are purely real. For k = 0 the index n - k would be past the end, and for n
    // / 2 it would read that bin's real part again.
    const double im = (k == 0 || k == n / 2) ? 0.0 : packed[n - k];
    EXPECT_NEAR(re, want.real(), tolerance) << "n " << n << " bin " << k;
    EXPECT_NEAR(im, want.imag(), tolerance) << "n " << n << " bin " << k;
  }
  // Nyquist bin always checked.
  EXPECT_NEAR(packed[n / 2], NaiveBin(x, n / 2).real(), tolerance);
}

} // namespace

TEST(RealFft, PackingAndValuesMatchNaiveDft)
{
  for (int n : {2, 8, 2048, 16384})
    ExpectMatchesNaiveDft(n);
}

TEST(RealFft, InverseRestoresInput)
{
  for (int n : {2, 8, 2048, 16384}) {
    const std::vector<float> x = Noise(n, 3);
    std::vector<float> y = x;
    fftr(y.data(), n);
    // The inverse has to divide by n itself, as the result is compared with the input unscaled.
    ifftr(y.data(), n);
    for (int i = 0; i < n; ++i)
      ASSERT_NEAR(y[i], x[i], 1e-5f) << "n " << n << " at " << i;
  }
}

TEST(RealFft, LengthsThatAreNotPowersOfTwoAreLeftAlone)
{
  for (int n : {0, 1, 6, 12}) {
    // Length 0 still gets one element, so that there is a value to find unchanged.
    std::vector<float> x(std::max(n, 1), 0.25f);
    fftr(x.data(), n);
    ifftr(x.data(), n);
    for (float s : x)
      EXPECT_EQ(s, 0.25f);
  }
}

TEST(RealFft, PowerSpectrumOfSineGivesAmplitudeSquaredAfterScaling)
{
  const int n = 1024, bin = 37;
  const float amplitude = 0.5f;
  std::vector<float> x(n);
  for (int i = 0; i < n; ++i)
    x[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * bin * i / n));
  fftr(x.data(), n);
  std::vector<float> power(n / 2);
  VectorPowerSpectrum(x.data(), power.data(), n / 2);
  // A sine with a whole number of cycles puts amplitude * n / 2 in its bin: 0.5 * 512 = 256, a
  // power of 65536. Times 4 / 1024² that is 0.25, the amplitude squared, with nothing leaking into
  // bin 38.
  VectorMul(4.0f / (float(n) * float(n)), power.data(), n / 2);
  EXPECT_NEAR(power[bin], amplitude * amplitude, 1e-5);
  EXPECT_NEAR(power[bin + 1], 0.0, 1e-6);
  EXPECT_NEAR(power[0], 0.0, 1e-6);
}

TEST(BlackmanHarris, SymmetricWithUnitPeakAndTinyEdges)
{
  for (int n : {9, 2048}) {
    std::vector<float> w(n, 1.0f);
    VectorApplyBlackmanHarris(w.data(), n);
    EXPECT_NEAR(w.front(), 6e-5, 1e-6);
    for (int i = 0; i < n; ++i)
      ASSERT_NEAR(w[i], w[n - 1 - i], 1e-6);
    // Only an odd length has a sample exactly at the centre, such as index 4 of 9.
    if (n % 2 == 1) {
      EXPECT_NEAR(w[n / 2], 1.0, 1e-6);
    }
    double mean = 0;
    for (float s : w)
      mean += s;
    // With both edges included the cosines span n - 1 steps, so the mean falls short of 0.35875 by
    // about 0.35875 / n; the tolerance allows twice that.
    EXPECT_NEAR(mean / n, 0.35875, 0.35875 / n * 2 + 1e-4);
  }
}
