/*
 * Runs a smoothed mean square over a chunk, eight segments at a time, and sums it up per stretch.
 * Because the recurrence is linear, a segment's end value is what its samples leave from rest plus
 * a fixed fraction of its start; Summarize uses this to chain the true starts after a first pass,
 * and a second pass measures from them. There each lane keeps its part of one stretch, and
 * EndLaneParts merges the parts into the caller's array. The wide and the halved versions share
 * this bookkeeping and must keep the same arithmetic, step for step, or their results drift apart.
 */
#include "engine/analysis/TMeanSquareSegments.h"

#include "foundation/dsp/SegmentLanes.h"
#include "foundation/dsp/VectorUnits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kLanes = TMeanSquareSegments::kSegments;
// Infinity as the starting extreme, negated for the largest: a lane's first finite value then wins
// both comparisons.
constexpr double kNone = std::numeric_limits<double>::infinity();

#if defined(__x86_64__)
// The frame arrays handed to LoadSegmentFrames are sized by kLanes, so the two counts have to
// agree.
static_assert(kLanes == kSegmentLanes);

// The target attribute admits these instructions whatever the build's flags, so the function may
// run only after UseAvx512 has said yes.
__attribute__((target("avx512f,avx512vl,avx2,fma"))) inline __m512d SquaresOf(__m256 frames)
{
  // Squared in single precision and only then widened, as HalfOfSquares does too; widening first
  // in one of them would round differently and the two paths would no longer agree bit for bit.
  return _mm512_cvtps_pd(_mm256_mul_ps(frames, frames));
}

// Each segment run from rest: the values its own samples leave at its end.
__attribute__((target("avx512f,avx512vl,avx2,fma"))) void
EndsFromRest(double smoothing, double rest, const float* x, int length, double ends[kLanes])
{
  // One step is m = smoothing × m + rest × square. With smoothing 0.9 and rest 0.1, a square of 1
  // gives 0.1 from rest, and a second one 0.19.
  const __m512d keep = _mm512_set1_pd(smoothing), take = _mm512_set1_pd(rest);
  __m512d m = _mm512_setzero_pd();
  for (int i = 0; i < length; i += kLanes) {
    __m256 frames[kLanes];
    LoadSegmentFrames(x, length, i, frames);
    // Each vector is one row across the eight segments; the rows have to be taken in order, as
    // each step builds on the one before.
    for (const __m256 frame : frames)
      m = _mm512_fmadd_pd(keep, m, _mm512_mul_pd(take, SquaresOf(frame)));
  }
  _mm512_storeu_pd(ends, m);
}

// The second pass's running measures, a lane per segment: each lane holds
// the part of one stretch that lies in its segment.
struct TLaneMeasures
{
  // The value runs on from stretch to stretch; the other measures start again with each part.
  __m512d value, largest, smallest, sum;
  __m512i largestAt, smallestAt, count; // rows within the segment
};

// The lanes' parts as numbers, for handing them to their stretches.
struct TLaneParts
{
  double value[kLanes], largest[kLanes], smallest[kLanes], sum[kLanes];
  int64_t largestAt[kLanes], smallestAt[kLanes], count[kLanes];
};

__attribute__((target("avx512f,avx512vl,avx2,fma"))) void StoreParts(const TLaneMeasures& lanes,
                                                                     TLaneParts& parts)
{
  _mm512_storeu_pd(parts.value, lanes.value);
  _mm512_storeu_pd(parts.largest, lanes.largest);
  _mm512_storeu_pd(parts.smallest, lanes.smallest);
  _mm512_storeu_pd(parts.sum, lanes.sum);
  _mm512_storeu_si512(parts.largestAt, lanes.largestAt);
  _mm512_storeu_si512(parts.smallestAt, lanes.smallestAt);
  _mm512_storeu_si512(parts.count, lanes.count);
}

__attribute__((target("avx512f,avx512vl,avx2,fma"))) void LoadParts(const TLaneParts& parts,
                                                                    TLaneMeasures& lanes)
{
  // Filled by position: the order here has to follow the members of TLaneMeasures.
  lanes = {_mm512_loadu_pd(parts.value),        _mm512_loadu_pd(parts.largest),
           _mm512_loadu_pd(parts.smallest),     _mm512_loadu_pd(parts.sum),
           _mm512_loadu_si512(parts.largestAt), _mm512_loadu_si512(parts.smallestAt),
           _mm512_loadu_si512(parts.count)};
}

