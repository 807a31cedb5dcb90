#include "engine/analysis/GlobalAnalysis.h"

#include "engine/analysis/ChunkTruePeak.h"
#include "engine/analysis/HotPoints.h"
#include "engine/analysis/PitchFilter.h"
#include "engine/analysis/SourceReading.h"
#include "engine/analysis/TChunkPipeline.h"
#include "engine/analysis/TGlobalAnalysisConfig.h"
#include "engine/analysis/TMeanSquareSegments.h"
#include "engine/processing/IRenderSource.h"
#include "engine/processors/loudness/Loudness.h"
#include "engine/processors/loudness/LoudnessHelper.h"
#include "foundation/core/Rounding.h"
#include "foundation/core/UsableProcessors.h"
#include "foundation/dsp/CacheLineAllocator.h"
#include "foundation/dsp/RealFft.h"
#include "foundation/dsp/VectorOps.h"
#include "foundation/dsp/VectorUnits.h"
#include "model/audio/SampleConversion.h"
#include "model/audio/TAudioObject.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TStoredRangeReader.h"

#include <QCoreApplication>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kAnalysedChannels = 2;
constexpr int kPitchBlock = 2048;
constexpr float kLowestPitch = 20.0f;
constexpr float kHighestPitch = 16000.0f;
// The bell that makes the strongest partial ring out for the zero crossings.
constexpr double kPitchBellGainDb = 24.0;
constexpr double kPitchBellWidth = 4.0;
// A glitch on a signal this close to silence is noise, not a click.
constexpr float kGlitchFloor = 0.01f;
// Mean squares start the granules of the quietest second above anything measurable.
constexpr double kUnmeasuredMinimum = 100.0;
constexpr float kTruePeakOversampling = 4.0f;
// Blocks gather into chunks of this many frames, which the measures take
// in turn, side by side: each channel's RMS, levels and true peak, and the
// loudness. Four times as large, each chunk's data no longer stays in the
// cores' own caches.
constexpr int kChunkFrames = 65536;
// The chunks read ahead of the slowest measure, so that a measure that
// loses its processor for a while holds the others back only once it is
// this far behind. On a busy machine a measure waits for its processor a
// few milliseconds at a time, while the reader gets through a chunk in a
// tenth of one: as many chunks as this much memory holds, and never fewer
// than the least.
constexpr qint64 kReadAheadBytes = qint64(32) << 20;
// The parts of a channel's weighing after its carry, which take the chunks
// in turn.
constexpr int kWeighingParts = 2;
constexpr int kLeastChunkSlots = 6;

// A slot holds every channel's samples of a chunk and their weighing.
int ChunkSlotsFor(int channels)
{
  const qint64 slotBytes = qint64(std::max(channels, 1)) * kChunkFrames * qint64(sizeof(float)) * 2;
  return int(std::max<qint64>(kLeastChunkSlots, kReadAheadBytes / slotBytes));
}

// The running state of one analysed channel.
struct TChannelRun
{
  double dcSum = 0.0;
  // RMS
  double meanSquare = 0.0;
  double largestMeanSquare = 0.0;
  double smallestMeanSquare = 1.0;
  bool minimumMeasured = false;
  double sumAboveThreshold = 0.0;
  qint64 countAboveThreshold = 0;
  qint64 rmsGranule = -1;
  frame_t nextRmsBoundary = 0;
  std::vector<THitPoint> maxRms, minRms;
  // Where a whole chunk runs in segments: where its stretches end, and what they hold.
  std::vector<int> rmsStretchEnds;
  std::vector<TMeanSquareStretch> rmsStretches;
  // Peaks
  qint64 peakGranule = -1;
  frame_t nextPeakBoundary = 0;
  std::vector<THitPoint> peaks;
  float previousMagnitude = 0.0f;
  // Clips
  qint64 clipGranule = -1;
  frame_t nextClipBoundary = 0;
  qint32 clipRun = 0;
  frame_t clipRunStart = -1;
  std::vector<THitPoint> clips;
  // Glitches
  qint64 glitchGranule = -1;
  frame_t nextGlitchBoundary = 0;
  float slow = 0.0f, fast = 0.0f, previousGlitchSample = 0.0f;
  std::vector<THitPoint> glitches;
  // Pitch
  TPitchBiquad filter;
  double pitchSum = 0.0;
  qint64 pitchCount = 0;
  frame_t lastCrossing = -1;
  float previousBand = 0.0f;
  // Bit resolution
  float smallestStep = 1.0f;
  std::unique_ptr<TChunkTruePeak> truePeak;
};

// A channel's samples (or squares) of a chunk, from the start of a cache
// line: where they started inside one, every other vector store of the
// weighing and load of the measures straddled two lines, and the weighing
// took about 40 % longer.
using TChunkChannel = std::vector<float, TCacheLineAllocator<float>>;

// One chunk of every channel read, and the squares of their weighing.
// Where the range lies in a file as a plain run, the reader leaves the
// chunk's first `storedFrames` frames as stored, and the conversion stages
// turn them into the channels' samples.
struct TChunkSlot
{
  frame_t first = 0;
  int frames = 0;
  int storedFrames = 0;
  std::vector<char, TCacheLineAllocator<char>> stored;
  std::vector<TChunkChannel> samples, squares;
  std::vector<float*> channels, squaresOut;
  std::vector<const float*> weighed;
  // Each analysed channel's weighing between its steps.
  std::vector<Loudness::TLongRunSteps> weighing;
};

struct TAnalysisRun
{
  TGlobalAnalysisConfig* config = nullptr;
  int sampleRate = 0;
  int channels = 0; // analysed per channel: at most two
  frame_t start = 0, end = 0, position = 0;
  frame_t peakGranuleLength = 1;
  frame_t rmsWindow = 0;
  double smoothing = 0.0, smoothingRest = 1.0;
  std::unique_ptr<TMeanSquareSegments> rmsSegments; // where whole chunks may run in segments
  frame_t rmsCursor = -1;
  float positiveClip = 1.0f;
  double slowCoef = 0.0, fastCoef = 0.0; // single-precision values
  float glitchRatio = 5.0f;
  double rmsThresholdSquared = 0.0;
  bool pitchOn = false;
  std::vector<TChannelRun> state;
  std::unique_ptr<Loudness> loudness;
  // The chunks (every channel read, for the loudness); the one being
  // gathered, which starts at position, or -1 between chunks.
  std::vector<TChunkSlot> chunkSlots;
  int filling = -1;
  int chunkFill = 0;
  // Where the range is a plain run of one file: its reader, and the start
  // of each analysed channel, converted for the pitch before the first
  // chunk goes to the stages.
  TStoredRangeReader* stored = nullptr;
  bool readsInParts = false; // the conversion's parts read the stored frames
  std::vector<float> pitchStart;
};

// The smallest positive level of the format that counts as full scale.
float PositiveClipLevel(qint32 formatCode)
{
  if (formatCode & kSampleSize8)
    return 127.0f / 128.0f;
  if (formatCode & kSampleSize16)
    return 32767.0f / 32768.0f;
  if (formatCode & kSampleSize20)
    return 524287.0f / 524288.0f;
  return 8388607.0f / 8388608.0f;
}

