#include "foundation/dsp/ComplexFft.h"

#include <immintrin.h>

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

// One radix-4 pass (two radix-2 passes' work with one read and one write):
// for p < n / 4 and q < s, with a, b, c, d = x[q + s·(p + k·n/4)], k < 4,
//   y[q + s·4p]       = (a + c) + (b + d)
//   y[q + s·(4p + 1)] = ((a − c) − j(b − d)) · w^p
//   y[q + s·(4p + 2)] = ((a + c) − (b + d)) · w^2p
//   y[q + s·(4p + 3)] = ((a − c) + j(b − d)) · w^3p
// where j is i forward and −i inverse (sign), and the twiddles follow it.
__attribute__((target_clones("avx2", "default"))) void
Pass4(const double* __restrict xr, const double* __restrict xi, double* __restrict yr, double* __restrict yi,
      const double* __restrict w, int n, int s, double sign)
{
  const int m = n / 4;
  // w holds, for this pass, cos and sin of w^p, w^2p and w^3p, m each.
  const double* c1 = w;
  const double* s1 = w + m;
  const double* c2 = w + 2 * m;
  const double* s2 = w + 3 * m;
  const double* c3 = w + 4 * m;
  const double* s3 = w + 5 * m;
  const auto butterfly = [&](int p, int q) {
    const int ia = q + s * p, ib = ia + s * m, ic = ib + s * m, id = ic + s * m;
    const double apcR = xr[ia] + xr[ic], apcI = xi[ia] + xi[ic];
    const double amcR = xr[ia] - xr[ic], amcI = xi[ia] - xi[ic];
    const double bpdR = xr[ib] + xr[id], bpdI = xi[ib] + xi[id];
    // j(b − d) with j = sign · i
    const double jR = -sign * (xi[ib] - xi[id]), jI = sign * (xr[ib] - xr[id]);
    const int o = q + s * 4 * p;
    yr[o] = apcR + bpdR;
    yi[o] = apcI + bpdI;
    const double r1 = amcR - jR, i1 = amcI - jI;
    const double r2 = apcR - bpdR, i2 = apcI - bpdI;
    const double r3 = amcR + jR, i3 = amcI + jI;
    const double w1r = c1[p], w1i = sign * s1[p], w2r = c2[p], w2i = sign * s2[p], w3r = c3[p],
                 w3i = sign * s3[p];
    yr[o + s] = r1 * w1r - i1 * w1i;
    yi[o + s] = r1 * w1i + i1 * w1r;
    yr[o + 2 * s] = r2 * w2r - i2 * w2i;
    yi[o + 2 * s] = r2 * w2i + i2 * w2r;
    yr[o + 3 * s] = r3 * w3r - i3 * w3i;
    yi[o + 3 * s] = r3 * w3i + i3 * w3r;
  };
  if (s >= 4) {
    // Contiguous runs of s: one vector loop per p.
    for (int p = 0; p < m; ++p) {
      const double* ar = xr + s * p;
      const double* ai = xi + s * p;
      const double* br = ar + s * m;
      const double* bi = ai + s * m;
      const double* cr = br + s * m;
      const double* ci = bi + s * m;
      const double* dr = cr + s * m;
      const double* di = ci + s * m;
      double* y0r = yr + s * 4 * p;
      double* y0i = yi + s * 4 * p;
      double* y1r = y0r + s;
      double* y1i = y0i + s;
      double* y2r = y1r + s;
      double* y2i = y1i + s;
      double* y3r = y2r + s;
      double* y3i = y2i + s;
      const double w1r = c1[p], w1i = sign * s1[p], w2r = c2[p], w2i = sign * s2[p], w3r = c3[p],
                   w3i = sign * s3[p];
      for (int q = 0; q < s; ++q) {
        const double apcR = ar[q] + cr[q], apcI = ai[q] + ci[q];
        const double amcR = ar[q] - cr[q], amcI = ai[q] - ci[q];
        const double bpdR = br[q] + dr[q], bpdI = bi[q] + di[q];
        const double jR = -sign * (bi[q] - di[q]), jI = sign * (br[q] - dr[q]);
        y0r[q] = apcR + bpdR;
        y0i[q] = apcI + bpdI;
        const double r1 = amcR - jR, i1 = amcI - jI;
        const double r2 = apcR - bpdR, i2 = apcI - bpdI;
        const double r3 = amcR + jR, i3 = amcI + jI;
        y1r[q] = r1 * w1r - i1 * w1i;
        y1i[q] = r1 * w1i + i1 * w1r;
        y2r[q] = r2 * w2r - i2 * w2i;
        y2i[q] = r2 * w2i + i2 * w2r;
        y3r[q] = r3 * w3r - i3 * w3i;
        y3i[q] = r3 * w3i + i3 * w3r;
      }
    }
    return;
  }
  for (int q = 0; q < s; ++q)
    for (int p = 0; p < m; ++p)
      butterfly(p, q);
}