// The lane starts a new part: nothing measured yet.
void RestartPart(TLaneParts& parts, int lane)
{
  // The lane's value is left alone, since the mean square runs on through a stretch's end. A
  // position of -1 marks a part in which no comparison has succeeded yet.
  parts.largest[lane] = -kNone;
  parts.smallest[lane] = kNone;
  parts.sum[lane] = 0.0;
  parts.largestAt[lane] = parts.smallestAt[lane] = -1;
  parts.count[lane] = 0;
}

// Every lane with a part of its first stretch still to measure, from its start.
TLaneParts FirstParts(const double starts[kLanes])
{
  TLaneParts parts;
  for (int lane = 0; lane < kLanes; ++lane) {
    parts.value[lane] = starts[lane];
    RestartPart(parts, lane);
  }
  return parts;
}

// One lane's part into its stretch. The parts of a stretch come in no
// particular order: of equal values the earlier frame wins.
void AddPart(const TLaneParts& parts, int lane, int offset, TMeanSquareStretch& stretch)
{
  // Still -1 if the part held nothing but NaN, for which the ordered comparisons are false; such a
  // part leaves the stretch's extreme as it was.
  if (parts.largestAt[lane] >= 0) {
    // Rows count from the segment's start, the stretch's offsets from the chunk's: with 128 frames
    // to a segment, row 5 of lane 2 is frame 256 + 5 = 261.
    const int at = offset + int(parts.largestAt[lane]);
    const double value = parts.largest[lane];
    // Position decides between equal values because a later lane can hand over in mid-segment,
    // before the earlier lanes do so at the segment's end.
    if (stretch.largestAt < 0 || value > stretch.largest ||
        (value == stretch.largest && at < stretch.largestAt))
      stretch.largest = value, stretch.largestAt = at;
  }
  if (parts.smallestAt[lane] >= 0) {
    const int at = offset + int(parts.smallestAt[lane]);
    const double value = parts.smallest[lane];
    if (stretch.smallestAt < 0 || value < stretch.smallest ||
        (value == stretch.smallest && at < stretch.smallestAt))
      stretch.smallest = value, stretch.smallestAt = at;
  }
  stretch.sumAboveThreshold += parts.sum[lane];
  stretch.countAboveThreshold += parts.count[lane];
}

// Which stretch each lane is in, and the row at which that stretch ends
// within the lane (the segment's length where it goes on past it).
struct TLaneStretches
{
  const int* ends;
  int length;
  int stretch[kLanes];
  int endRow[kLanes];

  // With segments of 128 frames and stretches ending at 300 and 1024, lane 2 starts at frame 256,
  // so stretch 0 ends there at row 300 - 256 = 44. In lane 1 it would end at row 172, past the
  // segment, so the row is held to 128.
  void Enter(int lane, int s)
  {
    stretch[lane] = s;
    endRow[lane] = std::min(ends[s] - lane * length, length);
  }
  // The earliest row at which a lane has a part to hand over: the measuring loops need to compare
  // each row with this one number only.
  int NextEnd() const { return *std::min_element(endRow, endRow + kLanes); }
};

// Hands the parts of the lanes whose stretch ends at `row` to their
// stretches (every lane's at the segment's end), and starts their next.
void EndLaneParts(TLaneParts& parts, TLaneStretches& at, int row, TMeanSquareStretch* stretches)
{
  for (int lane = 0; lane < kLanes; ++lane) {
    // Lanes whose stretch goes on past this row keep measuring undisturbed.
    if (at.endRow[lane] != row)
      continue;
    const int offset = lane * at.length;
    TMeanSquareStretch& stretch = stretches[at.stretch[lane]];
    AddPart(parts, lane, offset, stretch);
    // A lane at its segment's end may be in mid-stretch; only the lane with the stretch's last
    // frame supplies `last`. The frame at `row` has not been taken in yet, so for a stretch ending
    // at 300 the value is that of frame 299.
    if (offset + row == at.ends[at.stretch[lane]])
      stretch.last = parts.value[lane];
    RestartPart(parts, lane);
    // At the segment's end the lane has no rows left. Before it there is a next stretch to enter,
    // because the last one ends with the chunk.
    if (row < at.length)
      at.Enter(lane, at.stretch[lane] + 1);
  }
}

// The lanes each in the first stretch that reaches into its segment.
TLaneStretches FirstStretches(const int* ends, int count, int length)
{
  TLaneStretches at{ends, length, {}, {}};
  for (int lane = 0, s = 0; lane < kLanes; ++lane) {
    // The search goes on from the previous lane's stretch, as ends and lane starts both ascend.
    // Ends are exclusive, hence `<=`: a stretch ending at 256 has no frame in a lane that starts
    // there.
    while (s + 1 < count && ends[s] <= lane * length)
      ++s;
    at.Enter(lane, s);
  }
  return at;
}