// The strongest bin of the channel's first block: a higher bin must be more
// than twice as strong to displace a lower one, so that a fundamental keeps
// its place against its first harmonics. 0 when there is none.
int DominantBin(const float* samples)
{
  std::vector<float> spectrum(samples, samples + kPitchBlock);
  ApplyTaperWindow(50, kPitchBlock, spectrum.data());
  fftr(spectrum.data(), kPitchBlock);
  float best = 0.0f;
  int bin = 0;
  for (int k = 1; k < kPitchBlock / 2; ++k) {
    const float re = spectrum[size_t(k)], im = spectrum[size_t(kPitchBlock - k)];
    const float power = re * re + im * im;
    if (power > 2.0f * best) {
      best = power;
      bin = k;
    }
  }
  return bin;
}

void StartPitch(TAnalysisRun& run, TChannelRun& channel, const float* samples, int frames)
{
  // A first block too short for the spectrum leaves the filter at zero:
  // the crossings of the signal itself are counted.
  if (frames < kPitchBlock)
    return;
  const float frequency = float(run.sampleRate) * float(DominantBin(samples)) / float(kPitchBlock);
  if (frequency < kLowestPitch || frequency > kHighestPitch) {
    run.pitchOn = false;
    return;
  }
  DesignPeakingFilter(run.sampleRate, kPitchBellGainDb, frequency, kPitchBellWidth, channel.filter);
}

// Opens the granule that starts at pos when pos has reached its boundary.
void EnterGranule(std::vector<THitPoint>& granules, qint64& granule, frame_t& boundary, frame_t length,
                  frame_t pos)
{
  if (pos < boundary)
    return;
  ++granule;
  boundary += length;
  granules[size_t(granule)] = {pos, 0.0, 0};
}

// The running RMS over the frames of one granule, where the quietest moments
// count (Measured) or the window has not filled yet. Everything is in locals,
// so that the compiler keeps the sums in registers.
struct TRmsStretch
{
  double meanSquare, largest, smallest, sumAboveThreshold;
  qint64 countAboveThreshold;
  THitPoint loudest, quietest;
};

// The running mean square waits on one multiply-add per sample: fused,
// where the processor has it, it takes one rounding and less time. Every sum
// and best value lives in a local for the run, so that none of them makes a
// round trip through memory on every sample.
template <bool Measured, bool Fused>
inline __attribute__((always_inline)) void RunRmsWith(const TAnalysisRun& run, TRmsStretch& r, const float* x,
                                                      frame_t pos, int n)
{
  const double smoothing = run.smoothing, rest = run.smoothingRest, threshold = run.rmsThresholdSquared;
  double m = r.meanSquare, largest = r.largest, smallest = r.smallest, sum = r.sumAboveThreshold;
  double loudest = r.loudest.value, quietest = r.quietest.value;
  qint64 count = r.countAboveThreshold;
  int loudestAt = -1, quietestAt = -1;
  for (int i = 0; i < n; ++i) {
    const float magnitude = std::fabs(x[i]);
    const double q = double(magnitude * magnitude);
    if constexpr (Fused)
      m = __builtin_fma(smoothing, m, rest * q);
    else
      m = smoothing * m + rest * q;
    largest = std::max(largest, m);
    if (m > loudest) {
      loudest = m;
      loudestAt = i;
    }
    if (Measured) {
      smallest = std::min(smallest, m);
      if (m < quietest) {
        quietest = m;
        quietestAt = i;
      }
    }
    if (m >= threshold) {
      sum += q;
      ++count;
    }
  }
  r.meanSquare = m;
  r.largest = largest;
  r.smallest = smallest;
  r.sumAboveThreshold = sum;
  r.countAboveThreshold = count;
  if (loudestAt >= 0)
    r.loudest = {pos + loudestAt, loudest, 0};
  if (quietestAt >= 0)
    r.quietest = {pos + quietestAt, quietest, 0};
}

#if defined(__x86_64__)
template <bool Measured>
__attribute__((target("avx2,fma"))) void RunRmsFused(const TAnalysisRun& run, TRmsStretch& r, const float* x,
                                                     frame_t pos, int n)
{
  RunRmsWith<Measured, true>(run, r, x, pos, n);
}
#endif

template <bool Measured>
void RunRms(const TAnalysisRun& run, TRmsStretch& r, const float* x, frame_t pos, int n)
{
#if defined(__x86_64__)
  if (UseAvx2()) {
    RunRmsFused<Measured>(run, r, x, pos, n);
    return;
  }
#endif
  RunRmsWith<Measured, false>(run, r, x, pos, n);
}

#if defined(__x86_64__)
// Where a magnitude the caller knows to be in the run first occurs, sixteen
// at a time: the first that has it, or where the samples left are too few
// for a register.
__attribute__((target("avx512f"))) int FirstMagnitudeAtWide(const float* x, int from, int stop,
                                                            float magnitude)
{
  constexpr int kWide = 16;
  const __m512 wanted = _mm512_set1_ps(magnitude);
  int at = from;
  for (; at + kWide <= stop; at += kWide)
    if (const __mmask16 hit = _mm512_cmp_ps_mask(_mm512_abs_ps(_mm512_loadu_ps(x + at)), wanted, _CMP_EQ_OQ))
      return at + __builtin_ctz(unsigned(hit));
  return at; // the rest is shorter than a register
}
#endif

// The first sample from `from` on whose magnitude is the one given (the
// largest of the stretch, so there is one).
int FirstMagnitudeAt(const float* x, int from, int stop, float magnitude)
{
  int at = from;
#if defined(__x86_64__)
  if (UseAvx512())
    at = FirstMagnitudeAtWide(x, from, stop, magnitude);
#endif
  (void)stop;
  while (std::fabs(x[at]) != magnitude)
    ++at;
  return at;
}

// A stretch of the running mean square taken from its summary (see
// TMeanSquareSegments) instead of its recursion.
template <bool Measured> void RunRmsFrom(TRmsStretch& r, const TMeanSquareStretch& stretch, frame_t first)
{
  r.meanSquare = stretch.last;
  r.largest = std::max(r.largest, stretch.largest);
  r.sumAboveThreshold += stretch.sumAboveThreshold;
  r.countAboveThreshold += stretch.countAboveThreshold;
  if (stretch.largest > r.loudest.value)
    r.loudest = {first + stretch.largestAt, stretch.largest, 0};
  if (Measured) {
    r.smallest = std::min(r.smallest, stretch.smallest);
    if (stretch.smallest < r.quietest.value)
      r.quietest = {first + stretch.smallestAt, stretch.smallest, 0};
  }
}

// Whether the chunk's mean squares run in segments: a whole chunk, where
// the processor has AVX2.
bool RmsInSegments(const TAnalysisRun& run, int frames)
{
  return run.rmsSegments && frames == run.rmsSegments->GetChunkFrames() && UseAvx2();
}

// Where the stretch of the running mean square that starts at pos ends: at
// the granule's end (the granule boundary given), where the window has
// filled and after the cursor's frame, so that each of these is a
// stretch's last frame.
frame_t RmsStretchStop(const TAnalysisRun& run, frame_t boundary, frame_t pos, frame_t end)
{
  frame_t stop = std::min(boundary, end);
  const frame_t filled = run.start + run.rmsWindow;
  if (pos < filled)
    stop = std::min(stop, filled);
  if (pos <= run.rmsCursor)
    stop = std::min(stop, run.rmsCursor + 1);
  return stop;
}

// The stretches MeasureRms walks through the chunk, summed up in segments.
void SummarizeRmsStretches(const TAnalysisRun& run, TChannelRun& ch, const float* x, frame_t first,
                           int frames)
{
  const frame_t end = first + frames;
  frame_t boundary = ch.nextRmsBoundary;
  int count = 0;
  for (frame_t pos = first; pos < end; ++count) {
    if (pos >= boundary)
      boundary += run.sampleRate;
    pos = RmsStretchStop(run, boundary, pos, end);
    ch.rmsStretchEnds[size_t(count)] = int(pos - first);
  }
  run.rmsSegments->Summarize(ch.meanSquare, x, ch.rmsStretchEnds.data(), count, run.rmsThresholdSquared,
                             ch.rmsStretches.data());
}

