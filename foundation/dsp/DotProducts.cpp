#include "foundation/dsp/DotProducts.h"

#include "foundation/dsp/VectorUnits.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

namespace {

// Eight running sums: the compiler keeps them in vector registers.
float PortableDot(const float* a, const float* b, int count)
{
  float s[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  int i = 0;
  for (; i + 8 <= count; i += 8)
    for (int j = 0; j < 8; ++j)
      s[j] += a[i + j] * b[i + j];
  for (; i < count; ++i)
    s[0] += a[i] * b[i];
  return ((s[0] + s[4]) + (s[1] + s[5])) + ((s[2] + s[6]) + (s[3] + s[7]));
}

void PortableDot2(const float* h, const float* x0, const float* x1, int count, float& y0, float& y1)
{
  float s[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  float t[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  int i = 0;
  for (; i + 8 <= count; i += 8)
    for (int j = 0; j < 8; ++j) {
      s[j] += h[i + j] * x0[i + j];
      t[j] += h[i + j] * x1[i + j];
    }
  for (; i < count; ++i) {
    s[0] += h[i] * x0[i];
    t[0] += h[i] * x1[i];
  }
  y0 = ((s[0] + s[4]) + (s[1] + s[5])) + ((s[2] + s[6]) + (s[3] + s[7]));
  y1 = ((t[0] + t[4]) + (t[1] + t[5])) + ((t[2] + t[6]) + (t[3] + t[7]));
}

// Four running sums, as the AVX2 loop keeps them, so that both give
// nearly the same result.
double PortableWideDot(const double* a, const double* b, int count)
{
  double s[4] = {0, 0, 0, 0};
  int i = 0;
  for (; i + 4 <= count; i += 4)
    for (int j = 0; j < 4; ++j)
      s[j] += a[i + j] * b[i + j];
  for (; i < count; ++i)
    s[0] += a[i] * b[i];
  return (s[0] + s[2]) + (s[1] + s[3]);
}

void PortableWideDot2(const double* h, const double* x0, const double* x1, int count, double& y0, double& y1)
{
  y0 = PortableWideDot(h, x0, count);
  y1 = PortableWideDot(h, x1, count);
}

#if defined(__x86_64__)

__attribute__((target("avx2,fma"))) float Horizontal(__m256 v)
{
  const __m128 q = _mm_add_ps(_mm256_castps256_ps128(v), _mm256_extractf128_ps(v, 1));
  const __m128 d = _mm_add_ps(q, _mm_movehl_ps(q, q));
  return _mm_cvtss_f32(_mm_add_ss(d, _mm_shuffle_ps(d, d, 1)));
}

// Four accumulators hide the latency of the fused multiply-add.
__attribute__((target("avx2,fma"))) float AvxDot(const float* a, const float* b, int count)
{
  __m256 s0 = _mm256_setzero_ps(), s1 = s0, s2 = s0, s3 = s0;
  int i = 0;
  for (; i + 32 <= count; i += 32) {
    s0 = _mm256_fmadd_ps(_mm256_loadu_ps(a + i), _mm256_loadu_ps(b + i), s0);
    s1 = _mm256_fmadd_ps(_mm256_loadu_ps(a + i + 8), _mm256_loadu_ps(b + i + 8), s1);
    s2 = _mm256_fmadd_ps(_mm256_loadu_ps(a + i + 16), _mm256_loadu_ps(b + i + 16), s2);
    s3 = _mm256_fmadd_ps(_mm256_loadu_ps(a + i + 24), _mm256_loadu_ps(b + i + 24), s3);
  }
  for (; i + 8 <= count; i += 8)
    s0 = _mm256_fmadd_ps(_mm256_loadu_ps(a + i), _mm256_loadu_ps(b + i), s0);
  float sum = Horizontal(_mm256_add_ps(_mm256_add_ps(s0, s1), _mm256_add_ps(s2, s3)));
  for (; i < count; ++i)
    sum += a[i] * b[i];
  return sum;
}

__attribute__((target("avx2,fma"))) void AvxDot2(const float* h, const float* x0, const float* x1, int count,
                                                 float& y0, float& y1)
{
  __m256 s0 = _mm256_setzero_ps(), s1 = s0, t0 = s0, t1 = s0;
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m256 c0 = _mm256_loadu_ps(h + i), c1 = _mm256_loadu_ps(h + i + 8);
    s0 = _mm256_fmadd_ps(c0, _mm256_loadu_ps(x0 + i), s0);
    t0 = _mm256_fmadd_ps(c0, _mm256_loadu_ps(x1 + i), t0);
    s1 = _mm256_fmadd_ps(c1, _mm256_loadu_ps(x0 + i + 8), s1);
    t1 = _mm256_fmadd_ps(c1, _mm256_loadu_ps(x1 + i + 8), t1);
  }
  for (; i + 8 <= count; i += 8) {
    const __m256 c0 = _mm256_loadu_ps(h + i);
    s0 = _mm256_fmadd_ps(c0, _mm256_loadu_ps(x0 + i), s0);
    t0 = _mm256_fmadd_ps(c0, _mm256_loadu_ps(x1 + i), t0);
  }
  float a = Horizontal(_mm256_add_ps(s0, s1)), b = Horizontal(_mm256_add_ps(t0, t1));
  for (; i < count; ++i) {
    a += h[i] * x0[i];
    b += h[i] * x1[i];
  }
  y0 = a;
  y1 = b;
}

// Four outputs of a channel pair at once: eight running sums, added
// across their lanes together. A run's tail goes through the same code
// (the missing outputs repeat the last), so that every output is summed in
// the same order however the runs are cut.
__attribute__((target("avx2,fma"))) void AvxFourOutputs(const float* const* h, const float* a, const float* b,
                                                        const int64_t* first, int taps, int vectorTaps,
                                                        float* y0, float* y1, int n)
{
  __m256 s0 = _mm256_setzero_ps(), s1 = s0, s2 = s0, s3 = s0, t0 = s0, t1 = s0, t2 = s0, t3 = s0;
  const float *a0 = a + first[0], *a1 = a + first[1], *a2 = a + first[2], *a3 = a + first[3];
  const float *b0 = b + first[0], *b1 = b + first[1], *b2 = b + first[2], *b3 = b + first[3];
  for (int i = 0; i < vectorTaps; i += 8) {
    const __m256 c0 = _mm256_loadu_ps(h[0] + i), c1 = _mm256_loadu_ps(h[1] + i);
    const __m256 c2 = _mm256_loadu_ps(h[2] + i), c3 = _mm256_loadu_ps(h[3] + i);
    s0 = _mm256_fmadd_ps(c0, _mm256_loadu_ps(a0 + i), s0);
    t0 = _mm256_fmadd_ps(c0, _mm256_loadu_ps(b0 + i), t0);
    s1 = _mm256_fmadd_ps(c1, _mm256_loadu_ps(a1 + i), s1);
    t1 = _mm256_fmadd_ps(c1, _mm256_loadu_ps(b1 + i), t1);
    s2 = _mm256_fmadd_ps(c2, _mm256_loadu_ps(a2 + i), s2);
    t2 = _mm256_fmadd_ps(c2, _mm256_loadu_ps(b2 + i), t2);
    s3 = _mm256_fmadd_ps(c3, _mm256_loadu_ps(a3 + i), s3);
    t3 = _mm256_fmadd_ps(c3, _mm256_loadu_ps(b3 + i), t3);
  }
  const __m256 g0 = _mm256_hadd_ps(_mm256_hadd_ps(s0, t0), _mm256_hadd_ps(s1, t1));
  const __m256 g1 = _mm256_hadd_ps(_mm256_hadd_ps(s2, t2), _mm256_hadd_ps(s3, t3));
  // s0 t0 s1 t1 s2 t2 s3 t3
  const __m256 sums =
      _mm256_add_ps(_mm256_permute2f128_ps(g0, g1, 0x20), _mm256_permute2f128_ps(g0, g1, 0x31));
  if (n == 4 && vectorTaps == taps) {
    const __m256 split = _mm256_permutevar8x32_ps(sums, _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7));
    _mm_storeu_ps(y0, _mm256_castps256_ps128(split));
    _mm_storeu_ps(y1, _mm256_extractf128_ps(split, 1));
    return;
  }
  alignas(32) float lanes[8];
  _mm256_store_ps(lanes, sums);
  for (int j = 0; j < n; ++j) {
    float u = lanes[2 * j], v = lanes[2 * j + 1];
    for (int i = vectorTaps; i < taps; ++i) {
      u += h[j][i] * a[first[j] + i];
      v += h[j][i] * b[first[j] + i];
    }
    y0[j] = u;
    y1[j] = v;
  }
}

__attribute__((target("avx2,fma"))) void AvxPolyphaseRun(TPolyphaseWalk& walk, const float* x0,
                                                         const float* x1, float* y0, float* y1, int count)
{
  const int taps = walk.taps;
  const int vectorTaps = taps & ~7;
  int64_t phase = walk.phase, first = walk.first;
  // Without a branch: the carry follows the ratio's pattern, which the
  // branch predictor would miss often.
  const auto advance = [&] {
    phase += walk.stepRemainder;
    const int64_t carry = phase >= walk.phases ? 1 : 0;
    phase -= carry * walk.phases;
    first += walk.step + carry;
  };
  if (x1) {
    for (int j = 0; j < count; j += 4) {
      const int n = std::min(4, count - j);
      const float* h[4];
      int64_t at[4];
      for (int k = 0; k < 4; ++k) {
        h[k] = walk.table + phase * taps;
        at[k] = first;
        if (k + 1 < n)
          advance();
      }
      AvxFourOutputs(h, x0, x1, at, taps, vectorTaps, y0 + j, y1 + j, n);
      advance();
    }
  } else {
    for (int j = 0; j < count; ++j) {
      const float* h = walk.table + phase * taps;
      const float* a = x0 + first;
      __m256 s = _mm256_setzero_ps();
      for (int i = 0; i < vectorTaps; i += 8)
        s = _mm256_fmadd_ps(_mm256_loadu_ps(h + i), _mm256_loadu_ps(a + i), s);
      float u = Horizontal(s);
      for (int i = vectorTaps; i < taps; ++i)
        u += h[i] * a[i];
      y0[j] = u;
      advance();
    }
  }
  walk.phase = phase;
  walk.first = first;
}

__attribute__((target("avx2,fma"))) double Horizontal(__m256d v)
{
  const __m128d q = _mm_add_pd(_mm256_castpd256_pd128(v), _mm256_extractf128_pd(v, 1));
  return _mm_cvtsd_f64(_mm_add_sd(q, _mm_unpackhi_pd(q, q)));
}

__attribute__((target("avx2,fma"))) void AvxWideDot2(const double* h, const double* x0, const double* x1,
                                                     int count, double& y0, double& y1)
{
  __m256d s0 = _mm256_setzero_pd(), s1 = s0, t0 = s0, t1 = s0;
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256d c0 = _mm256_loadu_pd(h + i), c1 = _mm256_loadu_pd(h + i + 4);
    s0 = _mm256_fmadd_pd(c0, _mm256_loadu_pd(x0 + i), s0);
    t0 = _mm256_fmadd_pd(c0, _mm256_loadu_pd(x1 + i), t0);
    s1 = _mm256_fmadd_pd(c1, _mm256_loadu_pd(x0 + i + 4), s1);
    t1 = _mm256_fmadd_pd(c1, _mm256_loadu_pd(x1 + i + 4), t1);
  }
  for (; i + 4 <= count; i += 4) {
    const __m256d c0 = _mm256_loadu_pd(h + i);
    s0 = _mm256_fmadd_pd(c0, _mm256_loadu_pd(x0 + i), s0);
    t0 = _mm256_fmadd_pd(c0, _mm256_loadu_pd(x1 + i), t0);
  }
  double a = Horizontal(_mm256_add_pd(s0, s1)), b = Horizontal(_mm256_add_pd(t0, t1));
  for (; i < count; ++i) {
    a += h[i] * x0[i];
    b += h[i] * x1[i];
  }
  y0 = a;
  y1 = b;
}

__attribute__((target("avx2,fma"))) double AvxWideDot(const double* a, const double* b, int count)
{
  __m256d s0 = _mm256_setzero_pd(), s1 = s0;
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    s0 = _mm256_fmadd_pd(_mm256_loadu_pd(a + i), _mm256_loadu_pd(b + i), s0);
    s1 = _mm256_fmadd_pd(_mm256_loadu_pd(a + i + 4), _mm256_loadu_pd(b + i + 4), s1);
  }
  for (; i + 4 <= count; i += 4)
    s0 = _mm256_fmadd_pd(_mm256_loadu_pd(a + i), _mm256_loadu_pd(b + i), s0);
  double sum = Horizontal(_mm256_add_pd(s0, s1));
  for (; i < count; ++i)
    sum += a[i] * b[i];
  return sum;
}

