#include "engine/processors/loudness/TKWeightingSegments.h"

#include "foundation/dsp/SegmentLanes.h"
#include "foundation/dsp/VectorUnits.h"

#include <algorithm>

namespace {

constexpr int kLanes = TKWeightingSegments::kSegments;
static_assert(kLanes == kSegmentLanes);

// One section's step, y = b0 x + b1 x1 + b2 x2 - a2 y2 - a1 y1, without
// rounding: what the segments' states are followed with.
double LinearStep(const TBiquadCoefficients& c, double x, double x1, double x2, double y1, double y2)
{
  return double(c.b0) * x + double(c.b1) * x1 + double(c.b2) * x2 - double(c.a2) * y2 - double(c.a1) * y1;
}

// The state after `frames` frames of silence from the given one, whose
// last two components are the shelf's last two inputs.
void RunSilence(const TKWeighting& k, double state[6], int frames)
{
  double s1 = state[0], s2 = state[1], h1 = state[2], h2 = state[3], x1 = state[4], x2 = state[5];
  for (int i = 0; i < frames; ++i) {
    // The shelf's input is silent; the high pass's inputs are its outputs.
    const double s = LinearStep(k.shelf, 0.0, x1, x2, s1, s2);
    const double h = LinearStep(k.highPass, s, s1, s2, h1, h2);
    x2 = x1;
    x1 = 0.0;
    s2 = s1;
    s1 = s;
    h2 = h1;
    h1 = h;
  }
  state[0] = s1;
  state[1] = s2;
  state[2] = h1;
  state[3] = h2;
  state[4] = x1;
  state[5] = x2;
}

#if defined(__x86_64__)

struct TLaneTaps
{
  __m512d b0, b1, b2, minusA1, minusA2;
};

__attribute__((target("avx512f,avx512vl,avx2,fma"))) TLaneTaps LaneTaps(const TBiquadCoefficients& c)
{
  return {_mm512_set1_pd(c.b0), _mm512_set1_pd(c.b1), _mm512_set1_pd(c.b2), _mm512_set1_pd(-double(c.a1)),
          _mm512_set1_pd(-double(c.a2))};
}

struct TLaneSection
{
  __m512d x1, x2, y1, y2;
};

// The one-channel loop's fused steps of a section, in every lane.
__attribute__((target("avx512f,avx512vl,avx2,fma"))) inline __m512d LaneStep(const TLaneTaps& c,
                                                                             TLaneSection& s, __m512d x)
{
  const __m512d feed = _mm512_fmadd_pd(c.b2, s.x2, _mm512_fmadd_pd(c.b1, s.x1, _mm512_mul_pd(c.b0, x)));
  const __m512d y = _mm512_fmadd_pd(c.minusA1, s.y1, _mm512_fmadd_pd(c.minusA2, s.y2, feed));
  s.x2 = s.x1;
  s.x1 = x;
  s.y2 = s.y1;
  s.y1 = y;
  return y;
}

// Every segment from rest, its inputs before it known: the state each one's
// own input leaves at its end.
__attribute__((target("avx512f,avx512vl,avx2,fma"))) void
WeighSegmentsFromRest(const TKWeighting& k, const float* in, int length, const double before[2][kLanes],
                      double ends[4][kLanes])
{
  const TLaneTaps shelf = LaneTaps(k.shelf), highPass = LaneTaps(k.highPass);
  const __m512d zero = _mm512_setzero_pd();
  TLaneSection a{_mm512_loadu_pd(before[0]), _mm512_loadu_pd(before[1]), zero, zero},
      b{zero, zero, zero, zero};
  for (int i = 0; i < length; i += kLanes) {
    __m256 frames[8];
    LoadSegmentFrames(in, length, i, frames);
    // The first pass wants only the sections' end states, not their outputs.
    for (const __m256 x : frames)
      (void)LaneStep(highPass, b, LaneStep(shelf, a, _mm512_cvtps_pd(x)));
  }
  _mm512_storeu_pd(ends[0], a.y1);
  _mm512_storeu_pd(ends[1], a.y2);
  _mm512_storeu_pd(ends[2], b.y1);
  _mm512_storeu_pd(ends[3], b.y2);
}

// Every segment from its true start, as the one-channel loop weighs: the
// shelf's output rounded to float, the square of the rounded output.
__attribute__((target("avx512f,avx512vl,avx2,fma"))) void WeighFromStarts(const TKWeighting& k,
                                                                          const float* in, float* squares,
                                                                          int length,
                                                                          const double fields[2][4][kLanes])
{
  const TLaneTaps shelf = LaneTaps(k.shelf), highPass = LaneTaps(k.highPass);
  TLaneSection a{_mm512_loadu_pd(fields[0][0]), _mm512_loadu_pd(fields[0][1]), _mm512_loadu_pd(fields[0][2]),
                 _mm512_loadu_pd(fields[0][3])};
  TLaneSection b{_mm512_loadu_pd(fields[1][0]), _mm512_loadu_pd(fields[1][1]), _mm512_loadu_pd(fields[1][2]),
                 _mm512_loadu_pd(fields[1][3])};
  for (int i = 0; i < length; i += kLanes) {
    __m256 frames[8];
    LoadSegmentFrames(in, length, i, frames);
    for (__m256& frame : frames) {
      const __m512d u = _mm512_cvtps_pd(_mm512_cvtpd_ps(LaneStep(shelf, a, _mm512_cvtps_pd(frame))));
      const __m256 w = _mm512_cvtpd_ps(LaneStep(highPass, b, u));
      frame = _mm256_mul_ps(w, w);
    }
    TransposeLanes(frames);
    for (int lane = 0; lane < kLanes; ++lane)
      _mm256_storeu_ps(squares + lane * length + i, frames[lane]);
  }
}

// The same steps where the processor has AVX2 but not the 512-bit
// registers: the eight lanes in two halves of four, each lane's arithmetic
// the wide one's (the same fused steps, the same conversions), so the
// squares are the same bits on either processor.
struct THalfTaps
{
  __m256d b0, b1, b2, minusA1, minusA2;
};

__attribute__((target("avx2,fma"))) THalfTaps HalfTaps(const TBiquadCoefficients& c)
{
  return {_mm256_set1_pd(c.b0), _mm256_set1_pd(c.b1), _mm256_set1_pd(c.b2), _mm256_set1_pd(-double(c.a1)),
          _mm256_set1_pd(-double(c.a2))};
}

struct THalfSection
{
  __m256d x1, x2, y1, y2;
};

constexpr int kHalf = kLanes / 2;

__attribute__((target("avx2,fma"))) inline THalfSection LoadHalf(const double fields[4][kLanes], int half)
{
  const int at = half * kHalf;
  return {_mm256_loadu_pd(fields[0] + at), _mm256_loadu_pd(fields[1] + at), _mm256_loadu_pd(fields[2] + at),
          _mm256_loadu_pd(fields[3] + at)};
}

__attribute__((target("avx2,fma"))) inline __m256d HalfStep(const THalfTaps& c, THalfSection& s, __m256d x)
{
  const __m256d feed = _mm256_fmadd_pd(c.b2, s.x2, _mm256_fmadd_pd(c.b1, s.x1, _mm256_mul_pd(c.b0, x)));
  const __m256d y = _mm256_fmadd_pd(c.minusA1, s.y1, _mm256_fmadd_pd(c.minusA2, s.y2, feed));
  s.x2 = s.x1;
  s.x1 = x;
  s.y2 = s.y1;
  s.y1 = y;
  return y;
}

// A frame's lanes 0-3 or 4-7 as doubles.
__attribute__((target("avx2,fma"))) inline __m256d HalfOf(__m256 frame, int half)
{
  return _mm256_cvtps_pd(half == 0 ? _mm256_castps256_ps128(frame) : _mm256_extractf128_ps(frame, 1));
}

__attribute__((target("avx2,fma"))) void WeighSegmentsFromRestInHalves(const TKWeighting& k, const float* in,
                                                                       int length,
                                                                       const double before[2][kLanes],
                                                                       double ends[4][kLanes])
{
  const THalfTaps shelf = HalfTaps(k.shelf), highPass = HalfTaps(k.highPass);
  const __m256d zero = _mm256_setzero_pd();
  THalfSection a[2], b[2];
  for (int half = 0; half < 2; ++half) {
    a[half] = {_mm256_loadu_pd(before[0] + half * kHalf), _mm256_loadu_pd(before[1] + half * kHalf), zero,
               zero};
    b[half] = {zero, zero, zero, zero};
  }
  for (int i = 0; i < length; i += kLanes) {
    __m256 frames[8];
    LoadSegmentFrames(in, length, i, frames);
    for (const __m256 x : frames)
      for (int half = 0; half < 2; ++half)
        (void)HalfStep(highPass, b[half], HalfStep(shelf, a[half], HalfOf(x, half)));
  }
  for (int half = 0; half < 2; ++half) {
    _mm256_storeu_pd(ends[0] + half * kHalf, a[half].y1);
    _mm256_storeu_pd(ends[1] + half * kHalf, a[half].y2);
    _mm256_storeu_pd(ends[2] + half * kHalf, b[half].y1);
    _mm256_storeu_pd(ends[3] + half * kHalf, b[half].y2);
  }
}

__attribute__((target("avx2,fma"))) void WeighFromStartsInHalves(const TKWeighting& k, const float* in,
                                                                 float* squares, int length,
                                                                 const double fields[2][4][kLanes])
{
  const THalfTaps shelf = HalfTaps(k.shelf), highPass = HalfTaps(k.highPass);
  THalfSection a[2] = {LoadHalf(fields[0], 0), LoadHalf(fields[0], 1)};
  THalfSection b[2] = {LoadHalf(fields[1], 0), LoadHalf(fields[1], 1)};
  for (int i = 0; i < length; i += kLanes) {
    __m256 frames[8];
    LoadSegmentFrames(in, length, i, frames);
    for (__m256& frame : frames) {
      __m128 weighed[2];
      for (int half = 0; half < 2; ++half) {
        const __m256d u = _mm256_cvtps_pd(_mm256_cvtpd_ps(HalfStep(shelf, a[half], HalfOf(frame, half))));
        weighed[half] = _mm256_cvtpd_ps(HalfStep(highPass, b[half], u));
      }
      const __m256 w = _mm256_set_m128(weighed[1], weighed[0]);
      frame = _mm256_mul_ps(w, w);
    }
    TransposeLanes(frames);
    for (int lane = 0; lane < kLanes; ++lane)
      _mm256_storeu_ps(squares + lane * length + i, frames[lane]);
  }
}

#endif

} // namespace

