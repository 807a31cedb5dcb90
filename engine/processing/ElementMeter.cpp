#include "engine/processing/ElementMeter.h"

#include "foundation/core/TResult.h"
#include "foundation/dsp/VectorUnits.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <new>

void TElementMeter::Clear()
{
  m_peaks.clear();
  m_overs.clear();
  m_positions.clear();
  m_lines.clear();
  m_delay = 0;
}

void TElementMeter::SizeArrays()
{
  m_peaks.assign(kMaxChannels, 0.0f);
  m_overs.assign(kMaxChannels, 0);
  m_positions.assign(kMaxChannels, 0);
}

void TElementMeter::ZeroLevels()
{
  std::fill(m_peaks.begin(), m_peaks.end(), 0.0f);
  std::fill(m_overs.begin(), m_overs.end(), 0);
}

void TElementMeter::SetDelay(int frames, int channels)
{
  m_lines.clear();
  m_delay = frames;
  std::fill(m_positions.begin(), m_positions.end(), 0);
  ZeroLevels();
  if (frames <= 0 || m_peakMode == 0)
    return;
  // Metered without delay rather than not at all when there is no memory.
  if (!ResultOf(QString(),
                [&] { m_lines.assign(std::min(channels, kMaxChannels), std::vector<float>(frames, 0.0f)); }))
    m_lines.clear();
}

int TElementMeter::PeaksOn(bool sticky, int channels)
{
  const int previous = m_peakMode;
  if (previous == 0) {
    m_peakMode = sticky ? -1 : 1;
    SetDelay(m_delay, channels);
  }
  return previous;
}

int TElementMeter::PeaksOff()
{
  const int previous = m_peakMode;
  if (previous != -1) {
    m_lines.clear();
    m_peakMode = 0;
  }
  return previous;
}

int TElementMeter::OversOn(bool sticky)
{
  const int previous = m_overMode;
  std::fill(m_overs.begin(), m_overs.end(), 0);
  if (sticky)
    m_overMode = -1;
  else if (m_overMode == 0)
    m_overMode = 1;
  return previous;
}

int TElementMeter::OversOff()
{
  const int previous = m_overMode;
  if (previous != -1)
    m_overMode = 0;
  return previous;
}

bool TElementMeter::TakePeaks(float* out, int count, int channels, bool opened)
{
  if (!out || count <= 0)
    return false;
  const bool copy = opened && m_peakMode != 0 && !m_peaks.empty();
  const int copied = copy ? std::min({count, channels, kMaxChannels}) : 0;
  for (int c = 0; c < copied; ++c) {
    out[c] = m_peaks[c];
    m_peaks[c] = 0.0f;
  }
  std::fill(out + copied, out + count, 0.0f);
  return copy;
}

void TElementMeter::TakeOvers(int* out, int count, int channels, bool opened)
{
  if (!out || count <= 0)
    return;
  const bool copy = opened && m_overMode != 0 && !m_overs.empty();
  const int copied = copy ? std::min({count, channels, kMaxChannels}) : 0;
  for (int c = 0; c < copied; ++c) {
    out[c] = m_overs[c];
    m_overs[c] = 0;
  }
  std::fill(out + copied, out + count, 0);
}