// The totals of the lanes of four vectors, each summed in the same order.
__attribute__((target("avx2,fma"))) inline __m256d Totals(__m256d v0, __m256d v1, __m256d v2, __m256d v3)
{
  const __m256d a = _mm256_hadd_pd(v0, v1), b = _mm256_hadd_pd(v2, v3);
  return _mm256_add_pd(_mm256_permute2f128_pd(a, b, 0x20), _mm256_permute2f128_pd(a, b, 0x31));
}

// Coefficients load aligned from rows of whole vectors in a table that
// starts on a cache line, unaligned from any other.
template <bool Aligned> __attribute__((target("avx2,fma"))) inline __m256d LoadCoefficients(const double* at)
{
  if constexpr (Aligned)
    return _mm256_load_pd(at);
  else
    return _mm256_loadu_pd(at);
}

// Two outputs at once, each against its own row (h0, h1), of a channel
// pair (of one channel unless `Pair`), a vector of taps a step, the even
// and the odd vectors in two sums per output. Rows of `Vectors` aligned
// vectors are unrolled whole, which keeps the pointers in registers; with
// `Vectors` 0, rows of `taps`. Answers output 0 and 1 of the first channel
// in the low half and of the second in the high half, in a register:
// storing the four and loading them one by one would wait on the store
// each time.
template <bool Pair, int Vectors>
__attribute__((target("avx2,fma"))) inline __attribute__((always_inline)) __m256d
AvxWideTwoOutputs(const double* h0, const double* h1, const double* a0, const double* a1, const double* b0,
                  const double* b1, int taps)
{
  const __m256d zero = _mm256_setzero_pd();
  __m256d s0 = zero, s1 = zero, u0 = zero, u1 = zero, t0 = zero, t1 = zero, v0 = zero, v1 = zero;
  const int vectors = Vectors > 0 ? Vectors : taps / 4;
#pragma GCC unroll 16
  for (int k = 0; k < vectors; ++k) {
    const int i = 4 * k;
    const __m256d c0 = LoadCoefficients<(Vectors > 0)>(h0 + i), c1 = LoadCoefficients<(Vectors > 0)>(h1 + i);
    if (k % 2 == 0) {
      s0 = _mm256_fmadd_pd(c0, _mm256_loadu_pd(a0 + i), s0);
      s1 = _mm256_fmadd_pd(c1, _mm256_loadu_pd(a1 + i), s1);
      if constexpr (Pair) {
        t0 = _mm256_fmadd_pd(c0, _mm256_loadu_pd(b0 + i), t0);
        t1 = _mm256_fmadd_pd(c1, _mm256_loadu_pd(b1 + i), t1);
      }
    } else {
      u0 = _mm256_fmadd_pd(c0, _mm256_loadu_pd(a0 + i), u0);
      u1 = _mm256_fmadd_pd(c1, _mm256_loadu_pd(a1 + i), u1);
      if constexpr (Pair) {
        v0 = _mm256_fmadd_pd(c0, _mm256_loadu_pd(b0 + i), v0);
        v1 = _mm256_fmadd_pd(c1, _mm256_loadu_pd(b1 + i), v1);
      }
    }
  }
  const __m256d sums =
      Totals(_mm256_add_pd(s0, u0), _mm256_add_pd(s1, u1), _mm256_add_pd(t0, v0), _mm256_add_pd(t1, v1));
  if (Vectors > 0 || 4 * vectors == taps)
    return sums;
  // Rows that end within a vector (the unfiltered copy of equal rates).
  alignas(32) double y[4];
  _mm256_store_pd(y, sums);
  for (int i = 4 * vectors; i < taps; ++i) {
    y[0] += h0[i] * a0[i];
    y[1] += h1[i] * a1[i];
    if constexpr (Pair) {
      y[2] += h0[i] * b0[i];
      y[3] += h1[i] * b1[i];
    }
  }
  return _mm256_load_pd(y);
}