#if defined(__x86_64__)
// The radix-4 pass for s a multiple of 4, four lanes of doubles at a time.
__attribute__((target("avx2,fma"))) void Pass4Avx(const double* xr, const double* xi, double* yr, double* yi,
                                                  const double* w, int n, int s, double sign)
{
  const int m = n / 4;
  const __m256d sg = _mm256_set1_pd(sign);
  for (int p = 0; p < m; ++p) {
    const double* ar = xr + s * p;
    const double* ai = xi + s * p;
    const int step = s * m;
    double* y0r = yr + s * 4 * p;
    double* y0i = yi + s * 4 * p;
    const __m256d w1r = _mm256_set1_pd(w[p]), w1i = _mm256_set1_pd(sign * w[m + p]);
    const __m256d w2r = _mm256_set1_pd(w[2 * m + p]), w2i = _mm256_set1_pd(sign * w[3 * m + p]);
    const __m256d w3r = _mm256_set1_pd(w[4 * m + p]), w3i = _mm256_set1_pd(sign * w[5 * m + p]);
    for (int q = 0; q < s; q += 4) {
      const __m256d aR = _mm256_loadu_pd(ar + q), aI = _mm256_loadu_pd(ai + q);
      const __m256d bR = _mm256_loadu_pd(ar + step + q), bI = _mm256_loadu_pd(ai + step + q);
      const __m256d cR = _mm256_loadu_pd(ar + 2 * step + q), cI = _mm256_loadu_pd(ai + 2 * step + q);
      const __m256d dR = _mm256_loadu_pd(ar + 3 * step + q), dI = _mm256_loadu_pd(ai + 3 * step + q);
      const __m256d apcR = _mm256_add_pd(aR, cR), apcI = _mm256_add_pd(aI, cI);
      const __m256d amcR = _mm256_sub_pd(aR, cR), amcI = _mm256_sub_pd(aI, cI);
      const __m256d bpdR = _mm256_add_pd(bR, dR), bpdI = _mm256_add_pd(bI, dI);
      // j(b − d) with j = sign · i
      const __m256d jR = _mm256_mul_pd(sg, _mm256_sub_pd(dI, bI));
      const __m256d jI = _mm256_mul_pd(sg, _mm256_sub_pd(bR, dR));
      _mm256_storeu_pd(y0r + q, _mm256_add_pd(apcR, bpdR));
      _mm256_storeu_pd(y0i + q, _mm256_add_pd(apcI, bpdI));
      const __m256d r1 = _mm256_sub_pd(amcR, jR), i1 = _mm256_sub_pd(amcI, jI);
      const __m256d r2 = _mm256_sub_pd(apcR, bpdR), i2 = _mm256_sub_pd(apcI, bpdI);
      const __m256d r3 = _mm256_add_pd(amcR, jR), i3 = _mm256_add_pd(amcI, jI);
      _mm256_storeu_pd(y0r + s + q, _mm256_fmsub_pd(r1, w1r, _mm256_mul_pd(i1, w1i)));
      _mm256_storeu_pd(y0i + s + q, _mm256_fmadd_pd(r1, w1i, _mm256_mul_pd(i1, w1r)));
      _mm256_storeu_pd(y0r + 2 * s + q, _mm256_fmsub_pd(r2, w2r, _mm256_mul_pd(i2, w2i)));
      _mm256_storeu_pd(y0i + 2 * s + q, _mm256_fmadd_pd(r2, w2i, _mm256_mul_pd(i2, w2r)));
      _mm256_storeu_pd(y0r + 3 * s + q, _mm256_fmsub_pd(r3, w3r, _mm256_mul_pd(i3, w3i)));
      _mm256_storeu_pd(y0i + 3 * s + q, _mm256_fmadd_pd(r3, w3i, _mm256_mul_pd(i3, w3r)));
    }
  }
}

