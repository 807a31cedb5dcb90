#include "foundation/dsp/ComplexFft.h"
#include "foundation/dsp/VectorUnits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The order of the bins is the transform's own, so it is checked through
// what it serves: a bin-by-bin product is a circular convolution.
void CheckConvolution(int n)
{
  std::vector<double> xr(static_cast<size_t>(n)), xi(static_cast<size_t>(n)), hr(static_cast<size_t>(n), 0.0),
      hi(static_cast<size_t>(n), 0.0);
  for (int k = 0; k < n; ++k) {
    xr[size_t(k)] = std::sin(k * 1.3) + k % 3;
    xi[size_t(k)] = std::cos(k * 0.7);
  }
  // A short complex filter, so that the wrap-around shows.
  for (int k = 0; k < std::min(n, 5); ++k) {
    hr[size_t(k)] = 1.0 / (k + 1);
    hi[size_t(k)] = k == 1 ? 0.5 : 0.0;
  }
  std::vector<double> yr(static_cast<size_t>(n)), yi(static_cast<size_t>(n));
  for (int t = 0; t < n; ++t)
    for (int j = 0; j < n; ++j) {
      const size_t u = size_t((t - j + n) % n);
      yr[size_t(t)] += hr[size_t(j)] * xr[u] - hi[size_t(j)] * xi[u];
      yi[size_t(t)] += hr[size_t(j)] * xi[u] + hi[size_t(j)] * xr[u];
    }
  const TComplexFft fft(n);
  fft.Forward(xr.data(), xi.data());
  fft.Forward(hr.data(), hi.data());
  for (size_t k = 0; k < size_t(n); ++k) {
    const double r = xr[k] * hr[k] - xi[k] * hi[k];
    xi[k] = xr[k] * hi[k] + xi[k] * hr[k];
    xr[k] = r;
  }
  fft.Inverse(xr.data(), xi.data());
  for (size_t t = 0; t < size_t(n); ++t) {
    ASSERT_NEAR(xr[t] / n, yr[t], 1e-12) << "n " << n << ", frame " << t;
    ASSERT_NEAR(xi[t] / n, yi[t], 1e-12) << "n " << n << ", frame " << t;
  }
}

TEST(ComplexFft, BinProductsAreCircularConvolutionsWithAndWithoutAvx2)
{
  for (const bool avx : {true, false}) {
    SCOPED_TRACE(avx ? "AVX2 where there is" : "portable loops");
    AllowAvx2(avx);
    // Even and odd powers of two (an odd one has a radix-2 pass).
    for (int n : {2, 4, 8, 16, 32, 64, 128, 1024, 2048})
      CheckConvolution(n);
  }
  AllowAvx2(true);
}

TEST(ComplexFft, ForwardThenInverseGivesTheSignalTimesTheLength)
{
  const int n = 512;
  std::vector<double> re(static_cast<size_t>(n)), im(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    re[size_t(k)] = std::sin(k * 0.05);
    im[size_t(k)] = k % 7 - 3;
  }
  const std::vector<double> r0 = re, i0 = im;
  const TComplexFft fft(n);
  fft.Forward(re.data(), im.data());
  // A sine is not left in the first bins: the transform did something.
  EXPECT_GT(std::abs(re[1] - r0[1]) + std::abs(im[1] - i0[1]), 1.0);
  fft.Inverse(re.data(), im.data());
  for (size_t k = 0; k < size_t(n); ++k) {
    ASSERT_NEAR(re[k], n * r0[k], 1e-9) << k;
    ASSERT_NEAR(im[k], n * i0[k], 1e-9) << k;
  }
}

} // namespace