void MeasureRms(const TAnalysisRun& run, TChannelRun& ch, TGlobalAnalysisChannelResult& result,
                const float* x, frame_t first, int frames)
{
  // The quietest moments count only once the window has filled.
  const frame_t filled = run.start + run.rmsWindow;
  TRmsStretch r{ch.meanSquare,
                ch.largestMeanSquare,
                ch.smallestMeanSquare,
                ch.sumAboveThreshold,
                ch.countAboveThreshold,
                {},
                {}};
  const frame_t end = first + frames;
  const bool segments = RmsInSegments(run, frames);
  if (segments)
    SummarizeRmsStretches(run, ch, x, first, frames);
  for (frame_t pos = first, stretch = 0; pos < end; ++stretch) {
    if (pos >= ch.nextRmsBoundary) {
      ++ch.rmsGranule;
      ch.nextRmsBoundary += run.sampleRate;
      ch.maxRms[size_t(ch.rmsGranule)] = {pos, 0.0, 0};
      ch.minRms[size_t(ch.rmsGranule)] = {pos, kUnmeasuredMinimum, 0};
    }
    const frame_t stop = RmsStretchStop(run, ch.nextRmsBoundary, pos, end);
    r.loudest = ch.maxRms[size_t(ch.rmsGranule)];
    r.quietest = ch.minRms[size_t(ch.rmsGranule)];
    const float* const at = x + (pos - first);
    if (segments && pos >= filled)
      RunRmsFrom<true>(r, ch.rmsStretches[size_t(stretch)], first);
    else if (segments)
      RunRmsFrom<false>(r, ch.rmsStretches[size_t(stretch)], first);
    else if (pos >= filled)
      RunRms<true>(run, r, at, pos, int(stop - pos));
    else
      RunRms<false>(run, r, at, pos, int(stop - pos));
    ch.maxRms[size_t(ch.rmsGranule)] = r.loudest;
    ch.minRms[size_t(ch.rmsGranule)] = r.quietest;
    // The cursor's RMS is the running value at its frame.
    if (stop - 1 == run.rmsCursor)
      result.cursorRms = std::sqrt(r.meanSquare);
    pos = stop;
  }
  if (end > filled)
    ch.minimumMeasured = true;
  ch.meanSquare = r.meanSquare;
  ch.largestMeanSquare = r.largest;
  ch.smallestMeanSquare = r.smallest;
  ch.sumAboveThreshold = r.sumAboveThreshold;
  ch.countAboveThreshold = r.countAboveThreshold;
}

// The peak of the run and of each granule, the cursor's level.
void MeasurePeaks(const TAnalysisRun& run, TChannelRun& ch, TGlobalAnalysisChannelResult& result,
                  const float* x, frame_t first, int frames)
{
  float peak = result.peak, peakSample = result.peakSample;
  const frame_t end = first + frames;
  for (frame_t pos = first; pos < end;) {
    EnterGranule(ch.peaks, ch.peakGranule, ch.nextPeakBoundary, run.peakGranuleLength, pos);
    THitPoint& granule = ch.peaks[size_t(ch.peakGranule)];
    const int from = int(pos - first), stop = int(std::min(ch.nextPeakBoundary, end) - first);
    // Magnitudes are floats, so the granule's value compares as one.
    float best = float(granule.value);
    int bestAt = -1;
    // Only a stretch whose largest magnitude beats the granule's or the
    // run's is looked at again, for the first sample that has it.
    const float largest = VectorFindMaxAbs(x + from, stop - from);
    if (largest > best || largest > peak) {
      const int at = FirstMagnitudeAt(x, from, stop, largest);
      if (largest > peak) {
        peak = largest;
        peakSample = x[at];
      }
      if (largest > best) {
        best = largest;
        bestAt = at;
      }
    }
    if (bestAt >= 0)
      granule = {first + bestAt, double(best), x[bestAt] < 0.0f ? -1 : 0};
    pos = first + stop;
  }
  result.peak = peak;
  result.peakSample = peakSample;
  const frame_t cursor = run.config->cursor;
  if (cursor >= first && cursor < end) {
    result.cursorSample = x[cursor - first];
    result.cursorLevel = std::fabs(result.cursorSample);
  }
}

// Files the run of clipped samples that has just ended, when it is long
// enough and longer than the granule's best.
void EndClipRun(TChannelRun& ch, int channel)
{
  if (ch.clipRunStart >= 0 && ch.clipGranule >= 0) {
    THitPoint& granule = ch.clips[size_t(ch.clipGranule)];
    if (ch.clipRun > qint32(granule.value))
      granule = {ch.clipRunStart, double(ch.clipRun), channel};
  }
  ch.clipRunStart = -1;
  ch.clipRun = 0;
}

#if defined(__x86_64__)
// AnyClipped sixteen samples at a time; the rest is left to the caller.
__attribute__((target("avx512f"))) bool AnyClippedWide(const float* x, int n, float positiveClip, int& done)
{
  const __m512 low = _mm512_set1_ps(-1.0f), high = _mm512_set1_ps(positiveClip);
  __mmask16 any = 0;
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m512 samples = _mm512_loadu_ps(x + i);
    any |= _mm512_cmp_ps_mask(samples, low, _CMP_LE_OQ) | _mm512_cmp_ps_mask(samples, high, _CMP_GE_OQ);
  }
  done = i;
  return any != 0;
}
#endif

// Whether a sample of the stretch is at full scale, in one pass without
// branches that the compiler can vectorise.
bool AnyClipped(const float* x, int n, float positiveClip)
{
#if defined(__x86_64__)
  if (UseAvx512()) {
    int done = 0;
    if (AnyClippedWide(x, n, positiveClip, done))
      return true;
    x += done;
    n -= done;
  }
#endif
  int any = 0;
  for (int i = 0; i < n; ++i)
    any |= int(x[i] <= -1.0f) | int(x[i] >= positiveClip);
  return any != 0;
}

void MeasureClips(const TAnalysisRun& run, TChannelRun& ch, int channel, const float* x, frame_t first,
                  int frames)
{
  const qint32 threshold = run.config->ErrClipThresh;
  const float positiveClip = run.positiveClip;
  const frame_t end = first + frames;
  for (frame_t pos = first; pos < end;) {
    EnterGranule(ch.clips, ch.clipGranule, ch.nextClipBoundary, run.sampleRate, pos);
    const int from = int(pos - first), stop = int(std::min(ch.nextClipBoundary, end) - first);
    pos = first + stop;
    // Most of a recording is below full scale and no run is open.
    if (ch.clipRun == 0 && !AnyClipped(x + from, stop - from, positiveClip))
      continue;
    for (int i = from; i < stop; ++i) {
      if (x[i] <= -1.0f || x[i] >= positiveClip) {
        ++ch.clipRun;
        if (ch.clipRun >= threshold && ch.clipRunStart < 0)
          ch.clipRunStart = first + i + 1 - threshold;
      } else if (ch.clipRun != 0) {
        EndClipRun(ch, channel);
      }
    }
  }
}

