/*
 * Splits a stream into sounding regions with a small state machine that runs once per frame. Each
 * frame updates two envelopes, compares the slow one with its own value a few milliseconds
 * earlier, and from that trend and the threshold opens, extends or closes a region. The level
 * histories are written after the decision, so they describe the time before the current frame.
 * Init has to follow Create before any frames are processed, and a call with no frames reports a
 * region still open at the end.
 */
#include "engine/analysis/SilenceDetector.h"

#include "model/audio/LevelMath.h"

#include <cmath>
#include <limits>
#include <new>

namespace {

// A rise of more than 3 dB within the history's span opens a region; a
// ratio within 3 dB either way is a steady level.
constexpr double kRising = 1.414;
constexpr double kFalling = 0.707;
// A level this far below the threshold counts as steady whatever its trend.
constexpr double kVeryQuiet = 0.25;
// The trend after true silence, once sound has been heard.
constexpr double kRiseFromSilence = 100.0;
// How far above the current fast level the cut may lie.
constexpr double kCutMargin = 1.1;
constexpr double kHistoryPeriodSeconds = 0.0003;

TSilenceDetectorState* Create(TRegionCallback callback, void* context, qint32 channelCount, double sampleRate)
{
  auto* state = new (std::nothrow) TSilenceDetectorState;
  if (!state)
    return nullptr;
  state->callback = callback;
  state->callbackContext = context;
  state->channelCount = channelCount;
  state->sampleRate = sampleRate;
  return state;
}

void Init(TSilenceDetectorState* s, double minRegionMs, double minSilenceMs, qint32 passA, qint32 passB,
          float threshold)
{
  const double rate = s->sampleRate;
  // Gain and coefficient add up to 1, so a constant input settles at its own level. At 48000 Hz, 1
  // ms is 48 frames and the fast coefficient is exp(-1/48), about 0.979.
  s->fastCoef = std::exp(-1.0 / (0.001 * rate));
  s->fastGain = 1.0 - s->fastCoef;
  s->slowCoef = std::exp(-1.0 / (0.02 * rate));
  s->slowGain = 1.0 - s->slowCoef;
  s->stereo = s->channelCount == 2;
  s->fastEnv = s->slowEnv = s->prevFastEnv = s->prevSlowEnv = 0.0;
  s->position = s->decimationCount = s->regionLength = s->cutPosition = s->regionStart = s->samplePosition =
      0;
  s->minSilence = qint64(minSilenceMs * rate / 1000.0);
  s->minRegion = qint64(minRegionMs * rate / 1000.0);
  // A jump at the very start may open a region at once.
  s->quietCount = s->minSilence;
  // At 48000 Hz this is 14 frames, so the nine entries reach back at most about 126 frames, or 2.6
  // ms. The minimum of 1 matters at very low rates, because the counter is incremented before it
  // is compared and would never equal 0.
  s->decimationPeriod = std::max<qint64>(1, qint64(rate * kHistoryPeriodSeconds));
  s->threshold = double(threshold);
  s->zeroLevel = DbToGain(-85.0);
  s->armLevel = DbToGain(-60.0);
  s->initial = true;
  s->armed = false;
  s->passA = passA;
  s->passB = passB;
  s->fastHistory = TLevelHistory();
  s->slowHistory = TLevelHistory();
  s->fastHistory.Push(0.0, 0);
  s->slowHistory.Push(0.0, 0);
}

void Free(TSilenceDetectorState* state)
{
  delete state;
}

// One envelope step; a falling envelope below the silence level is silence.
double Follow(double& envelope, double& previous, double coef, double gain, double x, double zeroLevel)
{
  // Only a falling envelope is cut to zero. Without the comparison with the previous value, a
  // sound starting from silence would be reset on each frame while still below the silence level
  // and might never climb out.
  envelope = coef * envelope + gain * x;
  if (previous > envelope && envelope < zeroLevel)
    envelope = 0.0;
  previous = envelope;
  return envelope;
}

// Where the sound began: the quietest recent point of the slow envelope.
qint64 RegionStart(const TLevelHistory& history)
{
  double lowest = std::numeric_limits<double>::infinity();
  qint64 candidate = 0;
  int notLower = 0;
  // Walks from the newest entry to the oldest and stops at the second one that is not lower than
  // the minimum so far. Newest first, 0.5, 0.3, 0.4, 0.2, 0.6 gives the position of 0.2: the
  // single bump at 0.4 is tolerated.
  for (int age = 0; age < history.count; ++age) {
    const int i = history.IndexBack(age);
    if (history.levels[i] < lowest) {
      lowest = history.levels[i];
      candidate = history.positions[i];
    } else if (++notLower == 2) {
      return candidate;
    }
  }
  return history.positions[history.Oldest()];
}

// Where the region ends: the newest recent point at which the fast envelope
// had come down near its present level.
qint64 CutPosition(const TLevelHistory& history, double fastEnv, qint64 fallback)
{
  for (int age = 0; age < history.count; ++age) {
    const int i = history.IndexBack(age);
    if (history.levels[i] <= kCutMargin * fastEnv)
      return history.positions[i];
  }
  return fallback;
}

void StartRegion(TSilenceDetectorState& s)
{
  s.regionStart = RegionStart(s.slowHistory);
  s.quietCount = 0;
  s.cutPosition = 0;
  s.armed = false;
}

void ProcessSample(TSilenceDetectorState& s, double x)
{
  s.samplePosition = s.position;
  Follow(s.fastEnv, s.prevFastEnv, s.fastCoef, s.fastGain, x, s.zeroLevel);
  const double slow = Follow(s.slowEnv, s.prevSlowEnv, s.slowCoef, s.slowGain, x, s.zeroLevel);
  // The oldest entry is the reference for the trend: 0.15 now against 0.1 then is a ratio of 1.5,
  // a rise. A reference of zero cannot be divided by and gets a fixed ratio. Until the first loud,
  // steady frame, leaving silence counts as steady.
  const double older = s.slowHistory.levels[s.slowHistory.Oldest()];
  double ratio;
  if (older == 0.0)
    ratio = slow > s.zeroLevel && !s.initial ? kRiseFromSilence : 1.0;
  else
    ratio = s.initial && slow <= s.zeroLevel ? 1.0 : slow / older;
  const bool steady = (ratio >= kFalling && ratio <= kRising) || slow < s.threshold * kVeryQuiet;
  const bool quiet = slow <= s.threshold;
  const bool inRegion = s.regionLength > 0;
  const bool jump = ratio > kRising && s.quietCount >= s.minSilence;
  bool started = false;
  bool ended = false;
  // Outside a region, quiet steady frames build up the silence that a jump needs; such a jump
  // opens a region even while the level is still below the threshold.
  if (quiet && !inRegion) {
    if (steady)
      ++s.quietCount;
    else if (jump)
      started = true;
  } else if (quiet && !steady) {
    s.quietCount = 0;
  } else if (quiet) {
    ++s.quietCount;
    // The cut is chosen once and then held, so the silence waited for afterwards is not part of
    // the reported length: start 1000 and cut 5000 report 4000 frames. A region that never armed
    // is not reported and stays open.
    if (s.regionLength >= s.minRegion) {
      if (s.cutPosition == 0)
        s.cutPosition = CutPosition(s.fastHistory, s.fastEnv, s.samplePosition);
      if (s.quietCount >= s.minSilence && s.armed) {
        s.callback(s.callbackContext, s.regionStart, s.cutPosition - s.regionStart, s.passA, s.passB);
        s.armed = false;
        s.regionLength = 0;
        s.cutPosition = 0;
        ended = true;
      }
    }
  } else if (inRegion || steady) {
    s.quietCount = 0;
    s.cutPosition = 0;
    s.initial = false;
    started = !inRegion;
  } else if (jump) {
    started = true;
  }
  if (started)
    StartRegion(s);
  // The frame that closed a region must not be counted, since a length above 0 is what marks a
  // region as open.
  if (!ended && (inRegion || started)) {
    if (slow >= s.armLevel)
      s.armed = true;
    ++s.regionLength;
  }
  if (++s.decimationCount == s.decimationPeriod) {
    s.decimationCount = 0;
    s.slowHistory.Push(slow, s.samplePosition);
    s.fastHistory.Push(s.fastEnv, s.samplePosition);
  }
  ++s.position;
}

int Process(TSilenceDetectorState* s, const float* const* channels, int frameCount)
{
  if (frameCount == 0) {
    // At the end of the stream the minimum silence is not required. Without a chosen cut the
    // region runs to the number of frames processed; clearing the length keeps a repeated end call
    // from reporting it twice.
    if (s->regionLength >= s->minRegion && s->armed) {
      const qint64 end = s->cutPosition > s->regionStart ? s->cutPosition : s->position;
      s->callback(s->callbackContext, s->regionStart, end - s->regionStart, s->passA, s->passB);
      s->regionLength = 0;
      s->armed = false;
    }
    return 0;
  }
  for (int i = 0; i < frameCount; ++i) {
    // The stereo level is the sum of both channels, so 0.5 in each is measured against the
    // threshold as 1.0.
    float level = std::fabs(channels[0][i]);
    if (s->stereo)
      level += std::fabs(channels[1][i]);
    ProcessSample(*s, double(level));
  }
  return 0;
}

} // namespace

void TLevelHistory::Push(double level, qint64 position)
{
  levels[writeIndex] = level;
  positions[writeIndex] = position;
  writeIndex = (writeIndex + 1) % kCapacity;
  if (count < kCapacity)
    ++count;
}

int TLevelHistory::IndexBack(int age) const
{
  // The remainder of a negative number is negative in C++, hence the second step: with writeIndex
  // 0 and age 0, -1 becomes 8, the last slot.
  return ((writeIndex - 1 - age) % kCapacity + kCapacity) % kCapacity;
}

void GetSilenceDetectorOps(TSilenceDetectorOps& table)
{
  table.Create = &Create;
  table.Init = &Init;
  table.Free = &Free;
  table.Process = &Process;
}