// Out of line, as it is reached only where a part ends. The lanes that ended come back restarted,
// the others as they went in.
__attribute__((target("avx512f,avx512vl,avx2,fma"))) __attribute__((noinline)) void
EndParts(TLaneMeasures& lanes, TLaneStretches& at, int row, TMeanSquareStretch* stretches)
{
  TLaneParts parts;
  StoreParts(lanes, parts);
  EndLaneParts(parts, at, row, stretches);
  LoadParts(parts, lanes);
}

__attribute__((target("avx512f,avx512vl,avx2,fma"))) void
MeasureFromStarts(double smoothing, double rest, const double starts[kLanes], const float* x, int length,
                  const int* ends, int count, double threshold, TMeanSquareStretch* stretches,
                  double& meanSquare)
{
  TLaneStretches at = FirstStretches(ends, count, length);
  const __m512d keep = _mm512_set1_pd(smoothing), take = _mm512_set1_pd(rest);
  // Compared with the mean square itself, no root taken, so the threshold has to be a squared
  // level.
  const __m512d level = _mm512_set1_pd(threshold);
  const __m512i one = _mm512_set1_epi64(1);
  TLaneMeasures lanes;
  LoadParts(FirstParts(starts), lanes);
  // The measures live in locals between the stretches' ends, so that the
  // compiler keeps them in registers.
  __m512d m = lanes.value, largest = lanes.largest, smallest = lanes.smallest, sum = lanes.sum;
  __m512i largestAt = lanes.largestAt, smallestAt = lanes.smallestAt, above = lanes.count;
  // Counted in 64-bit lanes, as wide as the doubles, so that the comparisons' masks can pick
  // positions as well as values.
  __m512i row = _mm512_setzero_si512();
  int nextEnd = at.NextEnd();
  for (int i = 0; i < length; i += kLanes) {
    __m256 frames[kLanes];
    LoadSegmentFrames(x, length, i, frames);
    for (int k = 0; k < kLanes; ++k) {
      // Tested before the row is measured: an end is exclusive, so this row already belongs to the
      // next stretch.
      if (i + k == nextEnd) [[unlikely]] {
        lanes = {m, largest, smallest, sum, largestAt, smallestAt, above};
        EndParts(lanes, at, nextEnd, stretches);
        nextEnd = at.NextEnd();
        // The mean square is not taken back: EndParts hands it through unchanged.
        largest = lanes.largest, smallest = lanes.smallest, sum = lanes.sum;
        largestAt = lanes.largestAt, smallestAt = lanes.smallestAt, above = lanes.count;
      }
      const __m512d q = SquaresOf(frames[k]);
      m = _mm512_fmadd_pd(keep, m, _mm512_mul_pd(take, q));
      // Strictly greater, so that the first of equal values keeps its position; the test for the
      // smallest is strict for the same reason.
      const __mmask8 louder = _mm512_cmp_pd_mask(m, largest, _CMP_GT_OQ);
      largest = _mm512_mask_mov_pd(largest, louder, m);
      largestAt = _mm512_mask_mov_epi64(largestAt, louder, row);
      const __mmask8 quieter = _mm512_cmp_pd_mask(m, smallest, _CMP_LT_OQ);
      smallest = _mm512_mask_mov_pd(smallest, quieter, m);
      smallestAt = _mm512_mask_mov_epi64(smallestAt, quieter, row);
      const __mmask8 counted = _mm512_cmp_pd_mask(m, level, _CMP_GE_OQ);
      // The frame's own square is added, not the mean square that let it count. With a threshold
      // of 0.01, a silent frame at which the mean square is still 0.02 adds 0 to the sum and 1 to
      // the count.
      sum = _mm512_mask_add_pd(sum, counted, sum, q);
      above = _mm512_mask_add_epi64(above, counted, above, one);
      row = _mm512_add_epi64(row, one);
    }
  }
  lanes = {m, largest, smallest, sum, largestAt, smallestAt, above};
  // Here each lane stands at its segment's end, whether or not its stretch ends there, so all
  // eight hand over.
  EndParts(lanes, at, length, stretches);
  double values[kLanes];
  _mm512_storeu_pd(values, m);
  // The last lane ends at the chunk's last frame; its value is what the next chunk has to start
  // from.
  meanSquare = values[kLanes - 1];
}

