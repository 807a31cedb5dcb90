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
// The rounding bound of the copy phase's shortcut holds for this many taps.
constexpr size_t kMostCopyPhaseTaps = 32;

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

// The largest magnitude of the outputs of one phase from `first` to n, one
// fused step per tap in tap order, as the vector loops take them.
__attribute__((target("avx2,fma"))) float ScalarPeakOfPhase(const float* h, int size, const float* x,
                                                            int first, int n, float peak)
{
  for (int k = first; k < n; ++k) {
    float sum = 0.0f;
    for (int i = 0; i < size; ++i)
      sum = _mm_cvtss_f32(_mm_fmadd_ss(_mm_set_ss(h[i]), _mm_set_ss(x[k - i]), _mm_set_ss(sum)));
    peak = LargerMagnitude(sum, peak);
  }
  return peak;
}

// The largest magnitude of the first n16 (a multiple of 16) outputs of
// kCount phases, from the same fused steps in the same order for every
// output as AvxInterpolateFour takes: sixty-four outputs of each phase at a
// time, so that enough independent sums run to hide the latency of the
// fused multiply-add, then sixteen.
template <int kCount>
__attribute__((target("avx512f,avx2,fma"))) __m512 Avx512PeakOfPhases(const float* const* h, const int* sizes,
                                                                      const float* x, int n16, __m512 largest)
{
  constexpr int kBlocks = 4;
  const int shortest = *std::min_element(sizes, sizes + kCount);
  int k = 0;
  for (; k + kBlocks * kAvxOutputs <= n16; k += kBlocks * kAvxOutputs) {
    __m512 sum[kCount][kBlocks];
    for (int p = 0; p < kCount; ++p)
      for (int b = 0; b < kBlocks; ++b)
        sum[p][b] = _mm512_setzero_ps();
    for (int i = 0; i < shortest; ++i) {
      // Each load serves every phase: kept in a register, not folded into
      // each multiply-add, where the loads (most of them across two cache
      // lines) and not the arithmetic would bound the loop.
      __m512 xs[kBlocks];
      for (int b = 0; b < kBlocks; ++b) {
        xs[b] = _mm512_loadu_ps(x + k + b * kAvxOutputs - i);
        asm("" : "+v"(xs[b]));
      }
      for (int p = 0; p < kCount; ++p) {
        const __m512 tap = _mm512_set1_ps(h[p][i]);
        for (int b = 0; b < kBlocks; ++b)
          sum[p][b] = _mm512_fmadd_ps(tap, xs[b], sum[p][b]);
      }
    }
    for (int p = 0; p < kCount; ++p) {
      // The longer phases' last taps.
      for (int i = shortest; i < sizes[p]; ++i) {
        const __m512 tap = _mm512_set1_ps(h[p][i]);
        for (int b = 0; b < kBlocks; ++b)
          sum[p][b] = _mm512_fmadd_ps(tap, _mm512_loadu_ps(x + k + b * kAvxOutputs - i), sum[p][b]);
      }
      for (int b = 0; b < kBlocks; ++b)
        largest = _mm512_max_ps(_mm512_abs_ps(sum[p][b]), largest);
    }
  }
  for (; k < n16; k += kAvxOutputs)
    for (int p = 0; p < kCount; ++p) {
      __m512 a = _mm512_setzero_ps();
      for (int i = 0; i < sizes[p]; ++i)
        a = _mm512_fmadd_ps(_mm512_set1_ps(h[p][i]), _mm512_loadu_ps(x + k - i), a);
      largest = _mm512_max_ps(_mm512_abs_ps(a), largest);
    }
  return largest;
}

// The largest magnitude of x[first .. last) (a value that is not a number
// never becomes it).
__attribute__((target("avx512f"))) float Avx512LargestMagnitude(const float* x, int first, int last)
{
  __m512 largest = _mm512_setzero_ps();
  int k = first;
  for (; k + kAvxOutputs <= last; k += kAvxOutputs)
    largest = _mm512_max_ps(_mm512_abs_ps(_mm512_loadu_ps(x + k)), largest);
  float peak = _mm512_reduce_max_ps(largest);
  for (; k < last; ++k)
    peak = LargerMagnitude(x[k], peak);
  return peak;
}

