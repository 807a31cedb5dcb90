#include "foundation/dsp/FirFilter.h"

#include "foundation/dsp/VectorOps.h"
#include "foundation/dsp/VectorUnits.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kAvxFactor = 4;
constexpr int kAvxOutputs = 16;

// The n outputs of the taps over x (which holds the history before it),
// tap by tap over the run, so that the inner loop runs over independent
// outputs and vectorises.
void ConvolveTapByTap(const std::vector<float>& taps, const float* x, float* y, int n)
{
  std::fill(y, y + n, 0.0f);
  for (int i = 0; i < int(taps.size()); ++i) {
    const float h = taps[i];
    const float* const xs = x - i;
    for (int k = 0; k < n; ++k)
      y[k] += h * xs[k];
  }
}

// The larger of |value| and best; a value that is not a number never wins.
inline float LargerMagnitude(float value, float best)
{
  return std::fabs(value) > best ? std::fabs(value) : best;
}

#if defined(__x86_64__)

// Sixteen input samples' outputs of all four phases at a time: the eight
// running sums stay in registers over the taps (the portable loop loads
// and stores each output once per tap) and enough of them run at once to
// hide the latency of the fused multiply-add. Each sample is loaded once
// for the four phases. The tail goes through the same fused steps one
// output at a time, so that an output does not depend on where the runs
// are cut.
// With `peak`, the outputs are not stored: their largest magnitude is kept
// there instead (a value that is not a number never becomes it).
__attribute__((target("avx2,fma"))) void AvxInterpolateFour(const std::vector<std::vector<float>>& phases,
                                                            const float* x, float* out, int n,
                                                            float* peak = nullptr)
{
  const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
  __m256 largest = _mm256_setzero_ps();
  const float* const h[kAvxFactor] = {phases[0].data(), phases[1].data(), phases[2].data(), phases[3].data()};
  int shortest = int(phases[0].size());
  for (const std::vector<float>& taps : phases)
    shortest = std::min(shortest, int(taps.size()));
  int k = 0;
  for (; k + kAvxOutputs <= n; k += kAvxOutputs) {
    __m256 a[kAvxFactor], b[kAvxFactor];
    for (int p = 0; p < kAvxFactor; ++p)
      a[p] = b[p] = _mm256_setzero_ps();
    for (int i = 0; i < shortest; ++i) {
      const __m256 xa = _mm256_loadu_ps(x + k - i), xb = _mm256_loadu_ps(x + k + 8 - i);
      for (int p = 0; p < kAvxFactor; ++p) {
        const __m256 tap = _mm256_broadcast_ss(h[p] + i);
        a[p] = _mm256_fmadd_ps(tap, xa, a[p]);
        b[p] = _mm256_fmadd_ps(tap, xb, b[p]);
      }
    }
    // The longer phases' last taps.
    for (int p = 0; p < kAvxFactor; ++p)
      for (int i = shortest; i < int(phases[p].size()); ++i) {
        const __m256 tap = _mm256_broadcast_ss(h[p] + i);
        a[p] = _mm256_fmadd_ps(tap, _mm256_loadu_ps(x + k - i), a[p]);
        b[p] = _mm256_fmadd_ps(tap, _mm256_loadu_ps(x + k + 8 - i), b[p]);
      }
    if (peak) {
      for (int p = 0; p < kAvxFactor; ++p)
        largest = _mm256_max_ps(_mm256_and_ps(a[p], magnitude),
                                _mm256_max_ps(_mm256_and_ps(b[p], magnitude), largest));
      continue;
    }
    // Phases to frames: each group of four outputs is one input sample's.
    for (__m256* s : {a, b}) {
      const __m256 t0 = _mm256_unpacklo_ps(s[0], s[1]), t1 = _mm256_unpackhi_ps(s[0], s[1]);
      const __m256 t2 = _mm256_unpacklo_ps(s[2], s[3]), t3 = _mm256_unpackhi_ps(s[2], s[3]);
      const __m256 f04 = _mm256_shuffle_ps(t0, t2, 0x44), f15 = _mm256_shuffle_ps(t0, t2, 0xEE);
      const __m256 f26 = _mm256_shuffle_ps(t1, t3, 0x44), f37 = _mm256_shuffle_ps(t1, t3, 0xEE);
      float* const y = out + (k + (s == a ? 0 : 8)) * kAvxFactor;
      _mm256_storeu_ps(y, _mm256_permute2f128_ps(f04, f15, 0x20));
      _mm256_storeu_ps(y + 8, _mm256_permute2f128_ps(f26, f37, 0x20));
      _mm256_storeu_ps(y + 16, _mm256_permute2f128_ps(f04, f15, 0x31));
      _mm256_storeu_ps(y + 24, _mm256_permute2f128_ps(f26, f37, 0x31));
    }
  }
  for (; k < n; ++k)
    for (int p = 0; p < kAvxFactor; ++p) {
      float sum = 0.0f;
      for (int i = 0; i < int(phases[p].size()); ++i)
        sum = _mm_cvtss_f32(_mm_fmadd_ss(_mm_set_ss(h[p][i]), _mm_set_ss(x[k - i]), _mm_set_ss(sum)));
      if (peak)
        *peak = LargerMagnitude(sum, *peak);
      else
        out[k * kAvxFactor + p] = sum;
    }
  if (peak) {
    float lanes[8];
    _mm256_storeu_ps(lanes, largest);
    for (const float lane : lanes)
      *peak = LargerMagnitude(lane, *peak);
  }
}