// The same passes where the processor has AVX2 but not the 512-bit
// registers: the eight lanes in two halves of four, each lane's arithmetic
// and comparisons the wide one's, so the stretches hold the same bits.
constexpr int kHalf = kLanes / 2;

// Half 0 or 1 of a frame's squares, as doubles.
__attribute__((target("avx2,fma"))) inline __m256d HalfOfSquares(__m256 frames, int half)
{
  const __m256 squares = _mm256_mul_ps(frames, frames);
  // Half 0 is lanes 0 to 3, half 1 lanes 4 to 7.
  return _mm256_cvtps_pd(half == 0 ? _mm256_castps256_ps128(squares) : _mm256_extractf128_ps(squares, 1));
}

__attribute__((target("avx2,fma"))) void EndsFromRestInHalves(double smoothing, double rest, const float* x,
                                                              int length, double ends[kLanes])
{
  const __m256d keep = _mm256_set1_pd(smoothing), take = _mm256_set1_pd(rest);
  __m256d m[2] = {_mm256_setzero_pd(), _mm256_setzero_pd()};
  for (int i = 0; i < length; i += kLanes) {
    __m256 frames[kLanes];
    LoadSegmentFrames(x, length, i, frames);
    for (const __m256 frame : frames)
      for (int half = 0; half < 2; ++half)
        m[half] = _mm256_fmadd_pd(keep, m[half], _mm256_mul_pd(take, HalfOfSquares(frame, half)));
  }
  _mm256_storeu_pd(ends, m[0]);
  _mm256_storeu_pd(ends + kHalf, m[1]);
}

// The measures of four lanes; a pair of these stands for one TLaneMeasures.
struct THalfMeasures
{
  __m256d value, largest, smallest, sum;
  __m256i largestAt, smallestAt, count;
};

__attribute__((target("avx2,fma"))) void StoreHalves(const THalfMeasures halves[2], TLaneParts& parts)
{
  for (int half = 0; half < 2; ++half) {
    const THalfMeasures& h = halves[half];
    const int at = half * kHalf;
    _mm256_storeu_pd(parts.value + at, h.value);
    _mm256_storeu_pd(parts.largest + at, h.largest);
    _mm256_storeu_pd(parts.smallest + at, h.smallest);
    _mm256_storeu_pd(parts.sum + at, h.sum);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(parts.largestAt + at), h.largestAt);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(parts.smallestAt + at), h.smallestAt);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(parts.count + at), h.count);
  }
}

__attribute__((target("avx2,fma"))) void LoadHalves(const TLaneParts& parts, THalfMeasures halves[2])
{
  for (int half = 0; half < 2; ++half) {
    const int at = half * kHalf;
    halves[half] = {_mm256_loadu_pd(parts.value + at),
                    _mm256_loadu_pd(parts.largest + at),
                    _mm256_loadu_pd(parts.smallest + at),
                    _mm256_loadu_pd(parts.sum + at),
                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(parts.largestAt + at)),
                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(parts.smallestAt + at)),
                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(parts.count + at))};
  }
}

__attribute__((target("avx2,fma"))) __attribute__((noinline)) void
EndHalves(THalfMeasures halves[2], TLaneStretches& at, int row, TMeanSquareStretch* stretches)
{
  TLaneParts parts;
  StoreHalves(halves, parts);
  EndLaneParts(parts, at, row, stretches);
  LoadHalves(parts, halves);
}

// Where `where` is set, `to`; else `from`: the masked moves of the wide registers.
__attribute__((target("avx2,fma"))) inline __m256i Choose(__m256i from, __m256i to, __m256d where)
{
  // The blend looks only at the top bit of each 64-bit lane, which a comparison sets or clears
  // with the rest; the casts change no bits, so integers pass through intact.
  return _mm256_castpd_si256(_mm256_blendv_pd(_mm256_castsi256_pd(from), _mm256_castsi256_pd(to), where));
}