#if defined(__x86_64__)
// MeasureDcAndSteps's lanes sixteen samples at a time from `from` (a
// multiple of four, past the first sample): lane k of the sums still takes
// the samples k, k + 4, k + 8 ... in their order, so the sums are the
// narrower loop's, bit for bit. Only the sums wait on each other; the
// steps' minimum is taken in one instruction. Answers where it stopped.
__attribute__((target("avx512f,avx512vl"))) int DcAndStepsWide(const float* x, int from, int frames,
                                                               double dc[4], float& smallest)
{
  __m256d sums = _mm256_loadu_pd(dc);
  __m512 least = _mm512_set1_ps(smallest);
  const __m512 zero = _mm512_setzero_ps();
  int i = from;
  for (; i + 16 <= frames; i += 16) {
    const __m512 samples = _mm512_loadu_ps(x + i);
    const __m512d low = _mm512_cvtps_pd(_mm512_castps512_ps256(samples));
    const __m512d high =
        _mm512_cvtps_pd(_mm256_castpd_ps(_mm512_extractf64x4_pd(_mm512_castps_pd(samples), 1)));
    sums = _mm256_add_pd(sums, _mm512_castpd512_pd256(low));
    sums = _mm256_add_pd(sums, _mm512_extractf64x4_pd(low, 1));
    sums = _mm256_add_pd(sums, _mm512_castpd512_pd256(high));
    sums = _mm256_add_pd(sums, _mm512_extractf64x4_pd(high, 1));
    const __m512 difference =
        _mm512_abs_ps(_mm512_sub_ps(_mm512_abs_ps(samples), _mm512_abs_ps(_mm512_loadu_ps(x + i - 1))));
    // A step of zero, or one that is not a number, never counts.
    least = _mm512_mask_min_ps(least, _mm512_cmp_ps_mask(difference, zero, _CMP_NEQ_OQ), least, difference);
  }
  _mm256_storeu_pd(dc, sums);
  smallest = std::min(smallest, _mm512_reduce_min_ps(least));
  return i;
}
#endif

// The DC sum and the smallest step between neighbouring magnitudes, which
// tells the bits in use. Four sums and four minima run side by side, so that
// no sample waits on the addition of the one before.
void MeasureDcAndSteps(TChannelRun& ch, const float* x, int frames)
{
  constexpr int kLanes = 4;
  double dc[kLanes] = {0.0, 0.0, 0.0, 0.0};
  float smallest[kLanes];
  std::fill_n(smallest, kLanes, ch.smallestStep);
  float previous = ch.previousMagnitude;
  const auto step = [](float magnitude, float before, double& sum, float& least, float sample) {
    sum += double(sample);
    const float difference = std::fabs(magnitude - before);
    if (difference != 0.0f && difference < least)
      least = difference;
  };
  const auto group = [&](int i) {
    float before = previous;
    for (int k = 0; k < kLanes; ++k) {
      const float magnitude = std::fabs(x[i + k]);
      step(magnitude, before, dc[k], smallest[k], x[i + k]);
      before = magnitude;
    }
    previous = before;
  };
  int i = 0;
  if (frames >= kLanes) {
    group(0);
    i = kLanes;
  }
#if defined(__x86_64__)
  if (i > 0 && UseAvx512()) {
    i = DcAndStepsWide(x, i, frames, dc, smallest[0]);
    previous = std::fabs(x[i - 1]);
  }
#endif
#if defined(__SSE2__)
  // The same lanes in registers: lane k of the sums and minima takes the
  // samples k, k + 4, k + 8 ...
  if (i + kLanes <= frames) {
    const __m128 magnitudeMask = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    __m128d sumLow = _mm_setzero_pd(), sumHigh = _mm_setzero_pd();
    __m128 least = _mm_loadu_ps(smallest);
    for (; i + kLanes <= frames; i += kLanes) {
      const __m128 samples = _mm_loadu_ps(x + i);
      sumLow = _mm_add_pd(sumLow, _mm_cvtps_pd(samples));
      sumHigh = _mm_add_pd(sumHigh, _mm_cvtps_pd(_mm_movehl_ps(samples, samples)));
      const __m128 magnitudes = _mm_and_ps(samples, magnitudeMask);
      const __m128 before = _mm_and_ps(_mm_loadu_ps(x + i - 1), magnitudeMask);
      const __m128 difference = _mm_and_ps(_mm_sub_ps(magnitudes, before), magnitudeMask);
      const __m128 better =
          _mm_and_ps(_mm_cmpneq_ps(difference, _mm_setzero_ps()), _mm_cmplt_ps(difference, least));
      least = _mm_or_ps(_mm_and_ps(better, difference), _mm_andnot_ps(better, least));
    }
    double sums[kLanes];
    _mm_storeu_pd(sums, sumLow);
    _mm_storeu_pd(sums + 2, sumHigh);
    for (int k = 0; k < kLanes; ++k)
      dc[k] += sums[k];
    _mm_storeu_ps(smallest, least);
    previous = std::fabs(x[i - 1]);
  }
#endif
  for (; i + kLanes <= frames; i += kLanes)
    group(i);
  for (; i < frames; ++i) {
    const float magnitude = std::fabs(x[i]);
    step(magnitude, previous, dc[0], smallest[0], x[i]);
    previous = magnitude;
  }
  ch.dcSum += (dc[0] + dc[1]) + (dc[2] + dc[3]);
  ch.previousMagnitude = previous;
  ch.smallestStep = std::min(std::min(smallest[0], smallest[1]), std::min(smallest[2], smallest[3]));
}

void MeasureGlitch(TAnalysisRun& run, TChannelRun& ch, int channel, frame_t pos, float x)
{
  if (pos >= ch.nextGlitchBoundary) {
    if (pos == run.start)
      ch.previousGlitchSample = x;
    ++ch.glitchGranule;
    ch.nextGlitchBoundary += run.sampleRate;
    ch.glitches[size_t(ch.glitchGranule)] = {pos, 0.0, 0};
  }
  const float d = std::fabs(x - ch.previousGlitchSample);
  ch.slow = float(run.slowCoef) * ch.slow + float(1.0 - run.slowCoef) * d;
  ch.fast = float(run.fastCoef) * ch.fast + float(1.0 - run.fastCoef) * d;
  const float ratio = ch.slow == 0.0f ? 0.0f : ch.fast / ch.slow;
  THitPoint& granule = ch.glitches[size_t(ch.glitchGranule)];
  if (ratio > run.glitchRatio &&
      (std::fabs(x) >= kGlitchFloor || std::fabs(ch.previousGlitchSample) >= kGlitchFloor) &&
      double(ratio) > granule.value)
    granule = {pos, double(ratio), channel};
  ch.previousGlitchSample = x;
}

void FollowPitch(TAnalysisRun& run, TChannelRun& ch, frame_t pos, float x)
{
  const double y = ch.filter.Filter(double(x));
  // The resonant part that the bell adds around the strongest partial.
  const float band = float(y) - x;
  if (ch.previousBand != 0.0f && ch.previousBand * band <= 0.0f) {
    if (ch.lastCrossing >= 0) {
      ch.pitchSum += double(float(run.sampleRate) / float(2 * (pos - ch.lastCrossing)));
      ++ch.pitchCount;
    }
    ch.lastCrossing = pos;
  }
  ch.previousBand = band;
}

// The glitches and the pitch, which are off by default.
void MeasureGlitchesAndPitch(TAnalysisRun& run, int c, const float* samples, frame_t first, int frames)
{
  TChannelRun& ch = run.state[size_t(c)];
  for (int i = 0; i < frames; ++i) {
    if (run.config->ErrDoGlitch)
      MeasureGlitch(run, ch, c, first + i, samples[i]);
    if (run.pitchOn)
      FollowPitch(run, ch, first + i, samples[i]);
  }
}

