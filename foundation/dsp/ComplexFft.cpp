#include "foundation/dsp/ComplexFft.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace {

// One radix-2 pass: from x (spans of n, s interleaved sequences) to y.
// For p < n / 2 and q < s:
//   y[q + s·2p]     = a + b
//   y[q + s·(2p+1)] = (a − b) · w^p,  a = x[q + s·p], b = x[q + s·(p + n/2)]
__attribute__((target_clones("avx2", "default"))) void
Pass(const double* __restrict xr, const double* __restrict xi, double* __restrict yr, double* __restrict yi,
     const double* __restrict wr, const double* __restrict wi, int n, int s, double sign)
{
  const int m = n / 2;
  if (s >= 8) {
    for (int p = 0; p < m; ++p) {
      const double cr = wr[p], ci = sign * wi[p];
      const double* ar = xr + s * p;
      const double* ai = xi + s * p;
      const double* br = xr + s * (p + m);
      const double* bi = xi + s * (p + m);
      double* er = yr + s * 2 * p;
      double* ei = yi + s * 2 * p;
      double* orr = er + s;
      double* oi = ei + s;
      for (int q = 0; q < s; ++q) {
        const double dr = ar[q] - br[q], di = ai[q] - bi[q];
        er[q] = ar[q] + br[q];
        ei[q] = ai[q] + bi[q];
        orr[q] = dr * cr - di * ci;
        oi[q] = dr * ci + di * cr;
      }
    }
    return;
  }
  for (int q = 0; q < s; ++q)
    for (int p = 0; p < m; ++p) {
      const double cr = wr[p], ci = sign * wi[p];
      const double ar = xr[q + s * p], ai = xi[q + s * p];
      const double br = xr[q + s * (p + m)], bi = xi[q + s * (p + m)];
      const double dr = ar - br, di = ai - bi;
      yr[q + s * 2 * p] = ar + br;
      yi[q + s * 2 * p] = ai + bi;
      yr[q + s * (2 * p + 1)] = dr * cr - di * ci;
      yi[q + s * (2 * p + 1)] = dr * ci + di * cr;
    }
}

} // namespace

TComplexFft::TComplexFft(int n) : m_n(n), m_re(size_t(n)), m_im(size_t(n))
{
  for (int span = n; span >= 2; span /= 2)
    for (int p = 0; p < span / 2; ++p) {
      const double angle = -2.0 * std::numbers::pi * p / span;
      m_cos.push_back(std::cos(angle));
      m_sin.push_back(std::sin(angle));
    }
}

void TComplexFft::Forward(double* re, double* im)
{
  Run(re, im, false);
}

void TComplexFft::Inverse(double* re, double* im)
{
  Run(re, im, true);
}

void TComplexFft::Run(double* re, double* im, bool inverse)
{
  double* xr = re;
  double* xi = im;
  double* yr = m_re.data();
  double* yi = m_im.data();
  size_t twiddle = 0;
  for (int span = m_n, s = 1; span >= 2; span /= 2, s *= 2) {
    Pass(xr, xi, yr, yi, m_cos.data() + twiddle, m_sin.data() + twiddle, span, s, inverse ? -1.0 : 1.0);
    twiddle += size_t(span / 2);
    std::swap(xr, yr);
    std::swap(xi, yi);
  }
  if (xr != re)
    for (int k = 0; k < m_n; ++k) {
      re[k] = xr[k];
      im[k] = xi[k];
    }
}
