#include "foundation/dsp/DotProducts.h"

#include <immintrin.h>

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

// Both channels' eight lanes summed in one go.
__attribute__((target("avx2,fma"))) void Horizontal2(__m256 s, __m256 t, float& a, float& b)
{
  const __m256 h = _mm256_hadd_ps(s, t); // s01 s23 t01 t23 | s45 s67 t45 t67
  const __m128 q = _mm_add_ps(_mm256_castps256_ps128(h), _mm256_extractf128_ps(h, 1));
  const __m128 d = _mm_hadd_ps(q, q); // s, t, s, t
  a = _mm_cvtss_f32(d);
  b = _mm_cvtss_f32(_mm_shuffle_ps(d, d, 1));
}

__attribute__((target("avx2,fma"))) void AvxPolyphaseRun(TPolyphaseWalk& walk, const float* x0,
                                                         const float* x1, float* y0, float* y1, int count)
{
  const int taps = walk.taps;
  const int vectorTaps = taps & ~7;
  int64_t phase = walk.phase, first = walk.first;
  for (int j = 0; j < count; ++j) {
    const float* h = walk.table + phase * taps;
    const float* a = x0 + first;
    if (x1) {
      const float* b = x1 + first;
      __m256 s = _mm256_setzero_ps(), t = s, s1 = s, t1 = s;
      int i = 0;
      for (; i + 16 <= vectorTaps; i += 16) {
        const __m256 c = _mm256_loadu_ps(h + i), d = _mm256_loadu_ps(h + i + 8);
        s = _mm256_fmadd_ps(c, _mm256_loadu_ps(a + i), s);
        t = _mm256_fmadd_ps(c, _mm256_loadu_ps(b + i), t);
        s1 = _mm256_fmadd_ps(d, _mm256_loadu_ps(a + i + 8), s1);
        t1 = _mm256_fmadd_ps(d, _mm256_loadu_ps(b + i + 8), t1);
      }
      if (i < vectorTaps) {
        const __m256 c = _mm256_loadu_ps(h + i);
        s = _mm256_fmadd_ps(c, _mm256_loadu_ps(a + i), s);
        t = _mm256_fmadd_ps(c, _mm256_loadu_ps(b + i), t);
      }
      float u, v;
      Horizontal2(_mm256_add_ps(s, s1), _mm256_add_ps(t, t1), u, v);
      for (int i = vectorTaps; i < taps; ++i) {
        u += h[i] * a[i];
        v += h[i] * b[i];
      }
      y0[j] = u;
      y1[j] = v;
    } else {
      __m256 s = _mm256_setzero_ps();
      for (int i = 0; i < vectorTaps; i += 8)
        s = _mm256_fmadd_ps(_mm256_loadu_ps(h + i), _mm256_loadu_ps(a + i), s);
      float u = Horizontal(s);
      for (int i = vectorTaps; i < taps; ++i)
        u += h[i] * a[i];
      y0[j] = u;
    }
    phase += walk.stepRemainder;
    first += walk.step;
    if (phase >= walk.phases) {
      phase -= walk.phases;
      ++first;
    }
  }
  walk.phase = phase;
  walk.first = first;
}

bool HasAvx2()
{
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return has;
}

#else

bool HasAvx2()
{
  return false;
}

#endif

} // namespace

float DotProduct(const float* a, const float* b, int count)
{
#if defined(__x86_64__)
  if (HasAvx2())
    return AvxDot(a, b, count);
#endif
  return PortableDot(a, b, count);
}

void DotProduct2(const float* h, const float* x0, const float* x1, int count, float& y0, float& y1)
{
#if defined(__x86_64__)
  if (HasAvx2()) {
    AvxDot2(h, x0, x1, count, y0, y1);
    return;
  }
#endif
  PortableDot2(h, x0, x1, count, y0, y1);
}

void PolyphaseRun(TPolyphaseWalk& walk, const float* x0, const float* x1, float* y0, float* y1, int count)
{
#if defined(__x86_64__)
  if (HasAvx2()) {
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