// The measures of each channel, each family a stage of its own: apart they
// run side by side. The weighing for the loudness is one of its own: it
// takes about as long as the levels, and the two together were the longest
// stage, which held the whole pass back. Returns the stages that finish the
// weighing.
std::vector<int> AddChannelStages(TAnalysisRun& run, int c, TChunkPipeline& pipeline,
                                  const std::vector<int>& after)
{
  TGlobalAnalysisConfig& config = *run.config;
  TChannelRun& ch = run.state[size_t(c)];
  TGlobalAnalysisChannelResult& result = config.channels[size_t(c)];
  std::vector<TChunkSlot>& chunkSlots = run.chunkSlots;
  Loudness* const loudness = run.loudness.get();
  // The running RMS takes about as long as the other levels together: apart
  // they run side by side. Each keeps fields of its own.
  if (config.RmsOn)
    pipeline.AddStage(
        [&run, &ch, &result, &chunkSlots, c](int s) {
          const TChunkSlot& slot = chunkSlots[size_t(s)];
          MeasureRms(run, ch, result, slot.channels[size_t(c)], slot.first, slot.frames);
        },
        after);
  pipeline.AddStage(
      [&run, &ch, &result, &chunkSlots, c](int s) {
        TChunkSlot& slot = chunkSlots[size_t(s)];
        const float* const x = slot.channels[size_t(c)];
        MeasureDcAndSteps(ch, x, slot.frames);
        if (run.config->PeaksOn)
          MeasurePeaks(run, ch, result, x, slot.first, slot.frames);
        if (run.config->ErrDoClip)
          MeasureClips(run, ch, c, x, slot.first, slot.frames);
      },
      after);
  // The weighing's first pass and its carry from chunk to chunk take about
  // a third of its time; the rest runs in parts that take turns by chunk,
  // so that a chunk is weighed beside the chunk before it.
  const int carrying = pipeline.AddStage(
      [&chunkSlots, loudness, c](int s) {
        TChunkSlot& slot = chunkSlots[size_t(s)];
        Loudness::TLongRunSteps& steps = slot.weighing[size_t(c)];
        loudness->WeighLongRunFromRest(slot.channels[size_t(c)], slot.frames, steps);
        loudness->CarryLongRun(c, slot.channels[size_t(c)], slot.squaresOut[size_t(c)], slot.frames, steps);
      },
      after);
  std::vector<int> weighing;
  for (int part = 0; part < kWeighingParts; ++part)
    weighing.push_back(pipeline.AddStage(
        [&run, &chunkSlots, loudness, c, part](int s) {
          TChunkSlot& slot = chunkSlots[size_t(s)];
          if ((slot.first - run.start) / kChunkFrames % kWeighingParts == part)
            loudness->WeighLongRunFromStart(slot.channels[size_t(c)], slot.squaresOut[size_t(c)],
                                            slot.weighing[size_t(c)]);
        },
        carrying));
  if (config.ErrDoGlitch || run.pitchOn)
    pipeline.AddStage(
        [&run, &chunkSlots, c](int s) {
          const TChunkSlot& slot = chunkSlots[size_t(s)];
          MeasureGlitchesAndPitch(run, c, slot.channels[size_t(c)], slot.first, slot.frames);
        },
        after);
  // The upsampling is the longest measure: its parts run side by side.
  if (TChunkTruePeak* meter = ch.truePeak.get())
    for (int part = 0; part < TChunkTruePeak::kParts; ++part)
      pipeline.AddStage(
          [meter, &chunkSlots, c, part](int s) {
            const TChunkSlot& slot = chunkSlots[size_t(s)];
            meter->MeasurePart(part, slot.channels[size_t(c)], slot.frames);
          },
          after);
  return weighing;
}

// The loudness of a chunk once every channel of it is weighed, so that the
// next chunk is weighed while this one is measured. `weighers`: the stages
// that weigh the analysed channels; the loudness weighs the others too.
// `conversions`: the stages that convert each channel read, when it is.
void AddLoudnessStages(TAnalysisRun& run, TChunkPipeline& pipeline, std::vector<int> weighers,
                       const std::vector<std::vector<int>>& conversions)
{
  Loudness* const loudness = run.loudness.get();
  std::vector<TChunkSlot>& chunkSlots = run.chunkSlots;
  if (loudness->GetChannelCount() > run.channels) {
    std::vector<int> converted;
    for (size_t c = size_t(run.channels); c < conversions.size(); ++c)
      for (int stage : conversions[c])
        if (std::find(converted.begin(), converted.end(), stage) == converted.end())
          converted.push_back(stage);
    weighers.push_back(pipeline.AddStage(
        [loudness, &chunkSlots, first = run.channels](int s) {
          TChunkSlot& slot = chunkSlots[size_t(s)];
          for (int c = first; c < int(slot.channels.size()); ++c)
            loudness->WeighLongRun(c, slot.channels[size_t(c)], slot.squaresOut[size_t(c)], slot.frames);
        },
        converted));
  }
  // Its two families of measures share nothing: apart they run side by side.
  for (Loudness::EMeasures measures :
       {Loudness::EMeasures::kShortTermAndRange, Loudness::EMeasures::kMomentaryAndIntegrated})
    pipeline.AddStage(
        [loudness, &chunkSlots, measures](int s) {
          const TChunkSlot& slot = chunkSlots[size_t(s)];
          loudness->ProcessWeighted(measures, slot.weighed.data(), slot.frames);
        },
        weighers);
}

#if defined(__x86_64__)
// Whole cache lines stored past the caches: the reader need not first take
// each line of the chunk from the measures' cores, which held it last, and
// the copy no longer waits on those misses. The measures then read the
// chunk from memory, which they do side by side, off the reader's path.
__attribute__((target("avx512f"))) void StreamLines(const float* from, int n, float* to)
{
  for (int i = 0; i < n; i += 16)
    _mm512_stream_ps(to + i, _mm512_loadu_ps(from + i));
}
#endif

// The block's samples of a channel into the chunk being gathered; streamed
// where they fill whole lines (the chunk's buffers start on one).
void CopyIntoChunk(const float* from, int n, float* to)
{
#if defined(__x86_64__)
  if (UseAvx512() && n % 16 == 0 && reinterpret_cast<uintptr_t>(to) % 64 == 0) {
    StreamLines(from, n, to);
    return;
  }
#endif
  std::copy_n(from, n, to);
}

// Hands the chunk gathered (it starts at run.position) to the measures.
void PublishChunk(TAnalysisRun& run, TChunkPipeline& pipeline)
{
  if (run.filling < 0 || run.chunkFill <= 0)
    return;
#if defined(__SSE2__)
  // The streamed stores are not ordered with the others: all of them are
  // out before the chunk is handed over.
  _mm_sfence();
#endif
  TChunkSlot& slot = run.chunkSlots[size_t(run.filling)];
  slot.first = run.position;
  slot.frames = run.chunkFill;
  if (run.pitchOn && slot.first == run.start)
    for (int c = 0; c < run.channels; ++c)
      StartPitch(run, run.state[size_t(c)], slot.channels[size_t(c)], slot.frames);
  pipeline.Publish();
  run.position += run.chunkFill;
  run.chunkFill = 0;
  run.filling = -1;
}

struct TAnalysisPass
{
  TAnalysisRun* run;
  TChunkPipeline* pipeline;
};

