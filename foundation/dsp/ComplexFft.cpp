/*
 * Computes complex FFTs in place on separate arrays of real and imaginary parts, for lengths that
 * are powers of two. The constructor builds the tables of turns and the list of passes; Forward
 * works from the largest span down and leaves the bins in digit-reversed order. Inverse expects
 * that order and undoes the passes from the last to the first, so neither needs a reordering step.
 * No pass scales, so Forward followed by Inverse returns n times the input. UseAvx2() selects
 * vector versions that read the same tables, which both transforms leave unchanged.
 */
#include "foundation/dsp/ComplexFft.h"

#include "foundation/dsp/VectorUnits.h"

#include <immintrin.h>

#include <cmath>
#include <numbers>

namespace {

// Forward, decimation in frequency: a block of `span` at x becomes four
// sub-blocks, the DFT-4 of its quarters each turned by w^rj:
//   y_r[j] = Σ_l x[j + l·q] · (−i)^(l·r) · w^(r·j),  q = span / 4.
void ForwardPass4(double* re, double* im, int n, int span, const double* w)
{
  const int q = span / 4;
  // Six runs of q values: the cosines and then the sines of the turns for r = 1, 2 and 3. The
  // sines were taken at negative angles, so the products below are plain complex multiplications.
  const double *c1 = w, *s1 = w + q, *c2 = w + 2 * q, *s2 = w + 3 * q, *c3 = w + 4 * q, *s3 = w + 5 * q;
  for (int b = 0; b < n; b += span) {
    double *ar = re + b, *ai = im + b;
    for (int j = 0; j < q; ++j) {
      // All four points are read before any is written, which is what allows the pass to work in
      // place.
      const double xr0 = ar[j], xi0 = ai[j], xr1 = ar[j + q], xi1 = ai[j + q];
      const double xr2 = ar[j + 2 * q], xi2 = ai[j + 2 * q], xr3 = ar[j + 3 * q], xi3 = ai[j + 3 * q];
      const double apcR = xr0 + xr2, apcI = xi0 + xi2, amcR = xr0 - xr2, amcI = xi0 - xi2;
      const double bpdR = xr1 + xr3, bpdI = xi1 + xi3, bmdR = xr1 - xr3, bmdI = xi1 - xi3;
      // y1 = (a − c) − i(b − d), y3 = (a − c) + i(b − d)
      const double r1 = amcR + bmdI, i1 = amcI - bmdR, r3 = amcR - bmdI, i3 = amcI + bmdR;
      // With span 4 the turns are all 1, and the input 1, 2, 3, 4 becomes 10, −2+2i, −2, −2−2i.
      const double r2 = apcR - bpdR, i2 = apcI - bpdI;
      ar[j] = apcR + bpdR;
      ai[j] = apcI + bpdI;
      ar[j + q] = r1 * c1[j] - i1 * s1[j];
      ai[j + q] = r1 * s1[j] + i1 * c1[j];
      ar[j + 2 * q] = r2 * c2[j] - i2 * s2[j];
      ai[j + 2 * q] = r2 * s2[j] + i2 * c2[j];
      ar[j + 3 * q] = r3 * c3[j] - i3 * s3[j];
      ai[j + 3 * q] = r3 * s3[j] + i3 * c3[j];
    }
  }
}

// Inverse, decimation in time: the exact reverse of ForwardPass4 with the
// conjugate turns.
void InversePass4(double* re, double* im, int n, int span, const double* w)
{
  const int q = span / 4;
  const double *c1 = w, *s1 = w + q, *c2 = w + 2 * q, *s2 = w + 3 * q, *c3 = w + 4 * q, *s3 = w + 5 * q;
  for (int b = 0; b < n; b += span) {
    double *ar = re + b, *ai = im + b;
    for (int j = 0; j < q; ++j) {
      const double y0r = ar[j], y0i = ai[j];
      // The turn is undone before the butterfly, by the conjugate: (a + ib)(c − is) = (ac + bs) +
      // i(bc − as).
      const double y1r = ar[j + q] * c1[j] + ai[j + q] * s1[j], y1i = ai[j + q] * c1[j] - ar[j + q] * s1[j];
      const double y2r = ar[j + 2 * q] * c2[j] + ai[j + 2 * q] * s2[j],
                   y2i = ai[j + 2 * q] * c2[j] - ar[j + 2 * q] * s2[j];
      const double y3r = ar[j + 3 * q] * c3[j] + ai[j + 3 * q] * s3[j],
                   y3i = ai[j + 3 * q] * c3[j] - ar[j + 3 * q] * s3[j];
      // The sums are not divided by 4, so each pass returns four times what ForwardPass4 was
      // given: 10, −2+2i, −2, −2−2i gives 4, 8, 12, 16.
      const double p02r = y0r + y2r, p02i = y0i + y2i, m02r = y0r - y2r, m02i = y0i - y2i;
      const double p13r = y1r + y3r, p13i = y1i + y3i, m13r = y1r - y3r, m13i = y1i - y3i;
      ar[j] = p02r + p13r;
      ai[j] = p02i + p13i;
      // x1 = y0 + i·y1 − y2 − i·y3, x3 = y0 − i·y1 − y2 + i·y3
      ar[j + q] = m02r - m13i;
      ai[j + q] = m02i + m13r;
      ar[j + 2 * q] = p02r - p13r;
      ai[j + 2 * q] = p02i - p13i;
      ar[j + 3 * q] = m02r + m13i;
      ai[j + 3 * q] = m02i - m13r;
    }
  }
}

// Splits the whole run into two halves that the radix-4 passes then treat as separate blocks: the
// sums lead to the even bins, the differences turned by w^j to the odd ones. The table holds n/2
// cosines followed by n/2 sines.
void ForwardPass2(double* re, double* im, int n, const double* w)
{
  const int h = n / 2;
  for (int j = 0; j < h; ++j) {
    // The differences are taken first because the next two lines overwrite the lower half.
    const double dr = re[j] - re[j + h], di = im[j] - im[j + h];
    re[j] += re[j + h];
    im[j] += im[j + h];
    re[j + h] = dr * w[j] - di * w[h + j];
    im[j + h] = dr * w[h + j] + di * w[j];
  }
}

// Undoes ForwardPass2 up to a factor of 2: the upper half is turned back by the conjugate, then
// the sum and the difference are formed.
void InversePass2(double* re, double* im, int n, const double* w)
{
  const int h = n / 2;
  for (int j = 0; j < h; ++j) {
    const double br = re[j + h] * w[j] + im[j + h] * w[h + j], bi = im[j + h] * w[j] - re[j + h] * w[h + j];
    // The upper half is written first, while re[j] and im[j] still hold their old values.
    re[j + h] = re[j] - br;
    im[j + h] = im[j] - bi;
    re[j] += br;
    im[j] += bi;
  }
}

#if defined(__x86_64__)

// Lets these functions alone use AVX2 and FMA while the rest of the file is built for the baseline
// processor. They may therefore be called only once UseAvx2() has said yes.
#define SONMIRA_AVX __attribute__((target("avx2,fma")))

// The passes with q a multiple of 4, four lanes of doubles at a time.
SONMIRA_AVX void ForwardPass4Avx(double* re, double* im, int n, int span, const double* w)
{
  // Callers pass spans of 16 and more, powers of 4, so q is at least 4 and the loop leaves no
  // remainder.
  const int q = span / 4;
  for (int b = 0; b < n; b += span) {
    double *ar = re + b, *ai = im + b;
    for (int j = 0; j < q; j += 4) {
      const __m256d xr0 = _mm256_loadu_pd(ar + j), xi0 = _mm256_loadu_pd(ai + j);
      const __m256d xr1 = _mm256_loadu_pd(ar + j + q), xi1 = _mm256_loadu_pd(ai + j + q);
      const __m256d xr2 = _mm256_loadu_pd(ar + j + 2 * q), xi2 = _mm256_loadu_pd(ai + j + 2 * q);
      const __m256d xr3 = _mm256_loadu_pd(ar + j + 3 * q), xi3 = _mm256_loadu_pd(ai + j + 3 * q);
      const __m256d apcR = _mm256_add_pd(xr0, xr2), apcI = _mm256_add_pd(xi0, xi2);
      const __m256d amcR = _mm256_sub_pd(xr0, xr2), amcI = _mm256_sub_pd(xi0, xi2);
      const __m256d bpdR = _mm256_add_pd(xr1, xr3), bpdI = _mm256_add_pd(xi1, xi3);
      const __m256d bmdR = _mm256_sub_pd(xr1, xr3), bmdI = _mm256_sub_pd(xi1, xi3);
      const __m256d r1 = _mm256_add_pd(amcR, bmdI), i1 = _mm256_sub_pd(amcI, bmdR);
      const __m256d r3 = _mm256_sub_pd(amcR, bmdI), i3 = _mm256_add_pd(amcI, bmdR);
      const __m256d r2 = _mm256_sub_pd(apcR, bpdR), i2 = _mm256_sub_pd(apcI, bpdI);
      const __m256d c1 = _mm256_loadu_pd(w + j), s1 = _mm256_loadu_pd(w + q + j);
      const __m256d c2 = _mm256_loadu_pd(w + 2 * q + j), s2 = _mm256_loadu_pd(w + 3 * q + j);
      const __m256d c3 = _mm256_loadu_pd(w + 4 * q + j), s3 = _mm256_loadu_pd(w + 5 * q + j);
      _mm256_storeu_pd(ar + j, _mm256_add_pd(apcR, bpdR));
      _mm256_storeu_pd(ai + j, _mm256_add_pd(apcI, bpdI));
      // The fused operations round once where the scalar pass rounds twice, so the last bits can
      // differ between the two versions.
      _mm256_storeu_pd(ar + j + q, _mm256_fmsub_pd(r1, c1, _mm256_mul_pd(i1, s1)));
      _mm256_storeu_pd(ai + j + q, _mm256_fmadd_pd(r1, s1, _mm256_mul_pd(i1, c1)));
      _mm256_storeu_pd(ar + j + 2 * q, _mm256_fmsub_pd(r2, c2, _mm256_mul_pd(i2, s2)));
      _mm256_storeu_pd(ai + j + 2 * q, _mm256_fmadd_pd(r2, s2, _mm256_mul_pd(i2, c2)));
      _mm256_storeu_pd(ar + j + 3 * q, _mm256_fmsub_pd(r3, c3, _mm256_mul_pd(i3, s3)));
      _mm256_storeu_pd(ai + j + 3 * q, _mm256_fmadd_pd(r3, s3, _mm256_mul_pd(i3, c3)));
    }
  }
}

// InversePass4 on four values of j at once, with the same table layout and the same need for a q
// divisible by 4. The loads and stores accept any alignment of the arrays.
SONMIRA_AVX void InversePass4Avx(double* re, double* im, int n, int span, const double* w)
{
  const int q = span / 4;
  for (int b = 0; b < n; b += span) {
    double *ar = re + b, *ai = im + b;
    for (int j = 0; j < q; j += 4) {
      const __m256d c1 = _mm256_loadu_pd(w + j), s1 = _mm256_loadu_pd(w + q + j);
      const __m256d c2 = _mm256_loadu_pd(w + 2 * q + j), s2 = _mm256_loadu_pd(w + 3 * q + j);
      const __m256d c3 = _mm256_loadu_pd(w + 4 * q + j), s3 = _mm256_loadu_pd(w + 5 * q + j);
      const __m256d y0r = _mm256_loadu_pd(ar + j), y0i = _mm256_loadu_pd(ai + j);
      const __m256d a1r = _mm256_loadu_pd(ar + j + q), a1i = _mm256_loadu_pd(ai + j + q);
      const __m256d a2r = _mm256_loadu_pd(ar + j + 2 * q), a2i = _mm256_loadu_pd(ai + j + 2 * q);
      const __m256d a3r = _mm256_loadu_pd(ar + j + 3 * q), a3i = _mm256_loadu_pd(ai + j + 3 * q);
      const __m256d y1r = _mm256_fmadd_pd(a1r, c1, _mm256_mul_pd(a1i, s1));
      const __m256d y1i = _mm256_fmsub_pd(a1i, c1, _mm256_mul_pd(a1r, s1));
      const __m256d y2r = _mm256_fmadd_pd(a2r, c2, _mm256_mul_pd(a2i, s2));
      const __m256d y2i = _mm256_fmsub_pd(a2i, c2, _mm256_mul_pd(a2r, s2));
      const __m256d y3r = _mm256_fmadd_pd(a3r, c3, _mm256_mul_pd(a3i, s3));
      const __m256d y3i = _mm256_fmsub_pd(a3i, c3, _mm256_mul_pd(a3r, s3));
      const __m256d p02r = _mm256_add_pd(y0r, y2r), p02i = _mm256_add_pd(y0i, y2i);
      const __m256d m02r = _mm256_sub_pd(y0r, y2r), m02i = _mm256_sub_pd(y0i, y2i);
      const __m256d p13r = _mm256_add_pd(y1r, y3r), p13i = _mm256_add_pd(y1i, y3i);
      const __m256d m13r = _mm256_sub_pd(y1r, y3r), m13i = _mm256_sub_pd(y1i, y3i);
      _mm256_storeu_pd(ar + j, _mm256_add_pd(p02r, p13r));
      _mm256_storeu_pd(ai + j, _mm256_add_pd(p02i, p13i));
      _mm256_storeu_pd(ar + j + q, _mm256_sub_pd(m02r, m13i));
      _mm256_storeu_pd(ai + j + q, _mm256_add_pd(m02i, m13r));
      _mm256_storeu_pd(ar + j + 2 * q, _mm256_sub_pd(p02r, p13r));
      _mm256_storeu_pd(ai + j + 2 * q, _mm256_sub_pd(p02i, p13i));
      _mm256_storeu_pd(ar + j + 3 * q, _mm256_add_pd(m02r, m13i));
      _mm256_storeu_pd(ai + j + 3 * q, _mm256_sub_pd(m02i, m13r));
    }
  }
}

// Transposes a 4×4 matrix held in four registers, in place. Unpacking pairs the elements within
// each 128-bit half, t0 = a0 b0 a2 b2 and t2 = c0 d0 c2 d2; the permutes then join the low halves
// (0x20) into a0 b0 c0 d0 and the high ones (0x31) into a2 b2 c2 d2. Applied twice it restores the
// input.
SONMIRA_AVX void Transpose(__m256d& a, __m256d& b, __m256d& c, __m256d& d)
{
  const __m256d t0 = _mm256_unpacklo_pd(a, b), t1 = _mm256_unpackhi_pd(a, b);
  const __m256d t2 = _mm256_unpacklo_pd(c, d), t3 = _mm256_unpackhi_pd(c, d);
  a = _mm256_permute2f128_pd(t0, t2, 0x20);
  b = _mm256_permute2f128_pd(t1, t3, 0x20);
  c = _mm256_permute2f128_pd(t0, t2, 0x31);
  d = _mm256_permute2f128_pd(t1, t3, 0x31);
}

// The span-4 pass (no turns): four blocks of four at a time, transposed so
// that each lane holds one block.
SONMIRA_AVX void Pass4OfFourAvx(double* re, double* im, int n, bool inverse)
{
  // Each round takes 16 points, so n must be a multiple of 16; callers check m_n >= 16, which is
  // enough for a power of two.
  for (int b = 0; b < n; b += 16) {
    __m256d xr0 = _mm256_loadu_pd(re + b), xr1 = _mm256_loadu_pd(re + b + 4);
    __m256d xr2 = _mm256_loadu_pd(re + b + 8), xr3 = _mm256_loadu_pd(re + b + 12);
    __m256d xi0 = _mm256_loadu_pd(im + b), xi1 = _mm256_loadu_pd(im + b + 4);
    __m256d xi2 = _mm256_loadu_pd(im + b + 8), xi3 = _mm256_loadu_pd(im + b + 12);
    // From here xr0 holds the first point of each of the four blocks, xr1 the second, and so on,
    // so the butterfly works on whole registers.
    Transpose(xr0, xr1, xr2, xr3);
    Transpose(xi0, xi1, xi2, xi3);
    const __m256d apcR = _mm256_add_pd(xr0, xr2), apcI = _mm256_add_pd(xi0, xi2);
    const __m256d amcR = _mm256_sub_pd(xr0, xr2), amcI = _mm256_sub_pd(xi0, xi2);
    const __m256d bpdR = _mm256_add_pd(xr1, xr3), bpdI = _mm256_add_pd(xi1, xi3);
    const __m256d bmdR = _mm256_sub_pd(xr1, xr3), bmdI = _mm256_sub_pd(xi1, xi3);
    __m256d y0r = _mm256_add_pd(apcR, bpdR), y0i = _mm256_add_pd(apcI, bpdI);
    __m256d y2r = _mm256_sub_pd(apcR, bpdR), y2i = _mm256_sub_pd(apcI, bpdI);
    // Forward: y1 = (a − c) − i(b − d); inverse: (a − c) + i(b − d).
    __m256d y1r = inverse ? _mm256_sub_pd(amcR, bmdI) : _mm256_add_pd(amcR, bmdI);
    __m256d y1i = inverse ? _mm256_add_pd(amcI, bmdR) : _mm256_sub_pd(amcI, bmdR);
    __m256d y3r = inverse ? _mm256_add_pd(amcR, bmdI) : _mm256_sub_pd(amcR, bmdI);
    __m256d y3i = inverse ? _mm256_sub_pd(amcI, bmdR) : _mm256_add_pd(amcI, bmdR);
    // Transposing again puts the four results of each block side by side, where the scalar pass
    // would leave them.
    Transpose(y0r, y1r, y2r, y3r);
    Transpose(y0i, y1i, y2i, y3i);
    _mm256_storeu_pd(re + b, y0r);
    _mm256_storeu_pd(re + b + 4, y1r);
    _mm256_storeu_pd(re + b + 8, y2r);
    _mm256_storeu_pd(re + b + 12, y3r);
    _mm256_storeu_pd(im + b, y0i);
    _mm256_storeu_pd(im + b + 4, y1i);
    _mm256_storeu_pd(im + b + 8, y2i);
    _mm256_storeu_pd(im + b + 12, y3i);
  }
}

// The radix-2 passes of an odd power of two, four butterflies at a time.
SONMIRA_AVX void ForwardPass2Avx(double* re, double* im, int n, const double* w)
{
  // Callers check m_n >= 8, so h is a multiple of 4 and the last load stays inside its half.
  const int h = n / 2;
  for (int j = 0; j < h; j += 4) {
    const __m256d ar = _mm256_loadu_pd(re + j), ai = _mm256_loadu_pd(im + j);
    const __m256d br = _mm256_loadu_pd(re + j + h), bi = _mm256_loadu_pd(im + j + h);
    const __m256d c = _mm256_loadu_pd(w + j), s = _mm256_loadu_pd(w + h + j);
    const __m256d dr = _mm256_sub_pd(ar, br), di = _mm256_sub_pd(ai, bi);
    _mm256_storeu_pd(re + j, _mm256_add_pd(ar, br));
    _mm256_storeu_pd(im + j, _mm256_add_pd(ai, bi));
    _mm256_storeu_pd(re + j + h, _mm256_fmsub_pd(dr, c, _mm256_mul_pd(di, s)));
    _mm256_storeu_pd(im + j + h, _mm256_fmadd_pd(dr, s, _mm256_mul_pd(di, c)));
  }
}

// InversePass2 four butterflies at a time. Both halves are loaded before anything is stored, so
// the order of the stores does not matter here.
SONMIRA_AVX void InversePass2Avx(double* re, double* im, int n, const double* w)
{
  const int h = n / 2;
  for (int j = 0; j < h; j += 4) {
    const __m256d ar = _mm256_loadu_pd(re + j), ai = _mm256_loadu_pd(im + j);
    const __m256d xr = _mm256_loadu_pd(re + j + h), xi = _mm256_loadu_pd(im + j + h);
    const __m256d c = _mm256_loadu_pd(w + j), s = _mm256_loadu_pd(w + h + j);
    const __m256d br = _mm256_fmadd_pd(xr, c, _mm256_mul_pd(xi, s));
    const __m256d bi = _mm256_fmsub_pd(xi, c, _mm256_mul_pd(xr, s));
    _mm256_storeu_pd(re + j + h, _mm256_sub_pd(ar, br));
    _mm256_storeu_pd(im + j + h, _mm256_sub_pd(ai, bi));
    _mm256_storeu_pd(re + j, _mm256_add_pd(ar, br));
    _mm256_storeu_pd(im + j, _mm256_add_pd(ai, bi));
  }
}

#endif

} // namespace