// The first radix-4 pass (s = 1), four butterflies at a time: their
// outputs are interleaved by four, so the results are transposed.
__attribute__((target("avx2,fma"))) void Transpose(__m256d& a, __m256d& b, __m256d& c, __m256d& d)
{
  const __m256d t0 = _mm256_unpacklo_pd(a, b), t1 = _mm256_unpackhi_pd(a, b);
  const __m256d t2 = _mm256_unpacklo_pd(c, d), t3 = _mm256_unpackhi_pd(c, d);
  a = _mm256_permute2f128_pd(t0, t2, 0x20);
  b = _mm256_permute2f128_pd(t1, t3, 0x20);
  c = _mm256_permute2f128_pd(t0, t2, 0x31);
  d = _mm256_permute2f128_pd(t1, t3, 0x31);
}

__attribute__((target("avx2,fma"))) void FirstPass4Avx(const double* xr, const double* xi, double* yr,
                                                       double* yi, const double* w, int n, double sign)
{
  const int m = n / 4;
  const __m256d sg = _mm256_set1_pd(sign);
  for (int p = 0; p < m; p += 4) {
    const __m256d aR = _mm256_loadu_pd(xr + p), aI = _mm256_loadu_pd(xi + p);
    const __m256d bR = _mm256_loadu_pd(xr + m + p), bI = _mm256_loadu_pd(xi + m + p);
    const __m256d cR = _mm256_loadu_pd(xr + 2 * m + p), cI = _mm256_loadu_pd(xi + 2 * m + p);
    const __m256d dR = _mm256_loadu_pd(xr + 3 * m + p), dI = _mm256_loadu_pd(xi + 3 * m + p);
    const __m256d w1r = _mm256_loadu_pd(w + p), w1i = _mm256_mul_pd(sg, _mm256_loadu_pd(w + m + p));
    const __m256d w2r = _mm256_loadu_pd(w + 2 * m + p),
                  w2i = _mm256_mul_pd(sg, _mm256_loadu_pd(w + 3 * m + p));
    const __m256d w3r = _mm256_loadu_pd(w + 4 * m + p),
                  w3i = _mm256_mul_pd(sg, _mm256_loadu_pd(w + 5 * m + p));
    const __m256d apcR = _mm256_add_pd(aR, cR), apcI = _mm256_add_pd(aI, cI);
    const __m256d amcR = _mm256_sub_pd(aR, cR), amcI = _mm256_sub_pd(aI, cI);
    const __m256d bpdR = _mm256_add_pd(bR, dR), bpdI = _mm256_add_pd(bI, dI);
    const __m256d jR = _mm256_mul_pd(sg, _mm256_sub_pd(dI, bI));
    const __m256d jI = _mm256_mul_pd(sg, _mm256_sub_pd(bR, dR));
    const __m256d r1 = _mm256_sub_pd(amcR, jR), i1 = _mm256_sub_pd(amcI, jI);
    const __m256d r2 = _mm256_sub_pd(apcR, bpdR), i2 = _mm256_sub_pd(apcI, bpdI);
    const __m256d r3 = _mm256_add_pd(amcR, jR), i3 = _mm256_add_pd(amcI, jI);
    __m256d y0 = _mm256_add_pd(apcR, bpdR);
    __m256d y1 = _mm256_fmsub_pd(r1, w1r, _mm256_mul_pd(i1, w1i));
    __m256d y2 = _mm256_fmsub_pd(r2, w2r, _mm256_mul_pd(i2, w2i));
    __m256d y3 = _mm256_fmsub_pd(r3, w3r, _mm256_mul_pd(i3, w3i));
    __m256d z0 = _mm256_add_pd(apcI, bpdI);
    __m256d z1 = _mm256_fmadd_pd(r1, w1i, _mm256_mul_pd(i1, w1r));
    __m256d z2 = _mm256_fmadd_pd(r2, w2i, _mm256_mul_pd(i2, w2r));
    __m256d z3 = _mm256_fmadd_pd(r3, w3i, _mm256_mul_pd(i3, w3r));
    Transpose(y0, y1, y2, y3);
    Transpose(z0, z1, z2, z3);
    double* outR = yr + 4 * p;
    double* outI = yi + 4 * p;
    _mm256_storeu_pd(outR, y0);
    _mm256_storeu_pd(outR + 4, y1);
    _mm256_storeu_pd(outR + 8, y2);
    _mm256_storeu_pd(outR + 12, y3);
    _mm256_storeu_pd(outI, z0);
    _mm256_storeu_pd(outI + 4, z1);
    _mm256_storeu_pd(outI + 8, z2);
    _mm256_storeu_pd(outI + 12, z3);
  }
}