// The block is read into its own buffers and copied into the chunk being
// gathered. Converted straight into the ring's slots, the reader's stores
// missed the cache on every line (the measures on the other cores held the
// slot's lines last), which made the reading twice as slow as alone; the
// block stays in the reader's first cache, and the copy of it costs less
// than those misses did.
int AnalysisBlock(void* user, TSampleBlock& input, int callFlag)
{
  auto& pass = *static_cast<TAnalysisPass*>(user);
  TAnalysisRun& run = *pass.run;
  const int frames = callFlag == TSampleBlock::kEndOfInput
                         ? 0
                         : int(std::min<frame_t>(input.frameCount, run.end - run.position - run.chunkFill));
  if (frames <= 0) {
    PublishChunk(run, *pass.pipeline);
    return TSampleBlock::kDone;
  }
  for (int taken = 0; taken < frames;) {
    if (run.filling < 0)
      run.filling = pass.pipeline->AcquireSlot();
    if (run.filling < 0)
      return TSampleBlock::kDone; // a measure failed: the pipeline tells
    TChunkSlot& slot = run.chunkSlots[size_t(run.filling)];
    const int n = std::min(frames - taken, kChunkFrames - run.chunkFill);
    for (size_t c = 0; c < slot.samples.size(); ++c)
      CopyIntoChunk(input.channels[c] + taken, n, slot.samples[c].data() + run.chunkFill);
    run.chunkFill += n;
    taken += n;
    if (run.chunkFill == kChunkFrames)
      PublishChunk(run, *pass.pipeline);
  }
  return TSampleBlock::kConsumed;
}

// Whether the channels read are the file's, in its order: then one
// conversion of every channel together takes the vector kernels, which
// one channel picked out of the frames does not.
bool ReadsEveryChannelOfTheFile(const TStoredRangeReader& reader)
{
  if (reader.GetChannelCount() != reader.GetFileChannels())
    return false;
  for (int c = 0; c < reader.GetChannelCount(); ++c)
    if (reader.GetFileChannel(c) != c)
      return false;
  return true;
}

// Where the frames of a chunk that the conversion's part converts start
// (part kConversionParts: where they end), on whole cache lines of samples.
constexpr int kConversionParts = 4;
int ConversionPartStart(int frames, int part)
{
  constexpr int kLineFrames = 64;
  return part >= kConversionParts ? frames
                                  : int(qint64(frames) * part / kConversionParts) / kLineFrames * kLineFrames;
}

// A part's conversion of frames it has just read: they are still in its
// core's cache, but the chunk's lines were last held by the measures on
// other cores, and taking each back cost more than the conversion itself.
// So the frames convert a piece at a time into the part's own small buffers
// and stream from there into the chunk, past the caches.
class TConversionPiece
{
public:
  explicit TConversionPiece(int channels) : m_samples(size_t(channels) * kFrames)
  {
    for (int c = 0; c < channels; ++c)
      m_channels.push_back(m_samples.data() + size_t(c) * kFrames);
  }

  void Convert(const TStoredRangeReader& reader, const char* stored, int from, int to, float* const* chunk)
  {
    for (int at = from; at < to; at += kFrames) {
      const int n = std::min(to - at, kFrames);
      ConvertToFloat(stored, at, reader.GetFileChannels(), -1, n, m_channels.data(), 0, -1,
                     reader.GetFormatCode());
      for (size_t c = 0; c < m_channels.size(); ++c)
        CopyIntoChunk(m_channels[c], n, chunk[c] + at);
    }
#if defined(__SSE2__)
    // The streamed stores are out before the stages after this one read them.
    _mm_sfence();
#endif
  }

private:
  static constexpr int kFrames = 512;
  std::vector<float, TCacheLineAllocator<float>> m_samples;
  std::vector<float*> m_channels;
};

// The stored frames of the chunk turn into the channels' samples in stages
// of their own, beside the measures, with the kernels of the document read,
// so the samples are the same. The conversion of every channel together
// runs in parts side by side, else it would be the longest stage; where the
// file allows it each part also reads its frames (else the reader reads the
// chunk, in one copy from the system's cache). Answers the stages that
// convert each channel read.
std::vector<std::vector<int>> AddConversionStages(TAnalysisRun& run, TChunkPipeline& pipeline)
{
  TStoredRangeReader& reader = *run.stored;
  std::vector<TChunkSlot>& chunkSlots = run.chunkSlots;
  if (ReadsEveryChannelOfTheFile(reader)) {
    // Where the file's bytes may be read on several threads, each part
    // reads its own frames too, outside the document's mutex, and converts
    // them while they are in its core's cache.
    run.readsInParts = reader.ReadsInParts();
    if (run.readsInParts)
      reader.PrepareParts(kConversionParts);
    std::vector<int> parts;
    for (int part = 0; part < kConversionParts; ++part)
      parts.push_back(
          pipeline.AddStage([&chunkSlots, &reader, part, inParts = run.readsInParts,
                             piece = std::make_shared<TConversionPiece>(reader.GetChannelCount())](int s) {
            TChunkSlot& slot = chunkSlots[size_t(s)];
            const int from = ConversionPartStart(slot.storedFrames, part);
            const int to = ConversionPartStart(slot.storedFrames, part + 1);
            if (to <= from)
              return;
            char* const bytes = slot.stored.data() + size_t(from) * size_t(reader.GetBytesPerFrame());
            if (!inParts) {
              ConvertToFloat(slot.stored.data(), from, reader.GetFileChannels(), -1, to - from,
                             slot.channels.data(), from, -1, reader.GetFormatCode());
              return;
            }
            if (!reader.ReadChecked(slot.first + from, to - from, bytes)) {
              reader.ReadPartAsDocument(part, slot.first + from, to - from, slot.channels.data(), from);
              return;
            }
            piece->Convert(reader, slot.stored.data(), from, to, slot.channels.data());
          }));
    return std::vector<std::vector<int>>(size_t(reader.GetChannelCount()), parts);
  }
  std::vector<std::vector<int>> stages;
  for (int c = 0; c < reader.GetChannelCount(); ++c)
    stages.push_back({pipeline.AddStage([&chunkSlots, &reader, c](int s) {
      TChunkSlot& slot = chunkSlots[size_t(s)];
      float* const out[1] = {slot.channels[size_t(c)]};
      ConvertToFloat(slot.stored.data(), 0, reader.GetFileChannels(), reader.GetFileChannel(c),
                     slot.storedFrames, out, 0, 0, reader.GetFormatCode());
    })});
  return stages;
}

// The pitch follows the strongest partial of each channel's first block:
// that block is converted here, before the first chunk goes to the stages
// (which convert it again), as the document read gives it.
void StartStoredPitch(TAnalysisRun& run, const TChunkSlot& slot, int storedFrames)
{
  const TStoredRangeReader& reader = *run.stored;
  const int frames = std::min(slot.frames, kPitchBlock);
  const int stored = std::min(storedFrames, frames);
  for (int c = 0; c < run.channels; ++c) {
    float* const out[1] = {run.pitchStart.data()};
    ConvertToFloat(slot.stored.data(), 0, reader.GetFileChannels(), reader.GetFileChannel(c), stored, out, 0,
                   0, reader.GetFormatCode());
    std::copy_n(slot.channels[size_t(c)] + stored, frames - stored, run.pitchStart.data() + stored);
    StartPitch(run, run.state[size_t(c)], run.pitchStart.data(), slot.frames);
  }
}