// Expects n to be a power of two; a length of 1 gets no passes and leaves the data as it is.
// Builds the tables in the layout the passes index.
TComplexFft::TComplexFft(int n) : m_n(n)
{
  int span = n;
  m_radix2 = false;
  // Dividing by 4 meets 2 only for odd powers of two: 32, 8, 2 needs the radix-2 pass, while 16,
  // 4, 1 does not.
  for (int s = n; s > 1; s /= 4)
    if (s == 2)
      m_radix2 = true;
  if (m_radix2) {
    for (int part = 0; part < 2; ++part)
      for (int j = 0; j < n / 2; ++j) {
        const double angle = -2.0 * std::numbers::pi * j / n;
        m_twiddles2.push_back(part == 0 ? std::cos(angle) : std::sin(angle));
      }
    // The radix-2 pass leaves two blocks of n/2, a power of 4, so the remaining spans divide by 4
    // down to the last pass of 4.
    span = n / 2;
  }
  for (; span >= 4; span /= 4) {
    // The offset is taken before this pass adds its 6 * (span / 4) values, so it marks their
    // start. For n = 32 the passes are span 16 at offset 0 and span 4 at offset 24.
    m_passes.emplace_back(span, m_twiddles.size());
    for (int power = 1; power <= 3; ++power)
      for (int part = 0; part < 2; ++part)
        for (int j = 0; j < span / 4; ++j) {
          // The first angle of each run is 0, and for span 4 it is the only one. That is why
          // Pass4OfFourAvx takes no table.
          const double angle = -2.0 * std::numbers::pi * j * power / span;
          m_twiddles.push_back(part == 0 ? std::cos(angle) : std::sin(angle));
        }
  }
}