// A run's odd last output goes through the same code (the second output
// repeats it), so that every output is summed in the same order however
// the runs are cut.
template <bool Pair, int Vectors>
__attribute__((target("avx2,fma"))) void AvxWidePolyphaseRun(TWidePolyphaseWalk& walk, const double* x0,
                                                             const double* x1, double* y0, double* y1,
                                                             int count)
{
  const double* const table = walk.table;
  const int taps = Vectors > 0 ? 4 * Vectors : walk.taps;
  const int64_t phases = walk.phases, step = walk.step, stepRemainder = walk.stepRemainder;
  int64_t phase = walk.phase, first = walk.first;
  const double* row = table + walk.row * taps;
  const double* const end = table + phases * taps;
  const auto advance = [&] {
    phase += stepRemainder;
    const int64_t carry = phase >= phases ? 1 : 0;
    phase -= carry * phases;
    first += step + carry;
    row += taps;
    if (row == end)
      row = table;
  };
  for (int j = 0; j < count; j += 2) {
    const double* h0 = row;
    const int64_t at0 = first;
    const bool two = j + 1 < count;
    if (two)
      advance();
    const double* h1 = row;
    const int64_t at1 = first;
    const double* b0 = Pair ? x1 + at0 : nullptr;
    const double* b1 = Pair ? x1 + at1 : nullptr;
    const __m256d sums = AvxWideTwoOutputs<Pair, Vectors>(h0, h1, x0 + at0, x0 + at1, b0, b1, taps);
    const __m128d low = _mm256_castpd256_pd128(sums);
    if (two) {
      _mm_storeu_pd(y0 + j, low);
      if constexpr (Pair)
        _mm_storeu_pd(y1 + j, _mm256_extractf128_pd(sums, 1));
    } else {
      _mm_store_sd(y0 + j, low);
      if constexpr (Pair)
        _mm_store_sd(y1 + j, _mm256_extractf128_pd(sums, 1));
    }
    advance();
  }
  walk.phase = phase;
  walk.first = first;
  walk.row = (row - table) / taps;
}