TKWeightingSegments::TKWeightingSegments(const TKWeighting& k, int segmentLength)
    : m_k(k), m_length(std::max(segmentLength, 1))
{
  for (int j = 0; j < kInputComponents; ++j) {
    double state[kInputComponents] = {};
    state[j] = 1.0;
    RunSilence(m_k, state, m_length);
    for (int i = 0; i < 4; ++i)
      m_transfer[i][j] = state[i];
  }
}

void TKWeightingSegments::WeighSquared(TKWeightingFilter& filter, const float* in, float* squares,
                                       int n) const
{
  TRunSteps steps;
  WeighFromRest(in, n, steps);
  Carry(filter, in, squares, n, steps);
  WeighFromStart(in, squares, steps);
}

void TKWeightingSegments::WeighFromRest([[maybe_unused]] const float* in, [[maybe_unused]] int n,
                                        TRunSteps& steps) const
{
  steps.inSegments = false;
#if defined(__x86_64__)
  if (n == GetRunLength() && m_length % kLanes == 0 && UseAvx2()) {
    // The two inputs before each segment; the first segment's come with the
    // filter's state, in the carry.
    double before[2][kLanes];
    for (int lane = 0; lane < kLanes; ++lane) {
      before[0][lane] = lane == 0 ? 0.0 : double(in[lane * m_length - 1]);
      before[1][lane] = lane == 0 ? 0.0 : double(in[lane * m_length - 2]);
    }
    if (UseAvx512())
      WeighSegmentsFromRest(m_k, in, m_length, before, steps.ends);
    else
      WeighSegmentsFromRestInHalves(m_k, in, m_length, before, steps.ends);
    steps.inSegments = true;
  }
#endif
}