// The largest magnitude of the four phases' outputs, as AvxInterpolateFour
// would give them. A phase that all but copies its centre input (`copy`,
// -1 for none: its other taps are tiny) is not convolved wholesale: its
// output can only be the peak where the input at its centre comes within a
// hair of the other phases' peak, and only there are its sums taken, so
// that the peak stays the same bit for bit for a quarter less work.
__attribute__((target("avx512f,avx2,fma"))) float
Avx512PeakOfFour(const std::vector<std::vector<float>>& phases, const TFirState::TCopyPhase& copy,
                 const float* x, int n)
{
  const int n16 = n / kAvxOutputs * kAvxOutputs;
  const float* h[kAvxFactor];
  int sizes[kAvxFactor];
  int count = 0;
  for (int p = 0; p < kAvxFactor; ++p)
    if (p != copy.phase) {
      h[count] = phases[size_t(p)].data();
      sizes[count++] = int(phases[size_t(p)].size());
    }
  const __m512 largest = count == kAvxFactor
                             ? Avx512PeakOfPhases<kAvxFactor>(h, sizes, x, n16, _mm512_setzero_ps())
                             : Avx512PeakOfPhases<kAvxFactor - 1>(h, sizes, x, n16, _mm512_setzero_ps());
  float peak = _mm512_reduce_max_ps(largest);
  for (int p = 0; p < kAvxFactor; ++p)
    peak = ScalarPeakOfPhase(phases[size_t(p)].data(), int(phases[size_t(p)].size()), x, n16, n, peak);
  if (count == kAvxFactor)
    return peak;
  // Each output of the copy phase is at most |centre tap × centre input|
  // plus its other taps over the largest input the run sees, with the
  // rounding of its (at most 32) fused steps: where the centre input lies
  // below this bar, the output lies below the peak already found. A bar at
  // or below 0 (or not a number: an infinite input) takes every output.
  const std::vector<float>& taps = phases[size_t(copy.phase)];
  const double inputPeak = Avx512LargestMagnitude(x, 1 - int(taps.size()), n);
  const double bar = (double(peak) - 2.0 * copy.others * inputPeak - 0x1p-140) /
                     (std::fabs(double(taps[size_t(copy.centre)])) * (1.0 + 0x1p-18));
  const bool everyOutput = !(bar > 0.0);
  const __m512 bars = _mm512_set1_ps(everyOutput ? 0.0f : float(bar));
  const float* const centre = x - copy.centre;
  __m512 near = _mm512_setzero_ps();
  for (int k = 0; k < n16; k += kAvxOutputs) {
    if (!everyOutput && !_mm512_cmp_ps_mask(_mm512_abs_ps(_mm512_loadu_ps(centre + k)), bars, _CMP_GE_OQ))
      continue;
    __m512 a = _mm512_setzero_ps();
    for (int i = 0; i < int(taps.size()); ++i)
      a = _mm512_fmadd_ps(_mm512_set1_ps(taps[size_t(i)]), _mm512_loadu_ps(x + k - i), a);
    near = _mm512_max_ps(_mm512_abs_ps(a), near);
  }
  return LargerMagnitude(_mm512_reduce_max_ps(near), peak);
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
    FindCopyPhase();
  }
  m_line.assign(m_history + m_maxBlock, 0.0f);
}

void TFirState::FindCopyPhase()
{
  for (int p = 0; p < m_factor; ++p) {
    const std::vector<float>& taps = m_phases[size_t(p)];
    if (taps.size() > kMostCopyPhaseTaps)
      continue;
    int centre = 0;
    for (int i = 0; i < int(taps.size()); ++i)
      if (std::fabs(taps[size_t(i)]) > std::fabs(taps[size_t(centre)]))
        centre = i;
    double others = 0.0;
    for (int i = 0; i < int(taps.size()); ++i)
      if (i != centre)
        others += std::fabs(double(taps[size_t(i)]));
    if (taps[size_t(centre)] != 0.0f && others <= std::fabs(double(taps[size_t(centre)])) * 0x1p-20) {
      m_copyPhase = {.phase = p, .centre = centre, .others = others};
      return;
    }
  }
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
  n = std::min(n, m_maxBlock);
  if (n <= 0)
    return 0.0f;
  float* const line = m_line.data();
  std::memcpy(line + m_history, in, sizeof(float) * n);
  const float peak = PeakInPlace(line + m_history, n, scratch);
  std::memmove(line, line + n, sizeof(float) * m_history);
  return peak;
}

float TFirState::PeakInPlace(const float* x, int n, float* scratch) const
{
  if (n <= 0)
    return 0.0f;
#if defined(__x86_64__)
  if (m_factor == kAvxFactor && UseAvx2()) {
    if (UseAvx512())
      return Avx512PeakOfFour(m_phases, m_copyPhase, x, n);
    float peak = 0.0f;
    AvxInterpolateFour(m_phases, x, nullptr, n, &peak);
    return peak;
  }
#endif
  if (m_factor == 1) {
    ConvolveTapByTap(m_taps, x, scratch, n);
    return VectorFindMaxAbs(scratch, n);
  }
  float peak = 0.0f;
  for (const std::vector<float>& taps : m_phases) {
    ConvolveTapByTap(taps, x, scratch, n);
    peak = std::max(peak, VectorFindMaxAbs(scratch, n));
  }
  return peak;
}