using TWideRun = void (*)(TWidePolyphaseWalk&, const double*, const double*, double*, double*, int);

// One period of rows, each loaded once for four outputs: of the streams x0
// and x1 (into y0 and y1), and of the same streams `apartFrames` further on
// (into y0 and y1 `apartOutputs` further on), which take the same rows when
// that is a whole number of periods. Every output is summed as
// AvxWideTwoOutputs sums it, so the cut between the runs changes nothing.
// The walk is left a period on, as after one stream's period.
template <int Vectors>
__attribute__((target("avx2,fma"))) void AvxWideFourStreamRun(TWidePolyphaseWalk& walk, const double* x0,
                                                              const double* x1, int64_t apartFrames,
                                                              int64_t apartOutputs, double* y0, double* y1)
{
  constexpr int taps = 4 * Vectors;
  const double* const table = walk.table;
  const int64_t period = walk.phases, step = walk.step, stepRemainder = walk.stepRemainder;
  int64_t phase = walk.phase, first = walk.first;
  const double* row = table + walk.row * taps;
  const double* const end = table + period * taps;
  for (int64_t j = 0; j < period; ++j) {
    const double* a = x0 + first;
    const double* b = x1 + first;
    const double* c = a + apartFrames;
    const double* d = b + apartFrames;
    const __m256d zero = _mm256_setzero_pd();
    __m256d sa = zero, sb = zero, sc = zero, sd = zero, ua = zero, ub = zero, uc = zero, ud = zero;
#pragma GCC unroll 16
    for (int k = 0; k < Vectors; ++k) {
      const int i = 4 * k;
      const __m256d h = _mm256_load_pd(row + i);
      if (k % 2 == 0) {
        sa = _mm256_fmadd_pd(h, _mm256_loadu_pd(a + i), sa);
        sb = _mm256_fmadd_pd(h, _mm256_loadu_pd(b + i), sb);
        sc = _mm256_fmadd_pd(h, _mm256_loadu_pd(c + i), sc);
        sd = _mm256_fmadd_pd(h, _mm256_loadu_pd(d + i), sd);
      } else {
        ua = _mm256_fmadd_pd(h, _mm256_loadu_pd(a + i), ua);
        ub = _mm256_fmadd_pd(h, _mm256_loadu_pd(b + i), ub);
        uc = _mm256_fmadd_pd(h, _mm256_loadu_pd(c + i), uc);
        ud = _mm256_fmadd_pd(h, _mm256_loadu_pd(d + i), ud);
      }
    }
    // Lanes: the output of each stream, then of each stream further on.
    const __m256d sums =
        Totals(_mm256_add_pd(sa, ua), _mm256_add_pd(sb, ub), _mm256_add_pd(sc, uc), _mm256_add_pd(sd, ud));
    const __m128d now = _mm256_castpd256_pd128(sums), next = _mm256_extractf128_pd(sums, 1);
    _mm_store_sd(y0 + j, now);
    _mm_storeh_pd(y1 + j, now);
    _mm_store_sd(y0 + apartOutputs + j, next);
    _mm_storeh_pd(y1 + apartOutputs + j, next);
    phase += stepRemainder;
    const int64_t carry = phase >= period ? 1 : 0;
    phase -= carry * period;
    first += step + carry;
    row += taps;
    if (row == end)
      row = table;
  }
  walk.phase = phase;
  walk.first = first;
  walk.row = (row - table) / taps;
}