// Reads the next chunk of a plain run straight into a slot as stored (or,
// where the conversion's parts read it, checks that it still lies as
// found), and what the file cannot deliver as the document reads it.
int StoredPiece(TAnalysisPass& pass, TStoredRangeReader& reader, frame_t position, frame_t left)
{
  TAnalysisRun& run = *pass.run;
  const int s = pass.pipeline->AcquireSlot();
  if (s < 0)
    return 0; // a measure failed: the pipeline tells
  TChunkSlot& slot = run.chunkSlots[size_t(s)];
  const int frames = int(std::min<frame_t>(left, kChunkFrames));
  slot.storedFrames = run.readsInParts ? reader.CheckStored(position, frames)
                                       : reader.ReadStored(position, frames, slot.stored.data());
  reader.ReadAsDocument(position + slot.storedFrames, frames - slot.storedFrames, slot.channels.data(),
                        slot.storedFrames);
  slot.first = position;
  slot.frames = frames;
  if (run.pitchOn && slot.first == run.start) {
    // The parts have not read the start yet: the pitch's block is read here.
    int stored = slot.storedFrames;
    if (run.readsInParts) {
      const int start = std::min(stored, kPitchBlock);
      if (!reader.ReadChecked(position, start, slot.stored.data())) {
        reader.ReadAsDocument(position, start, slot.channels.data(), 0);
        stored = 0;
      }
    }
    StartStoredPitch(run, slot, stored);
  }
  pass.pipeline->Publish();
  run.position += frames;
  return frames;
}

// Ranks the granules 0 ... last best first and takes the hot points, listed by position.
void RankGranules(std::vector<THitPoint>& granules, qint64 last, EHitPointOrder order, THitPointList& output,
                  int maximum, frame_t distance, bool skipZeros)
{
  output.clear();
  if (last < 0)
    return;
  SortHitPoints(granules.data(), granules.data() + last, order);
  SelectHotPoints(granules.data(), last, output, maximum, distance, skipZeros);
  if (!output.empty())
    SortHitPoints(output.data(), output.data() + output.size() - 1, EHitPointOrder::kPosition);
}

void FinishRms(TAnalysisRun& run, TChannelRun& ch, TGlobalAnalysisChannelResult& result)
{
  const TGlobalAnalysisConfig& config = *run.config;
  result.maxRms = double(float(std::sqrt(ch.largestMeanSquare)));
  // A range shorter than the window has no quietest moment to report.
  result.minRms = ch.minimumMeasured ? double(float(std::sqrt(ch.smallestMeanSquare))) : -1.0;
  result.averageRms = ch.countAboveThreshold == 0
                          ? -1.0
                          : double(float(std::sqrt(ch.sumAboveThreshold / double(ch.countAboveThreshold))));
  const frame_t distance = frame_t(config.RmsGran * float(run.sampleRate));
  RankGranules(ch.maxRms, ch.rmsGranule, EHitPointOrder::kValueDescending, result.maxRmsPoints,
               config.RmsMaxPoints, distance, false);
  // Granules that ended before the window filled hold no measured value.
  if (ch.rmsGranule >= 0) {
    auto unmeasured = [](const THitPoint& p) { return p.value == kUnmeasuredMinimum; };
    const auto kept = std::remove_if(ch.minRms.begin(), ch.minRms.begin() + ch.rmsGranule + 1, unmeasured);
    const qint64 last = qint64(kept - ch.minRms.begin()) - 1;
    RankGranules(ch.minRms, last, EHitPointOrder::kValueAscending, result.minRmsPoints, config.RmsMaxPoints,
                 distance, false);
  }
  for (THitPointList* list : {&result.maxRmsPoints, &result.minRmsPoints})
    for (THitPoint& point : *list)
      point.value = std::sqrt(point.value);
}

// The error granules of every channel (the first channel's first) ranked together.
void FinishErrors(TAnalysisRun& run, std::vector<THitPoint> TChannelRun::*granules, qint64 TChannelRun::*last,
                  THitPointList& output)
{
  std::vector<THitPoint> all;
  for (TChannelRun& ch : run.state)
    all.insert(all.end(), (ch.*granules).begin(), (ch.*granules).begin() + (ch.*last + 1));
  const frame_t distance = std::max<frame_t>(1, frame_t(run.config->ErrGran * float(run.sampleRate)));
  std::vector<THitPoint> candidates = std::move(all);
  RankGranules(candidates, qint64(candidates.size()) - 1, EHitPointOrder::kValueDescending, output,
               run.config->ErrMaxPoints, distance, true);
}

float ToLoudness(float lufs, float none)
{
  return lufs <= -144.0f ? none : lufs;
}

void FinishLoudness(TAnalysisRun& run)
{
  TGlobalAnalysisConfig& config = *run.config;
  const Loudness& l = *run.loudness;
  config.integrated = l.GetIntegrated();
  config.momentaryMax = l.GetMaxMomentary();
  config.momentaryMin = ToLoudness(l.GetMinMomentary(), 48.0f);
  config.shortTermMax = l.GetMaxShortTerm();
  config.shortTermMin = ToLoudness(l.GetMinShortTerm(), 48.0f);
  config.loudnessRange = l.GetLoudnessRange();
  config.rangeHigh = l.GetHighLoudness();
  config.rangeLow = ToLoudness(l.GetLowLoudness(), 48.0f);
}

void FinishRun(TAnalysisRun& run)
{
  TGlobalAnalysisConfig& config = *run.config;
  float smallestStep = 1.0f;
  for (TChannelRun& ch : run.state) {
    smallestStep = std::min(smallestStep, ch.smallestStep);
    if (ch.truePeak)
      ch.truePeak->Finish();
  }
  config.bitResolution = float(std::log(2.0f / smallestStep) / std::log(2.0f));
  const double frames = double(run.end - run.start);
  for (int c = 0; c < run.channels; ++c) {
    TChannelRun& ch = run.state[size_t(c)];
    TGlobalAnalysisChannelResult& result = config.channels[size_t(c)];
    if (config.ErrDoClip)
      EndClipRun(ch, c); // a run still open at the end of the range counts too
    if (config.RmsOn)
      FinishRms(run, ch, result);
    else
      result.maxRms = result.minRms = result.cursorRms = result.averageRms = -1.0;
    result.dcOffset = std::fabs(float(ch.dcSum / frames));
    result.pitch = run.pitchOn && ch.pitchCount > 0 ? float(ch.pitchSum / double(ch.pitchCount)) : -1.0f;
    if (config.PeaksOn) {
      RankGranules(ch.peaks, ch.peakGranule, EHitPointOrder::kValueDescending, result.peakPoints,
                   config.PeaksMaxPoints, frame_t(config.PeaksGranD * double(run.sampleRate)), true);
      result.truePeak = ch.truePeak ? ch.truePeak->GetPeak() : 0.0f;
    } else {
      result.peak = result.truePeak = -1.0f;
      result.peakSample = 0.0f;
      result.reserved = 0;
      result.cursorLevel = -1.0f;
      result.cursorSample = 0.0f;
    }
  }
  if (config.ErrDoGlitch)
    FinishErrors(run, &TChannelRun::glitches, &TChannelRun::glitchGranule, config.glitchPoints);
  if (config.ErrDoClip)
    FinishErrors(run, &TChannelRun::clips, &TChannelRun::clipGranule, config.clipPoints);
  if (run.loudness)
    FinishLoudness(run);
}

