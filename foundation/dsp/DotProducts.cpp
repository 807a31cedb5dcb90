#include "foundation/dsp/DotProducts.h"

#include "foundation/dsp/VectorUnits.h"

#include <immintrin.h>

#include <algorithm>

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