using TFourStreamRun = void (*)(TWidePolyphaseWalk&, const double*, const double*, int64_t, int64_t, double*,
                                double*);

// The four-stream run for the walk's rows, or none for rows that are not
// whole aligned vectors (of which the pair's run takes the general loop).
template <int... Vectors>
TFourStreamRun AvxFourStreamRunFor(const TWidePolyphaseWalk& walk, std::integer_sequence<int, Vectors...>)
{
  static constexpr TFourStreamRun kRuns[] = {&AvxWideFourStreamRun<Vectors>...};
  const bool aligned = reinterpret_cast<uintptr_t>(walk.table) % 32 == 0;
  const int vectors = walk.taps / 4;
  if (aligned && walk.taps % 4 == 0 && vectors > 0 && vectors < int(std::size(kRuns)))
    return kRuns[vectors];
  return nullptr;
}

// The run for the walk's rows: unrolled for rows of up to 16 aligned
// vectors, the best quality's short filters; the loop for any other.
template <bool Pair, int... Vectors>
TWideRun AvxWideRunFor(const TWidePolyphaseWalk& walk, std::integer_sequence<int, Vectors...>)
{
  static constexpr TWideRun kRuns[] = {&AvxWidePolyphaseRun<Pair, Vectors>...};
  const bool aligned = reinterpret_cast<uintptr_t>(walk.table) % 32 == 0;
  const int vectors = walk.taps / 4;
  if (aligned && walk.taps % 4 == 0 && vectors < int(std::size(kRuns)))
    return kRuns[vectors];
  return kRuns[0];
}
#endif

} // namespace