// Leaves bin k away from index k: for n = 8 the bins come out as 0, 2, 4, 6, 1, 3, 5, 7. Both
// arrays must hold n values.
void TComplexFft::Forward(double* re, double* im) const
{
  const bool avx = UseAvx2();
  int span = m_n;
  if (m_radix2) {
#if defined(__x86_64__)
    // Below 8 points a half has fewer than four values to load, so the scalar pass takes over. Off
    // x86-64 it is the only call left.
    if (avx && m_n >= 8)
      ForwardPass2Avx(re, im, m_n, m_twiddles2.data());
    else
#endif
      ForwardPass2(re, im, m_n, m_twiddles2.data());
    span /= 2;
  }
  const double* w = m_twiddles.data();
  // The tables lie in the order of these passes, so w moves on by the length of the one just used.
  // It must do so before span shrinks, and `continue` still runs this step.
  for (; span >= 4; w += 6 * (span / 4), span /= 4) {
#if defined(__x86_64__)
    if (avx && span >= 16) {
      ForwardPass4Avx(re, im, m_n, span, w);
      continue;
    }
    // The span-4 pass has a q of 1 and needs the transposing version; transforms of 4 and 8 points
    // have too few blocks for it and use the scalar pass.
    if (avx && span == 4 && m_n >= 16) {
      Pass4OfFourAvx(re, im, m_n, false);
      continue;
    }
#endif
    ForwardPass4(re, im, m_n, span, w);
  }
}

// Takes the bins in the order Forward leaves them and returns the samples in natural order,
// multiplied by n; the caller divides by n where the original level matters.
void TComplexFft::Inverse(double* re, double* im) const
{
  const bool avx = UseAvx2();
  // The radix-4 passes from the smallest span up, then the radix-2 one.
  for (auto it = m_passes.rbegin(); it != m_passes.rend(); ++it) {
    // Walking backwards, each pass finds its table by the recorded offset instead of a moving
    // pointer.
    const int span = it->first;
    const double* w = m_twiddles.data() + it->second;
#if defined(__x86_64__)
    if (avx && span >= 16) {
      InversePass4Avx(re, im, m_n, span, w);
      continue;
    }
    if (avx && span == 4 && m_n >= 16) {
      Pass4OfFourAvx(re, im, m_n, true);
      continue;
    }
#endif
    InversePass4(re, im, m_n, span, w);
  }
  // Forward ran the radix-2 pass first, so it is undone last, once both halves have been restored.
  if (m_radix2) {
#if defined(__x86_64__)
    if (avx && m_n >= 8)
      InversePass2Avx(re, im, m_n, m_twiddles2.data());
    else
#endif
      InversePass2(re, im, m_n, m_twiddles2.data());
  }
}