namespace {

// The lanes of the measuring loops: eight independent maxima and counts.
constexpr int kLanes = 8;
// Below this the wider registers' set-up and final reduction cost more than
// their halved loop saves.
constexpr int kWiderFrames = 256;

struct TMeasure
{
  float peak = 0.0f;
  int overs = 0;
};

// The largest magnitude of the samples (0 for none) and, when asked, how
// many lie beyond full scale. A NaN raises neither, as fmax would have it,
// so the order in which pieces are measured does not matter; |x| > 1 is the
// same test as x < -1 or x > 1.
//
// Through a delay line, the samples arriving take the places of those
// leaving it: the peak is of what leaves, the overs of what arrives, in the
// same pass. The line keeps magnitudes, the only thing read of it, so that
// what leaves needs no masking. Each place is read before it is written, so
// that no load waits on an earlier store to an address that merely looks
// alike.
template <bool kThroughLine> TMeasure Walk(float* line, const float* samples, int frames, bool countOvers)
{
  alignas(16) float peaks[kLanes] = {};
  alignas(16) int overs[kLanes] = {};
  int i = 0;
#if defined(__SSE2__)
  // maxps answers its second operand when the first is NaN, as the plain
  // loop below does.
  const __m128 magnitudeBits = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
  const __m128 fullScale = _mm_set1_ps(1.0f);
  __m128 peaksLow = _mm_setzero_ps(), peaksHigh = peaksLow;
  __m128i oversLow = _mm_setzero_si128(), oversHigh = oversLow;
  for (; i + kLanes <= frames; i += kLanes) {
    const __m128 arrivingLow = _mm_loadu_ps(samples + i);
    const __m128 arrivingHigh = _mm_loadu_ps(samples + i + 4);
    const __m128 low = _mm_and_ps(arrivingLow, magnitudeBits);
    const __m128 high = _mm_and_ps(arrivingHigh, magnitudeBits);
    __m128 peakLow = low, peakHigh = high;
    if constexpr (kThroughLine) {
      peakLow = _mm_loadu_ps(line + i);
      peakHigh = _mm_loadu_ps(line + i + 4);
      _mm_storeu_ps(line + i, low);
      _mm_storeu_ps(line + i + 4, high);
    }
    peaksLow = _mm_max_ps(peakLow, peaksLow);
    peaksHigh = _mm_max_ps(peakHigh, peaksHigh);
    // A true comparison is all ones: -1 per lane.
    oversLow = _mm_sub_epi32(oversLow, _mm_castps_si128(_mm_cmpgt_ps(low, fullScale)));
    oversHigh = _mm_sub_epi32(oversHigh, _mm_castps_si128(_mm_cmpgt_ps(high, fullScale)));
  }
  _mm_store_ps(peaks, peaksLow);
  _mm_store_ps(peaks + 4, peaksHigh);
  _mm_store_si128(reinterpret_cast<__m128i*>(overs), oversLow);
  _mm_store_si128(reinterpret_cast<__m128i*>(overs + 4), oversHigh);
#endif
  for (int k = 0; i < frames; ++i, k = (k + 1) % kLanes) {
    const float magnitude = std::fabs(samples[i]);
    float peak = magnitude;
    if constexpr (kThroughLine) {
      peak = line[i];
      line[i] = magnitude;
    }
    peaks[k] = peak > peaks[k] ? peak : peaks[k];
    overs[k] += magnitude > 1.0f ? 1 : 0;
  }
  TMeasure answer;
  for (int k = 0; k < kLanes; ++k) {
    answer.peak = peaks[k] > answer.peak ? peaks[k] : answer.peak;
    answer.overs += countOvers ? overs[k] : 0;
  }
  return answer;
}

#if defined(__x86_64__)
#define SONMIRA_AVX2 __attribute__((target("avx2")))

// Walk in 16 lanes of 8-float vectors over the whole groups of 16 samples,
// the rest by Walk. Maxima and counts do not depend on the order in which
// the samples are taken, so the answer is Walk's to the bit.
template <bool kThroughLine>
SONMIRA_AVX2 TMeasure WideWalk(float* line, const float* samples, int frames, bool countOvers)
{
  const __m256 magnitudeBits = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff));
  const __m256 fullScale = _mm256_set1_ps(1.0f);
  __m256 peaksLow = _mm256_setzero_ps(), peaksHigh = peaksLow;
  __m256i oversLow = _mm256_setzero_si256(), oversHigh = oversLow;
  int i = 0;
  for (; i + 16 <= frames; i += 16) {
    const __m256 arrivingLow = _mm256_loadu_ps(samples + i);
    const __m256 arrivingHigh = _mm256_loadu_ps(samples + i + 8);
    const __m256 low = _mm256_and_ps(arrivingLow, magnitudeBits);
    const __m256 high = _mm256_and_ps(arrivingHigh, magnitudeBits);
    __m256 peakLow = low, peakHigh = high;
    if constexpr (kThroughLine) {
      peakLow = _mm256_loadu_ps(line + i);
      peakHigh = _mm256_loadu_ps(line + i + 8);
      _mm256_storeu_ps(line + i, low);
      _mm256_storeu_ps(line + i + 8, high);
    }
    // As in Walk: a NaN in the first operand answers the second.
    peaksLow = _mm256_max_ps(peakLow, peaksLow);
    peaksHigh = _mm256_max_ps(peakHigh, peaksHigh);
    oversLow = _mm256_sub_epi32(oversLow, _mm256_castps_si256(_mm256_cmp_ps(low, fullScale, _CMP_GT_OQ)));
    oversHigh = _mm256_sub_epi32(oversHigh, _mm256_castps_si256(_mm256_cmp_ps(high, fullScale, _CMP_GT_OQ)));
  }
  alignas(32) float peaks[16];
  alignas(32) int overs[16];
  _mm256_store_ps(peaks, peaksLow);
  _mm256_store_ps(peaks + 8, peaksHigh);
  _mm256_store_si256(reinterpret_cast<__m256i*>(overs), oversLow);
  _mm256_store_si256(reinterpret_cast<__m256i*>(overs + 8), oversHigh);
  // Most blocks are whole groups: no call for an empty rest.
  TMeasure answer;
  if (i < frames)
    answer = Walk<kThroughLine>(kThroughLine ? line + i : nullptr, samples + i, frames - i, countOvers);
  for (int k = 0; k < 16; ++k) {
    answer.peak = peaks[k] > answer.peak ? peaks[k] : answer.peak;
    answer.overs += countOvers ? overs[k] : 0;
  }
  return answer;
}