// False for an empty range, which has nothing to measure.
bool SetUpRun(TAnalysisRun& run, const TAudioObject& document, TGlobalAnalysisConfig& config,
              int readChannels)
{
  run.config = &config;
  run.sampleRate = int(document.GetSampleRate());
  const int sr = run.sampleRate;
  if (config.rangeStart >= 0 && config.rangeEnd >= 0) {
    run.start = config.rangeStart;
    run.end = config.rangeEnd + 1;
  } else {
    run.start = 0;
    run.end = document.GetLength();
  }
  run.position = run.start;
  const frame_t n = run.end - run.start;
  if (n <= 0 || run.sampleRate <= 0)
    return false;
  run.channels = std::min(readChannels, kAnalysedChannels);
  run.peakGranuleLength = std::max<frame_t>(1, RoundToClosestInteger32(double(sr) * config.PeaksGranD));
  const frame_t peakGranules = (n - 1 + run.peakGranuleLength) / run.peakGranuleLength;
  const frame_t secondGranules = (n - 1 + sr) / sr;
  run.rmsWindow = frame_t(float(sr) * config.RmsResol * 0.001);
  run.smoothing = double(float(std::exp(-1.0 / double(run.rmsWindow))));
  run.smoothingRest = 1.0 - run.smoothing;
  if (config.RmsOn && UseAvx2())
    run.rmsSegments =
        std::make_unique<TMeanSquareSegments>(run.smoothing, kChunkFrames / TMeanSquareSegments::kSegments);
  // A chunk's stretches: one per granule it reaches into, and the ones the
  // window's filling and the cursor cut off.
  const size_t stretches = size_t(kChunkFrames / sr + 4);
  if (config.cursor >= run.start && config.cursor <= run.end)
    run.rmsCursor = std::min(config.cursor + run.rmsWindow / 2, run.end - 1);
  run.positiveClip = PositiveClipLevel(document.GetSamplePattern().GetFormatCode());
  const float t = float(sr) * 0.0005f;
  run.slowCoef = double(float(std::exp(-1.0 / double(t))));
  run.fastCoef = double(float(std::exp(-1.0 / (double(t) / config.ErrGlitchSens + 1.0))));
  run.glitchRatio = float(config.ErrGlitchThresh) / 10.0f + 1.0f;
  run.rmsThresholdSquared = double(config.RmsThreshold * config.RmsThreshold);
  run.pitchOn = config.PitchOn;
  run.state.resize(size_t(run.channels));
  for (TChannelRun& ch : run.state) {
    ch.nextRmsBoundary = ch.nextPeakBoundary = ch.nextClipBoundary = ch.nextGlitchBoundary = run.start;
    if (config.PeaksOn)
      ch.peaks.resize(size_t(peakGranules));
    if (config.RmsOn) {
      ch.maxRms.resize(size_t(secondGranules));
      ch.minRms.resize(size_t(secondGranules));
      if (run.rmsSegments) {
        ch.rmsStretchEnds.resize(stretches);
        ch.rmsStretches.resize(stretches);
      }
    }
    if (config.ErrDoClip)
      ch.clips.resize(size_t(secondGranules));
    if (config.ErrDoGlitch)
      ch.glitches.resize(size_t(secondGranules));
  }
  run.loudness = std::make_unique<Loudness>(TSampleBlock::kBlockFrames, double(sr));
  run.loudness->SetSpeakerArrangement(readChannels, readChannels, 0,
                                      LoudnessHelper::ChannelMaskForCount(readChannels));
  run.loudness->Prepare();
  run.loudness->PrepareLongRuns(kChunkFrames);
  if (config.PeaksOn)
    for (TChannelRun& ch : run.state)
      ch.truePeak = std::make_unique<TChunkTruePeak>(double(sr), kTruePeakOversampling);
  run.chunkSlots.resize(size_t(ChunkSlotsFor(readChannels)));
  for (TChunkSlot& slot : run.chunkSlots) {
    for (auto* buffers : {&slot.samples, &slot.squares})
      buffers->assign(size_t(readChannels), TChunkChannel(size_t(kChunkFrames)));
    for (TChunkChannel& channel : slot.samples)
      slot.channels.push_back(channel.data());
    for (TChunkChannel& channel : slot.squares) {
      slot.squaresOut.push_back(channel.data());
      slot.weighed.push_back(channel.data());
    }
    slot.weighing.resize(size_t(run.channels));
  }
  return true;
}

// The reader of a range that lies in one file as a plain run: the chunks
// take its stored frames.
void SetUpStoredReading(TAnalysisRun& run, TStoredRangeReader* reader)
{
  run.stored = reader;
  run.pitchStart.resize(size_t(kPitchBlock));
  for (TChunkSlot& slot : run.chunkSlots)
    slot.stored.resize(size_t(kChunkFrames) * size_t(reader->GetBytesPerFrame()));
}

std::atomic<bool> storedReadingAllowed{true};

} // namespace

void AllowStoredReading(bool allowed)
{
  storedReadingAllowed = allowed;
}

TStatus RunGlobalAnalysis(TAudioObject& document, int readMode, TGlobalAnalysisConfig& config,
                          TExternalProgress progress, void* progressUser, EAnalysisThreads threads)
{
  return ResultOf(QString(), [&]() -> TStatus {
    TResult<std::shared_ptr<const IRenderSource>> made =
        AnalysisSourceOf(document, document.GetChannelMask());
    if (!made)
      return std::move(made).Error();
    const IRenderSource& source = *made.Value();
    const int readChannels = source.ChannelCount();
    TAnalysisRun run;
    // The granule arrays are sized once here, so that the pass allocates nothing.
    if (!SetUpRun(run, document, config, readChannels))
      return TError{};
    // An unedited range of one file in a plain format goes to the stages as stored.
    std::unique_ptr<TStoredRangeReader> stored;
    if (readMode == 0 && storedReadingAllowed)
      stored = source.MakeStoredReader(run.start, run.end - 1);
    if (stored)
      SetUpStoredReading(run, stored.get());
    config.PrepareResults(&document);
    // Declared after the run: it stops its stages before the run goes.
    TChunkPipeline pipeline(int(run.chunkSlots.size()),
                            threads == EAnalysisThreads::kPool && UsableProcessors() > 1);
    const std::vector<std::vector<int>> conversions =
        run.stored ? AddConversionStages(run, pipeline) : std::vector<std::vector<int>>();
    std::vector<int> weighers;
    for (int c = 0; c < run.channels; ++c) {
      const std::vector<int> weighing =
          AddChannelStages(run, c, pipeline, run.stored ? conversions[size_t(c)] : std::vector<int>());
      weighers.insert(weighers.end(), weighing.begin(), weighing.end());
    }
    AddLoudnessStages(run, pipeline, std::move(weighers), conversions);
    TAnalysisPass pass{&run, &pipeline};
    const TSourcePass reading{.range = TFrameRange(run.start, run.end - 1),
                              .readMode = readMode,
                              .progressText = QCoreApplication::translate("QObject", "Global Analysis"),
                              .progress = progress,
                              .progressUser = progressUser};
    TStatus analysed = run.stored ? RunSourcePass(source, reading,
                                                  [&pass, &run](frame_t position, frame_t left) -> frame_t {
                                                    return StoredPiece(pass, *run.stored, position, left);
                                                  })
                                  : AnalyseThroughSource(source, reading, &AnalysisBlock, &pass);
    // The reading may end with its last block, before the chunk was full.
    if (analysed)
      PublishChunk(run, pipeline);
    TStatus measured = pipeline.Finish();
    if (!analysed)
      return analysed;
    if (!measured)
      return measured;
    FinishRun(run);
    return measured;
  });
}