// The last radix-2 pass of an odd power of two (span 2, s = n / 2): the
// twiddle is 1.
__attribute__((target("avx2,fma"))) void LastPass2Avx(const double* xr, const double* xi, double* yr,
                                                      double* yi, int s)
{
  for (int q = 0; q < s; q += 4) {
    const __m256d ar = _mm256_loadu_pd(xr + q), ai = _mm256_loadu_pd(xi + q);
    const __m256d br = _mm256_loadu_pd(xr + s + q), bi = _mm256_loadu_pd(xi + s + q);
    _mm256_storeu_pd(yr + q, _mm256_add_pd(ar, br));
    _mm256_storeu_pd(yi + q, _mm256_add_pd(ai, bi));
    _mm256_storeu_pd(yr + s + q, _mm256_sub_pd(ar, br));
    _mm256_storeu_pd(yi + s + q, _mm256_sub_pd(ai, bi));
  }
}

bool HasAvx2()
{
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return has;
}
#endif

} // namespace

TComplexFft::TComplexFft(int n) : m_n(n), m_re(size_t(n)), m_im(size_t(n))
{
  // Radix-4 passes while the span allows, a radix-2 pass for an odd power.
  int span = n;
  for (; span >= 4; span /= 4)
    for (int power = 1; power <= 3; ++power)
      for (int part = 0; part < 2; ++part)
        for (int p = 0; p < span / 4; ++p) {
          const double angle = -2.0 * std::numbers::pi * p * power / span;
          m_twiddles.push_back(part == 0 ? std::cos(angle) : std::sin(angle));
        }
  for (int p = 0; span == 2 && p < 1; ++p) {
    m_twiddles.push_back(1.0);
    m_twiddles.push_back(0.0);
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
  const double sign = inverse ? -1.0 : 1.0;
  int span = m_n, s = 1;
  for (; span >= 4; span /= 4, s *= 4) {
#if defined(__x86_64__)
    if (s >= 4 && HasAvx2())
      Pass4Avx(xr, xi, yr, yi, m_twiddles.data() + twiddle, span, s, sign);
    else if (s == 1 && span >= 16 && HasAvx2())
      FirstPass4Avx(xr, xi, yr, yi, m_twiddles.data() + twiddle, span, sign);
    else
#endif
      Pass4(xr, xi, yr, yi, m_twiddles.data() + twiddle, span, s, sign);
    twiddle += size_t(6 * (span / 4));
    std::swap(xr, yr);
    std::swap(xi, yi);
  }
  if (span == 2) {
#if defined(__x86_64__)
    if (s >= 4 && HasAvx2())
      LastPass2Avx(xr, xi, yr, yi, s);
    else
#endif
      Pass(xr, xi, yr, yi, m_twiddles.data() + twiddle, m_twiddles.data() + twiddle + 1, span, s, sign);
    std::swap(xr, yr);
    std::swap(xi, yi);
  }
  if (xr != re)
    for (int k = 0; k < m_n; ++k) {
      re[k] = xr[k];
      im[k] = xi[k];
    }
}