// The largest magnitude of the outputs AvxInterpolateFour gives, from the
// same fused steps in the same order for every output, thirty-two input
// samples at a time in the 512-bit registers (then sixteen, then one).
__attribute__((target("avx512f,avx2,fma"))) float
Avx512PeakOfFour(const std::vector<std::vector<float>>& phases, const float* x, int n)
{
  const float* const h[kAvxFactor] = {phases[0].data(), phases[1].data(), phases[2].data(), phases[3].data()};
  const int sizes[kAvxFactor] = {int(phases[0].size()), int(phases[1].size()), int(phases[2].size()),
                                 int(phases[3].size())};
  const int shortest = *std::min_element(sizes, sizes + kAvxFactor);
  __m512 largest = _mm512_setzero_ps();
  int k = 0;
  for (; k + 2 * kAvxOutputs <= n; k += 2 * kAvxOutputs) {
    __m512 a[kAvxFactor], b[kAvxFactor];
    for (int p = 0; p < kAvxFactor; ++p)
      a[p] = b[p] = _mm512_setzero_ps();
    for (int i = 0; i < shortest; ++i) {
      const __m512 xa = _mm512_loadu_ps(x + k - i), xb = _mm512_loadu_ps(x + k + kAvxOutputs - i);
      for (int p = 0; p < kAvxFactor; ++p) {
        const __m512 tap = _mm512_set1_ps(h[p][i]);
        a[p] = _mm512_fmadd_ps(tap, xa, a[p]);
        b[p] = _mm512_fmadd_ps(tap, xb, b[p]);
      }
    }
    for (int p = 0; p < kAvxFactor; ++p) {
      for (int i = shortest; i < sizes[p]; ++i) {
        const __m512 tap = _mm512_set1_ps(h[p][i]);
        a[p] = _mm512_fmadd_ps(tap, _mm512_loadu_ps(x + k - i), a[p]);
        b[p] = _mm512_fmadd_ps(tap, _mm512_loadu_ps(x + k + kAvxOutputs - i), b[p]);
      }
      largest = _mm512_max_ps(_mm512_abs_ps(a[p]), _mm512_max_ps(_mm512_abs_ps(b[p]), largest));
    }
  }
  for (; k + kAvxOutputs <= n; k += kAvxOutputs)
    for (int p = 0; p < kAvxFactor; ++p) {
      __m512 a = _mm512_setzero_ps();
      for (int i = 0; i < sizes[p]; ++i)
        a = _mm512_fmadd_ps(_mm512_set1_ps(h[p][i]), _mm512_loadu_ps(x + k - i), a);
      largest = _mm512_max_ps(_mm512_abs_ps(a), largest);
    }
  float peak = _mm512_reduce_max_ps(largest);
  for (; k < n; ++k)
    for (int p = 0; p < kAvxFactor; ++p) {
      float sum = 0.0f;
      for (int i = 0; i < sizes[p]; ++i)
        sum = _mm_cvtss_f32(_mm_fmadd_ss(_mm_set_ss(h[p][i]), _mm_set_ss(x[k - i]), _mm_set_ss(sum)));
      peak = LargerMagnitude(sum, peak);
    }
  return peak;
}

