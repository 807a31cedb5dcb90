/*
 * Keeps a running highest and lowest value, started at the opposite infinities so that the first
 * real sample replaces both. VectorSampleExtremes chooses the path at each call, and a run too
 * short for one register is handed down: AVX2 to SSE2 below eight values, SSE2 to the scalar loop
 * below four. Nothing is kept between calls, and the loads are unaligned, so a run may start at
 * any float.
 */
#include "gui/waveview/SampleExtremes.h"

#include "foundation/dsp/VectorUnits.h"

#include <algorithm>
#include <limits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// maxps and minps answer their second operand when either is NaN: with the
// running extreme second, a NaN sample leaves it as it is. Taking a sample
// twice does not change an extreme either, so the last part of a run that
// fills no whole register is read as the register ending at the run's end.
TSampleExtremes PortableExtremes(const float* values, int n)
{
  float high = -kInfinity, low = kInfinity;
  for (int i = 0; i < n; ++i) {
    // A comparison with NaN is false, so the old extreme stays, as in the vector paths.
    high = values[i] > high ? values[i] : high;
    low = values[i] < low ? values[i] : low;
  }
  return {high, low};
}

#if defined(__x86_64__)
TSampleExtremes Sse2Extremes(const float* values, int n)
{
  if (n < 4)
    return PortableExtremes(values, n);
  // Four independent pairs of extremes let successive registers be folded without each waiting for
  // the one before.
  __m128 high[4], low[4];
  for (int k = 0; k < 4; ++k) {
    high[k] = _mm_set1_ps(-kInfinity);
    low[k] = _mm_set1_ps(kInfinity);
  }
  int i = 0;
  for (; i + 16 <= n; i += 16)
    for (int k = 0; k < 4; ++k) {
      const __m128 v = _mm_loadu_ps(values + i + 4 * k);
      high[k] = _mm_max_ps(v, high[k]);
      low[k] = _mm_min_ps(v, low[k]);
    }
  for (; i + 4 <= n; i += 4) {
    const __m128 v = _mm_loadu_ps(values + i);
    high[0] = _mm_max_ps(v, high[0]);
    low[0] = _mm_min_ps(v, low[0]);
  }
  // With n = 23 the loops stop at i = 20 and this register takes samples 19 to 22, sample 19 for
  // the second time. The check for n < 4 keeps the start from falling before the run.
  if (i < n) {
    const __m128 v = _mm_loadu_ps(values + n - 4);
    high[1] = _mm_max_ps(v, high[1]);
    low[1] = _mm_min_ps(v, low[1]);
  }
  __m128 h = _mm_max_ps(_mm_max_ps(high[0], high[1]), _mm_max_ps(high[2], high[3]));
  __m128 l = _mm_min_ps(_mm_min_ps(low[0], low[1]), _mm_min_ps(low[2], low[3]));
  // The upper two lanes are folded onto the lower two, then lane 1 onto lane 0, which ends up with
  // the extreme of all four.
  h = _mm_max_ps(h, _mm_movehl_ps(h, h));
  l = _mm_min_ps(l, _mm_movehl_ps(l, l));
  h = _mm_max_ss(h, _mm_shuffle_ps(h, h, 1));
  l = _mm_min_ss(l, _mm_shuffle_ps(l, l, 1));
  return {_mm_cvtss_f32(h), _mm_cvtss_f32(l)};
}

__attribute__((target("avx2"))) TSampleExtremes Avx2Extremes(const float* values, int n)
{
  if (n < 8)
    return Sse2Extremes(values, n);
  __m256 high[4], low[4];
  for (int k = 0; k < 4; ++k) {
    high[k] = _mm256_set1_ps(-kInfinity);
    low[k] = _mm256_set1_ps(kInfinity);
  }
  int i = 0;
  for (; i + 32 <= n; i += 32)
    for (int k = 0; k < 4; ++k) {
      const __m256 v = _mm256_loadu_ps(values + i + 8 * k);
      high[k] = _mm256_max_ps(v, high[k]);
      low[k] = _mm256_min_ps(v, low[k]);
    }
  // Fewer than 32 samples are left here, so at most three whole registers: k stays within 0 to 2
  // and pair 3 is free for the tail.
  for (int k = 0; i + 8 <= n; i += 8, ++k) {
    const __m256 v = _mm256_loadu_ps(values + i);
    high[k] = _mm256_max_ps(v, high[k]);
    low[k] = _mm256_min_ps(v, low[k]);
  }
  if (i < n) {
    const __m256 v = _mm256_loadu_ps(values + n - 8);
    high[3] = _mm256_max_ps(v, high[3]);
    low[3] = _mm256_min_ps(v, low[3]);
  }
  const __m256 h8 = _mm256_max_ps(_mm256_max_ps(high[0], high[1]), _mm256_max_ps(high[2], high[3]));
  const __m256 l8 = _mm256_min_ps(_mm256_min_ps(low[0], low[1]), _mm256_min_ps(low[2], low[3]));
  __m128 h = _mm_max_ps(_mm256_castps256_ps128(h8), _mm256_extractf128_ps(h8, 1));
  __m128 l = _mm_min_ps(_mm256_castps256_ps128(l8), _mm256_extractf128_ps(l8, 1));
  h = _mm_max_ps(h, _mm_movehl_ps(h, h));
  l = _mm_min_ps(l, _mm_movehl_ps(l, l));
  h = _mm_max_ss(h, _mm_shuffle_ps(h, h, 1));
  l = _mm_min_ss(l, _mm_shuffle_ps(l, l, 1));
  return {_mm_cvtss_f32(h), _mm_cvtss_f32(l)};
}
#endif

} // namespace

TSampleExtremes VectorSampleExtremes(const float* values, int n)
{
#if defined(__x86_64__)
  return UseAvx2() ? Avx2Extremes(values, n) : Sse2Extremes(values, n);
#else
  return PortableExtremes(values, n);
#endif
}