__attribute__((target("avx2,fma"))) void
MeasureFromStartsInHalves(double smoothing, double rest, const double starts[kLanes], const float* x,
                          int length, const int* ends, int count, double threshold,
                          TMeanSquareStretch* stretches, double& meanSquare)
{
  TLaneStretches at = FirstStretches(ends, count, length);
  const __m256d keep = _mm256_set1_pd(smoothing), take = _mm256_set1_pd(rest);
  const __m256d level = _mm256_set1_pd(threshold);
  const __m256i one = _mm256_set1_epi64x(1);
  THalfMeasures halves[2];
  LoadHalves(FirstParts(starts), halves);
  __m256i row = _mm256_setzero_si256();
  int nextEnd = at.NextEnd();
  for (int i = 0; i < length; i += kLanes) {
    __m256 frames[kLanes];
    LoadSegmentFrames(x, length, i, frames);
    for (int k = 0; k < kLanes; ++k) {
      if (i + k == nextEnd) [[unlikely]] {
        // The loop works on the halves in place, so nothing has to be copied out before this call
        // or back after it.
        EndHalves(halves, at, nextEnd, stretches);
        nextEnd = at.NextEnd();
      }
      for (int half = 0; half < 2; ++half) {
        THalfMeasures& h = halves[half];
        const __m256d q = HalfOfSquares(frames[k], half);
        h.value = _mm256_fmadd_pd(keep, h.value, _mm256_mul_pd(take, q));
        const __m256d louder = _mm256_cmp_pd(h.value, h.largest, _CMP_GT_OQ);
        h.largest = _mm256_blendv_pd(h.largest, h.value, louder);
        h.largestAt = Choose(h.largestAt, row, louder);
        const __m256d quieter = _mm256_cmp_pd(h.value, h.smallest, _CMP_LT_OQ);
        h.smallest = _mm256_blendv_pd(h.smallest, h.value, quieter);
        h.smallestAt = Choose(h.smallestAt, row, quieter);
        const __m256d counted = _mm256_cmp_pd(h.value, level, _CMP_GE_OQ);
        // The sum is formed for all four lanes and kept only where the frame counts.
        h.sum = _mm256_blendv_pd(h.sum, _mm256_add_pd(h.sum, q), counted);
        // A true comparison is all ones, which `one` cuts down to 1; a false one adds 0.
        h.count = _mm256_add_epi64(h.count, _mm256_and_si256(_mm256_castpd_si256(counted), one));
      }
      row = _mm256_add_epi64(row, one);
    }
  }
  EndHalves(halves, at, length, stretches);
  double values[kHalf];
  _mm256_storeu_pd(values, halves[1].value);
  meanSquare = values[kHalf - 1];
}
#endif

} // namespace

// The new square weighs 1 - smoothing, so that a steady signal settles at its own square. A length
// below 1 becomes 1.
TMeanSquareSegments::TMeanSquareSegments(double smoothing, int segmentLength)
    : m_smoothing(smoothing), m_rest(1.0 - smoothing), m_length(std::max(segmentLength, 1))
{
  // The start is multiplied by the smoothing once per frame: 0.5 over two frames leaves 0.25 of
  // it.
  m_overSegment = std::pow(m_smoothing, double(m_length));
}

// Needs at least one stretch, since ends[0] is read without a look at the count. Builds for
// processors other than x86-64 leave meanSquare and the stretches as they were.
void TMeanSquareSegments::Summarize(double& meanSquare, const float* x, const int* ends, int count,
                                    double threshold, TMeanSquareStretch* stretches) const
{
#if defined(__x86_64__)
  // A position of -1 tells AddPart that the stretch has no value yet, so the first part is taken
  // without a comparison.
  for (int s = 0; s < count; ++s)
    stretches[s] = {-kNone, -1, kNone, -1, 0.0, 0, 0.0};
  const bool wide = UseAvx512();
  double starts[kLanes];
  if (wide)
    EndsFromRest(m_smoothing, m_rest, x, m_length, starts);
  else
    EndsFromRestInHalves(m_smoothing, m_rest, x, m_length, starts);
  // starts holds each segment's end from rest: each start follows from it.
  double start = meanSquare;
  // Turns ends from rest into true starts, left to right. With smoothing 0.5, two frames to a
  // segment, a start of 1 and squares 0 and 1, the end from rest is 0.5 and the true end 0.5 +
  // 0.25 × 1 = 0.75, just as stepping through 1, 0.5, 0.75 gives; the next lane starts there.
  for (int lane = 0; lane < kLanes; ++lane) {
    const double end = starts[lane] + m_overSegment * start;
    // Overwrites the end from rest, so the true end has to be worked out first.
    starts[lane] = start;
    start = end;
  }
  if (wide)
    MeasureFromStarts(m_smoothing, m_rest, starts, x, m_length, ends, count, threshold, stretches,
                      meanSquare);
  else
    MeasureFromStartsInHalves(m_smoothing, m_rest, starts, x, m_length, ends, count, threshold, stretches,
                              meanSquare);
#else
  (void)meanSquare, (void)x, (void)ends, (void)count, (void)threshold, (void)stretches;
#endif
}