#endif

} // namespace

TFirState::TFirState(const float* taps, int count, int maxBlock, int factor)
    : m_taps(taps, taps + std::max(count, 0)), m_maxBlock(std::max(maxBlock, 0)),
      m_factor(std::max(factor, 1))
{
  if (m_taps.empty())
    m_taps.push_back(0.0f);
  const int tapCount = int(m_taps.size());
  if (m_factor == 1) {
    m_history = tapCount - 1;
  } else {
    // Output phase p (of each group of `factor` outputs) sees only the taps
    // p, p + factor, p + 2 factor ... over the input samples.
    m_phases.resize(m_factor);
    for (int p = 0; p < m_factor; ++p)
      for (int j = p; j < tapCount; j += m_factor)
        m_phases[p].push_back(m_taps[j]);
    m_history = int(m_phases[0].size()) - 1;
    m_phaseOut.resize(m_maxBlock);
  }
  m_line.assign(m_history + m_maxBlock, 0.0f);
}

void TFirState::Clear()
{
  std::fill(m_line.begin(), m_line.end(), 0.0f);
}

void TFirState::Filter(const float* in, float* out, int n)
{
  n = std::min(n, m_maxBlock);
  if (n <= 0)
    return;
  float* const line = m_line.data();
  std::memcpy(line + m_history, in, sizeof(float) * n);
  ConvolveTapByTap(m_taps, line + m_history, out, n);
  std::memmove(line, line + n, sizeof(float) * m_history);
}

void TFirState::Interpolate(const float* in, float* out, int n)
{
  if (m_factor == 1) {
    Filter(in, out, n);
    return;
  }
  n = std::min(n, m_maxBlock);
  if (n <= 0)
    return;
  float* const line = m_line.data();
  std::memcpy(line + m_history, in, sizeof(float) * n);
  const float* const x = line + m_history;
#if defined(__x86_64__)
  const bool vectors = m_factor == kAvxFactor && UseAvx2();
  if (vectors)
    AvxInterpolateFour(m_phases, x, out, n);
#else
  const bool vectors = false;
#endif
  if (!vectors) {
    float* const y = m_phaseOut.data();
    for (int p = 0; p < m_factor; ++p) {
      ConvolveTapByTap(m_phases[p], x, y, n);
      for (int k = 0; k < n; ++k)
        out[k * m_factor + p] = y[k];
    }
  }
  std::memmove(line, line + n, sizeof(float) * m_history);
}

float TFirState::InterpolatePeak(const float* in, int n, float* scratch)
{
#if defined(__x86_64__)
  const bool vectors = m_factor == kAvxFactor && UseAvx2();
#else
  const bool vectors = false;
#endif
  n = std::min(n, m_maxBlock);
  if (n <= 0)
    return 0.0f;
  if (!vectors) {
    Interpolate(in, scratch, n);
    return VectorFindMaxAbs(scratch, n * m_factor);
  }
  float* const line = m_line.data();
  std::memcpy(line + m_history, in, sizeof(float) * n);
  const float* const x = line + m_history;
  float peak = 0.0f;
#if defined(__x86_64__)
  if (UseAvx512())
    peak = Avx512PeakOfFour(m_phases, x, n);
  else
    AvxInterpolateFour(m_phases, x, nullptr, n, &peak);
#endif
  std::memmove(line, line + n, sizeof(float) * m_history);
  return peak;
}