float DotProduct(const float* a, const float* b, int count)
{
#if defined(__x86_64__)
  if (UseAvx2())
    return AvxDot(a, b, count);
#endif
  return PortableDot(a, b, count);
}

void DotProduct2(const float* h, const float* x0, const float* x1, int count, float& y0, float& y1)
{
#if defined(__x86_64__)
  if (UseAvx2()) {
    AvxDot2(h, x0, x1, count, y0, y1);
    return;
  }
#endif
  PortableDot2(h, x0, x1, count, y0, y1);
}

void PolyphaseRun(TPolyphaseWalk& walk, const float* x0, const float* x1, float* y0, float* y1, int count)
{
#if defined(__x86_64__)
  if (UseAvx2()) {
    AvxPolyphaseRun(walk, x0, x1, y0, y1, count);
    return;
  }
#endif
  for (int j = 0; j < count; ++j) {
    const float* h = walk.table + walk.phase * walk.taps;
    if (x1)
      PortableDot2(h, x0 + walk.first, x1 + walk.first, walk.taps, y0[j], y1[j]);
    else
      y0[j] = PortableDot(h, x0 + walk.first, walk.taps);
    walk.phase += walk.stepRemainder;
    walk.first += walk.step;
    if (walk.phase >= walk.phases) {
      walk.phase -= walk.phases;
      ++walk.first;
    }
  }
}