#define SONMIRA_AVX512 __attribute__((target("avx2,avx512f")))

// vmaxps of every lane, in the form whose unused source is zeros rather
// than the undefined register the compiler warns of.
SONMIRA_AVX512 inline __m512 Max(__m512 a, __m512 b)
{
  return _mm512_maskz_max_ps(__mmask16(0xffff), a, b);
}

// WideWalk in 32 lanes of 16-float vectors over the whole groups of 32
// samples, the rest by WideWalk. The maxima take NaN as WideWalk's do, so no
// lane holds one, and the lanes meet in any order; a comparison's mask adds
// one to each over lane it holds.
template <bool kThroughLine>
SONMIRA_AVX512 TMeasure WiderWalk(float* line, const float* samples, int frames, bool countOvers)
{
  const __m512i magnitudeBits = _mm512_set1_epi32(0x7fffffff);
  const __m512 fullScale = _mm512_set1_ps(1.0f);
  const __m512i one = _mm512_set1_epi32(1);
  __m512 peaksLow = _mm512_setzero_ps(), peaksHigh = peaksLow;
  __m512i oversLow = _mm512_setzero_si512(), oversHigh = oversLow;
  int i = 0;
  for (; i + 32 <= frames; i += 32) {
    const __m512 low = _mm512_castsi512_ps(
        _mm512_and_si512(_mm512_castps_si512(_mm512_loadu_ps(samples + i)), magnitudeBits));
    const __m512 high = _mm512_castsi512_ps(
        _mm512_and_si512(_mm512_castps_si512(_mm512_loadu_ps(samples + i + 16)), magnitudeBits));
    __m512 peakLow = low, peakHigh = high;
    if constexpr (kThroughLine) {
      peakLow = _mm512_loadu_ps(line + i);
      peakHigh = _mm512_loadu_ps(line + i + 16);
      _mm512_storeu_ps(line + i, low);
      _mm512_storeu_ps(line + i + 16, high);
    }
    peaksLow = Max(peakLow, peaksLow);
    peaksHigh = Max(peakHigh, peaksHigh);
    oversLow = _mm512_mask_add_epi32(oversLow, _mm512_cmp_ps_mask(low, fullScale, _CMP_GT_OQ), oversLow, one);
    oversHigh =
        _mm512_mask_add_epi32(oversHigh, _mm512_cmp_ps_mask(high, fullScale, _CMP_GT_OQ), oversHigh, one);
  }
  TMeasure answer;
  if (i < frames)
    answer = WideWalk<kThroughLine>(kThroughLine ? line + i : nullptr, samples + i, frames - i, countOvers);
  alignas(64) float peaks[16];
  alignas(64) int overs[16];
  _mm512_store_ps(peaks, Max(peaksLow, peaksHigh));
  _mm512_store_si512(overs, _mm512_add_epi32(oversLow, oversHigh));
  for (int k = 0; k < 16; ++k) {
    answer.peak = peaks[k] > answer.peak ? peaks[k] : answer.peak;
    answer.overs += countOvers ? overs[k] : 0;
  }
  return answer;
}
#endif