void TKWeightingSegments::Carry(TKWeightingFilter& filter, const float* in, float* squares, int n,
                                TRunSteps& steps) const
{
  if (!steps.inSegments) {
    filter.WeighSquared(m_k, in, squares, n);
    return;
  }
  // Each segment's start: the run's own for the first, then the end of the
  // one before, its input's part and its start's carried through; the end
  // of the last is the run's.
  steps.starts[0][0] = filter.m_shelf;
  steps.starts[1][0] = filter.m_highPass;
  double state[kInputComponents] = {filter.m_shelf.y1,    filter.m_shelf.y2, filter.m_highPass.y1,
                                    filter.m_highPass.y2, filter.m_shelf.x1, filter.m_shelf.x2};
  for (int lane = 1; lane <= kLanes; ++lane) {
    double next[4];
    for (int i = 0; i < 4; ++i) {
      next[i] = steps.ends[i][lane - 1];
      for (int j = 0; j < kInputComponents; ++j)
        next[i] += m_transfer[i][j] * state[j];
    }
    std::copy(next, next + 4, state);
    // The segments after the first had their inputs before them in the first pass.
    state[4] = state[5] = 0.0;
    const TKWeightingFilter::TSection shelf{double(in[lane * m_length - 1]), double(in[lane * m_length - 2]),
                                            next[0], next[1]};
    // The high pass's inputs were the shelf's outputs, rounded to float.
    const TKWeightingFilter::TSection highPass{double(float(next[0])), double(float(next[1])), next[2],
                                               next[3]};
    if (lane < kLanes) {
      steps.starts[0][lane] = shelf;
      steps.starts[1][lane] = highPass;
    } else {
      filter.m_shelf = shelf;
      filter.m_highPass = highPass;
    }
  }
}

void TKWeightingSegments::WeighFromStart([[maybe_unused]] const float* in, [[maybe_unused]] float* squares,
                                         const TRunSteps& steps) const
{
#if defined(__x86_64__)
  if (!steps.inSegments)
    return;
  // Each section's state a row of lanes per field, as the registers take it.
  double fields[2][4][kLanes];
  for (int section = 0; section < 2; ++section)
    for (int lane = 0; lane < kLanes; ++lane) {
      const TKWeightingFilter::TSection& s = steps.starts[section][lane];
      fields[section][0][lane] = s.x1;
      fields[section][1][lane] = s.x2;
      fields[section][2][lane] = s.y1;
      fields[section][3][lane] = s.y2;
    }
  if (UseAvx512())
    WeighFromStarts(m_k, in, squares, m_length, fields);
  else
    WeighFromStartsInHalves(m_k, in, squares, m_length, fields);
#endif
}