void PolyphaseRun(TWidePolyphaseWalk& walk, const double* x0, const double* x1, double* y0, double* y1,
                  int count)
{
#if defined(__x86_64__)
  if (UseAvx2()) {
    const auto vectors = std::make_integer_sequence<int, 17>();
    // The rows come round again every `phases` outputs, whose frames lie a
    // whole input period further on: the outputs of two periods share each
    // row load. The sums are the same, in the same order.
    const int64_t period = walk.phases;
    const int64_t periodFrames = walk.step * period + walk.stepRemainder;
    const TFourStreamRun fours = period > 0 ? AvxFourStreamRunFor(walk, vectors) : nullptr;
    if (x1) {
      // Two periods of the pair.
      if (fours)
        for (; count >= 2 * period; count -= int(2 * period), y0 += 2 * period, y1 += 2 * period) {
          fours(walk, x0, x1, periodFrames, period, y0, y1);
          walk.first += periodFrames;
        }
      AvxWideRunFor<true>(walk, vectors)(walk, x0, x1, y0, y1, count);
      return;
    }
    // A lone channel's periods four at a time, then two as a pair of
    // channels.
    if (fours)
      for (; count >= 4 * period; count -= int(4 * period), y0 += 4 * period) {
        fours(walk, x0, x0 + periodFrames, 2 * periodFrames, 2 * period, y0, y0 + period);
        walk.first += 3 * periodFrames;
      }
    if (period > 0 && count >= 2 * period) {
      const TWideRun pairs = AvxWideRunFor<true>(walk, vectors);
      for (; count >= 2 * period; count -= int(2 * period), y0 += 2 * period) {
        pairs(walk, x0, x0 + periodFrames, y0, y0 + period, int(period));
        walk.first += periodFrames;
      }
    }
    AvxWideRunFor<false>(walk, vectors)(walk, x0, nullptr, y0, nullptr, count);
    return;
  }
#endif
  for (int j = 0; j < count; ++j) {
    const double* h = walk.table + walk.row * walk.taps;
    if (x1)
      PortableWideDot2(h, x0 + walk.first, x1 + walk.first, walk.taps, y0[j], y1[j]);
    else
      y0[j] = PortableWideDot(h, x0 + walk.first, walk.taps);
    walk.phase += walk.stepRemainder;
    walk.first += walk.step;
    if (walk.phase >= walk.phases) {
      walk.phase -= walk.phases;
      ++walk.first;
    }
    if (++walk.row == walk.phases)
      walk.row = 0;
  }
}

double DotProduct(const double* a, const double* b, int count)
{
#if defined(__x86_64__)
  if (UseAvx2())
    return AvxWideDot(a, b, count);
#endif
  return PortableWideDot(a, b, count);
}

void DotProduct2(const double* h, const double* x0, const double* x1, int count, double& y0, double& y1)
{
#if defined(__x86_64__)
  if (UseAvx2()) {
    AvxWideDot2(h, x0, x1, count, y0, y1);
    return;
  }
#endif
  PortableWideDot2(h, x0, x1, count, y0, y1);
}