TMeasure MeasureSamples(const float* samples, int frames, bool countOvers)
{
#if defined(__x86_64__)
  if (frames >= kWiderFrames && UseAvx512())
    return WiderWalk<false>(nullptr, samples, frames, countOvers);
  if (UseAvx2())
    return WideWalk<false>(nullptr, samples, frames, countOvers);
#endif
  return Walk<false>(nullptr, samples, frames, countOvers);
}

TMeasure ExchangeSamples(float* line, const float* arriving, int frames, bool countOvers)
{
#if defined(__x86_64__)
  if (frames >= kWiderFrames && UseAvx512())
    return WiderWalk<true>(line, arriving, frames, countOvers);
  if (UseAvx2())
    return WideWalk<true>(line, arriving, frames, countOvers);
#endif
  return Walk<true>(line, arriving, frames, countOvers);
}

} // namespace

void TElementMeter::Measure(int channel, const float* samples, int frames)
{
  const bool peaks = PeaksActive();
  const bool overs = OversActive();
  // Undelayed, one pass over the block gives both.
  if (peaks && (m_delay <= 0 || channel >= static_cast<int>(m_lines.size()))) {
    const TMeasure measured = MeasureSamples(samples, frames, overs);
    RaisePeak(channel, measured.peak);
    if (overs)
      m_overs[channel] += measured.overs;
    return;
  }
  // One pass gives the delayed peak, the overs and the new line.
  if (peaks) {
    RaisePeak(channel, PassThroughLine(channel, samples, frames, overs ? &m_overs[channel] : nullptr));
    return;
  }
  if (overs)
    m_overs[channel] += MeasureSamples(samples, frames, true).overs;
}

float TElementMeter::PassThroughLine(int channel, const float* source, int frames, int* overs)
{
  // What leaves the line is its oldest `frames` samples, then the head of
  // the block when the block is longer than the line: that head passes
  // straight through. The block's last samples (at most a line's length)
  // take the places of those that leave, from the oldest on.
  const int length = m_delay;
  float* line = m_lines[channel].data();
  const int position = m_positions[channel];
  const int passing = std::max(0, frames - length);
  const TMeasure head = passing > 0 ? MeasureSamples(source, passing, overs != nullptr) : TMeasure{};
  const int entering = frames - passing;
  const int at = (position + passing % length) % length;
  const int first = std::min(entering, length - at);
  const TMeasure before = ExchangeSamples(line + at, source + passing, first, overs != nullptr);
  // A block that ends before the line's end, or at it, does not wrap.
  const TMeasure wrapped =
      first < entering ? ExchangeSamples(line, source + passing + first, entering - first, overs != nullptr)
                       : TMeasure{};
  m_positions[channel] = (position + frames % length) % length;
  if (overs)
    *overs += head.overs + before.overs + wrapped.overs;
  return std::max({head.peak, before.peak, wrapped.peak});
}

void TElementMeter::RaisePeak(int channel, float peak)
{
  if (peak > m_peaks[channel])
    m_peaks[channel] = peak;
}
