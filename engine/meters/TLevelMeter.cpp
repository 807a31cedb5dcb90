/*
 * Turns audio blocks into peak, power and pan values and animates them for display. AnalyseBlock
 * measures a block and pushes one record into a ring; NextDisplayFrame lets the shown values fall,
 * takes the records that are due and counts down the holds. Both work on m_live under the display
 * lock, as do Reset and the freeze snapshot. Reset has to run before the first block, because it
 * sizes the ring and sets the smoothing coefficients. The sum that NextDisplayFrame returns stands
 * for movement and is 0.0 when everything has come to rest.
 */
#include "engine/meters/TLevelMeter.h"

#include "engine/meters/IMeterPane.h"
#include "engine/meters/TAudioMeterManager.h"
#include "foundation/core/TTimeMetrics.h"
#include "model/audio/LevelMath.h"

#include <QMutexLocker>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// The gain of +144 dB: the pan of a side against silence.
constexpr float kSilentSideRatio = 15848931.9f;
const float kRestFloor = std::bit_cast<float>(std::uint32_t(0x2B8CBCCC));     // 1e-12
const float kPanRest = std::bit_cast<float>(std::uint32_t(0x3F800054));       // 1.00001
// Equals 1 - 2^-23, which is 8388607 / 8388608. The test is strictly greater, so that sample is
// not an over while +1.0 is.
const float kOverThreshold = std::bit_cast<float>(std::uint32_t(0x3F7FFFFE)); // 0.99999988

// Gives the louder side its ratio to the other and the quieter side 1, so neither result is below
// 1 for the non-negative levels passed in: 0.5 and 0.25 give 2 and 1. Silence on both sides is
// handled first, to avoid dividing 0 by 0.
void PanRatios(float a, float b, float& first, float& second)
{
  if (a == 0.0f && b == 0.0f) {
    first = second = 1.0f;
  } else if (a > b) {
    first = b == 0.0f ? kSilentSideRatio : a / b;
    second = 1.0f;
  } else {
    second = a == 0.0f ? kSilentSideRatio : b / a;
    first = 1.0f;
  }
}

// Takes channel c of a frame into the level tracks; the sum grows by every
// value that changed what the meter shows.
void TakeLevelFrame(TLevelMeterPeakTrack& peak, TLevelMeterVuTrack& vu, const TLevelMeterFrame& frame, int c,
                    double& s, bool& refreshed)
{
  const float x = frame.peak[c];
  if (x > peak.maximum) {
    peak.maximum = x;
    s += x;
  }
  float shown = peak.bar;
  if (x > peak.bar) {
    peak.bar = peak.riseValue = shown = x;
    s += x;
  }
  // Compares the bar after its fall, not just the new peak. A hold that ran out is 0, so the next
  // record sets it again at the bar's current height.
  if (shown > peak.hold) {
    peak.hold = shown;
    refreshed = true;
    s += shown;
  }
  const float vuMax = frame.vuMaximum[c];
  if (vuMax > vu.maximum) {
    vu.maximum = vuMax;
    s += vuMax;
  }
  if (vuMax > vu.recentMaximum) {
    vu.recentMaximum = vuMax;
    s += vuMax;
  }
  if (frame.vuMinimum[c] < vu.recentMinimum) {
    vu.recentMinimum = frame.vuMinimum[c];
    s += frame.vuMinimum[c];
  }
  vu.value = vuMax;
  // Added even when no maximum moved, so a steady tone still counts as movement.
  s += vuMax;
}

// The same for the pan tracks.
void TakePanFrame(TLevelMeterPeakTrack& pan, TLevelMeterVuTrack& panVu, const TLevelMeterFrame& frame, int c,
                  double& s, bool& panRefreshed, bool& panVuRefreshed)
{
  const float r = frame.panPeak[c];
  if (r > pan.maximum) {
    pan.maximum = r;
    s += r;
  }
  float panShown = pan.bar;
  if (r > pan.bar) {
    pan.bar = panShown = r;
    s += r;
  }
  if (panShown > pan.hold) {
    pan.hold = panShown;
    panRefreshed = true;
    s += panShown;
  }
  const float rv = frame.panVu[c];
  if (rv > panVu.maximum) {
    panVu.maximum = rv;
    s += rv;
  }
  if (rv > panVu.recentMaximum) {
    panVu.recentMaximum = rv;
    panVuRefreshed = true;
    s += rv;
  }
  panVu.value = rv;
  s += rv;
}

// Counts down the holds of channel c that no frame refreshed, and drops
// those that ran out; each drop changes the sum.
void CountDownHolds(TLevelMeterPeakTrack& peak, TLevelMeterPeakTrack& pan, TLevelMeterVuTrack& panVu, int c,
                    int holdFrames, const std::array<bool, 3>& refreshed, double& s)
{
  if (refreshed[0]) {
    peak.holdCountdown = holdFrames;
  } else if (peak.holdCountdown > 0) {
    --peak.holdCountdown;
  } else {
    peak.hold = 0.0f;
    s += 65824 + 54 * c;
  }
  if (refreshed[1]) {
    pan.holdCountdown = holdFrames;
  } else if (pan.holdCountdown > 0) {
    --pan.holdCountdown;
  } else {
    // Pan tracks hold ratios, so their neutral value is 1, where a level falls back to 0.
    pan.hold = 1.0f;
    s += 57489 + 515 * c;
  }
  if (refreshed[2]) {
    panVu.holdCountdown = holdFrames;
  } else if (panVu.holdCountdown > 0) {
    --panVu.holdCountdown;
  } else {
    panVu.recentMaximum = 1.0;
    s += 98726 + 852 * c;
  }
}

} // namespace

TLevelMeterDisplayState& TLevelMeterDisplayState::operator=(const TLevelMeterDisplayState& other)
{
  if (this == &other)
    return *this;
  channelCount = other.channelCount;
  for (int c = 0; c < kChannels; ++c) {
    levelPeak[c] = other.levelPeak[c];
    levelVu[c] = other.levelVu[c];
    panPeak[c] = other.panPeak[c];
    panVu[c] = other.panVu[c];
    // Atomics cannot be copy-assigned, so each count is loaded and stored by itself, which is why
    // this operator is written out. Relaxed order is enough for plain counts that publish no other
    // data.
    longestOver[c].store(other.longestOver[c].load(std::memory_order_relaxed), std::memory_order_relaxed);
    currentOver[c].store(other.currentOver[c].load(std::memory_order_relaxed), std::memory_order_relaxed);
  }
  return *this;
}

TLevelMeter::TLevelMeter(TAudioMeterManager* manager, IMeterPane* pane, const TLevelMeterConfig* settings)
    : TAbstractAudioMeter(manager, true)
{
  SetPane(pane);
  // Given settings win, then an explicit default, then the last used ones. They must be in place
  // before the reset below, since Reset derives the coefficients from them.
  if (settings)
    m_settings = *settings;
  else if (!m_settings.LoadExplicitDefault())
    m_settings.LoadLastUsed();
  manager->ResetMeter(this, false);
}

TLevelMeter::~TLevelMeter() = default;

int TLevelMeter::MeteredChannels() const
{
  // The per-channel arrays have a fixed size; channels beyond it are not metered.
  return std::min(ChannelCount(), int(TLevelMeterDisplayState::kChannels));
}

void TLevelMeter::Reset(bool repaint)
{
  QMutexLocker display(&DisplayLock());
  SyncFormat();
  TAudioMeterManager* manager = Manager();
  m_pending = 0;
  m_writeIndex = 0;
  // With a capacity of 0 Push drops every record, and the display only lets its values fall.
  m_capacity = std::max(0, manager->GetDisplayDelayBlocks());
  // Sized here, so that the analysis never allocates.
  m_ring.assign(size_t(m_capacity), TLevelMeterFrame());

  const double rate = std::max(1, Pattern().GetSampleRate());
  // Per-sample smoothing with rat as the time constant in milliseconds: 48000 Hz and 300 give
  // exp(-1/14400), about 0.99993. The lower bounds of 1 prevent a division by zero.
  const double a = std::exp(-1000.0 / (rate * std::max(1, m_settings.rat)));
  // Applied once per display tick, taken as a twentieth of a second: 500 gives exp(-0.1), about
  // 0.905. At 0 or less b is 0, and the recent values follow the current one at once.
  const double b = m_settings.rra > 0
                       ? std::exp(-1000.0 / (TAudioMeterManager::kBlockDivisor * double(m_settings.rra)))
                       : 0.0;
  m_live.channelCount = MeteredChannels();
  for (int c = 0; c < TLevelMeterDisplayState::kChannels; ++c) {
    m_live.levelPeak[c] = TLevelMeterPeakTrack();
    TLevelMeterVuTrack vu;
    vu.powerCoefficient = a;
    vu.powerCoefficient1 = 1.0 - a;
    vu.maximumCoefficient = b;
    vu.maximumCoefficient1 = 1.0 - b;
    vu.minimumCoefficient = b;
    vu.minimumCoefficient1 = 1.0 - b;
    m_live.levelVu[c] = vu;
    m_live.longestOver[c].store(0, std::memory_order_relaxed);
    m_live.currentOver[c].store(0, std::memory_order_relaxed);
    TLevelMeterPeakTrack pan;
    pan.maximum = pan.bar = pan.riseValue = pan.hold = 1.0f;
    m_live.panPeak[c] = pan;
    TLevelMeterVuTrack panVu = vu;
    panVu.maximum = panVu.value = 1.0f;
    panVu.recentMaximum = 0.0;
    // With 1 the first unrefreshed tick only counts down and leaves recentMaximum at 0.0; with 0
    // that tick already sets it to 1.0.
    panVu.holdCountdown = IsFrozen() ? 1 : 0;
    m_live.panVu[c] = panVu;
  }
  m_overThreshold = kOverThreshold;
  if (repaint && Pane())
    Pane()->ThreadSafeUpdate();
}

void TLevelMeter::AnalyseBlock(const float* const* channels, int /*offset*/, int frames, int position)
{
  QMutexLocker display(&DisplayLock());
  TLevelMeterFrame record;
  // The end of the stream is queued as a default record, so it reaches the display in order, after
  // the blocks before it.
  if (!channels) {
    Push(record);
    RestartTicks();
    return;
  }
  record.position = position;
  const int count = MeteredChannels();
  for (int c = 0; c < count; ++c) {
    // The offset is not used: a block must start at index 0 of each channel.
    const float* x = channels[c];
    TLevelMeterVuTrack& vu = m_live.levelVu[c];
    // The run of overs carries on across blocks: three at the end of one block and two at the
    // start of the next make five.
    int current = m_live.currentOver[c].load(std::memory_order_relaxed);
    int longest = m_live.longestOver[c].load(std::memory_order_relaxed);
    float peak = 0.0f;
    double p = vu.power;
    double pMin = 3.4028235e38;
    double pMax = 0.0;
    const double ka = vu.powerCoefficient;
    const double kb = vu.powerCoefficient1;
    for (int i = 0; i < frames; ++i) {
      const float s = x[i];
      if (s < -1.0f || s > m_overThreshold) {
        if (++current > longest)
          longest = current;
      } else {
        current = 0;
      }
      peak = std::max(peak, std::fabs(s));
      // A running mean of the squared samples. It continues from vu.power, so block borders leave
      // no step in the level.
      p = p * ka + double(s) * double(s) * kb;
      pMin = std::min(pMin, p);
      pMax = std::max(pMax, p);
    }
    vu.power = p;
    m_live.currentOver[c].store(current, std::memory_order_relaxed);
    m_live.longestOver[c].store(longest, std::memory_order_relaxed);
    record.peak[c] = peak;
    record.vuMaximum[c] = float(std::sqrt(pMax));
    // An empty block keeps the largest float, which cannot lower recentMinimum when the display
    // takes the record.
    record.vuMinimum[c] = frames > 0 ? float(std::sqrt(pMin)) : 3.4028235e38f;
  }
  const TMeterChannelLabels& labels = Labels();
  for (int c = 0; c < count;) {
    // The last test keeps a pair whose second channel is not metered from reading past the
    // measured channels; such a channel gets the neutral ratio 1.
    if (c < labels.size() && labels[c].isPair && c + 1 < count) {
      PanRatios(record.peak[c], record.peak[c + 1], record.panPeak[c], record.panPeak[c + 1]);
      PanRatios(record.vuMaximum[c], record.vuMaximum[c + 1], record.panVu[c], record.panVu[c + 1]);
      c += 2;
    } else {
      record.panPeak[c] = 1.0f;
      record.panVu[c] = 1.0f;
      c += 1;
    }
  }
  Push(record);
  RestartTicks();
}

void TLevelMeter::Push(const TLevelMeterFrame& frame)
{
  if (m_capacity <= 0 || m_ring.size() != size_t(m_capacity))
    return;
  m_ring[size_t(m_writeIndex)] = frame;
  m_writeIndex = (m_writeIndex + 1) % m_capacity;
  // When the ring is full the count stays at capacity, and the new record has replaced the oldest
  // one.
  m_pending = std::min(m_pending + 1, m_capacity);
}

void TLevelMeter::TakeFreezeSnapshot()
{
  QMutexLocker display(&DisplayLock());
  // m_live goes on changing with new blocks and ticks, while m_frozen keeps the values of this
  // moment.
  m_frozen = m_live;
}

void TLevelMeter::ClearPendingFrames()
{
  QMutexLocker display(&DisplayLock());
  m_pending = 0;
  m_writeIndex = 0;
}

double TLevelMeter::NextDisplayFrame(int elapsedMs)
{
  QMutexLocker display(&DisplayLock());
  const TAudioMeterManager* manager = Manager();
  const bool active = manager->IsActive();
  // prr acts as a fall in decibels per second: 50 ms at 20 give 10^-0.05, about 0.891 or 1 dB.
  // Using the elapsed time keeps the speed right when ticks come late.
  const float e = float(std::pow(10.0, -(double(elapsedMs) * m_settings.prr) / 20000.0));
  // A fifth of the range below the minimum: -60 to 0 dB gives -72 dB. Recent values below this do
  // not count as movement.
  const double v = DbToGain(m_settings.min - (m_settings.max - m_settings.min) / 5.0);
  const int count = m_live.channelCount;
  double s = 0.0;
  int rest = 0;
  for (int c = 0; c < count; ++c) {
    TLevelMeterPeakTrack& peak = m_live.levelPeak[c];
    // The fall comes before new records are taken, so a peak that arrives in this tick shows at
    // its full height.
    peak.bar = std::max(kRestFloor, peak.bar * e);
    TLevelMeterVuTrack& vu = m_live.levelVu[c];
    // While the stream is active the records set the value; only afterwards does it fall by
    // itself.
    if (!active) {
      vu.value *= e;
      if (vu.value < kRestFloor) {
        vu.value = kRestFloor;
        ++rest;
      }
    }
    vu.recentMaximum = vu.recentMaximum * vu.maximumCoefficient + vu.maximumCoefficient1 * vu.value;
    vu.recentMinimum = vu.recentMinimum * vu.minimumCoefficient + vu.minimumCoefficient1 * vu.value;
    if (vu.recentMaximum > v)
      s += vu.recentMaximum;
    if (vu.recentMinimum > v)
      s += vu.recentMinimum;
  }
  // Smoothing alone would only creep towards the floor, so the recent values are set to 0 once
  // every channel rests.
  if (rest == count)
    for (int c = 0; c < count; ++c)
      m_live.levelVu[c].recentMaximum = m_live.levelVu[c].recentMinimum = 0.0;
  const auto settle = [e](float& ratio, double& sum) {
    // Only the part above 1 shrinks: a ratio of 2 with e = 0.891 becomes 1.891. Close to 1 it
    // snaps, so that the movement ends.
    ratio = (ratio - 1.0f) * e + 1.0f;
    if (ratio < kPanRest) {
      ratio = 1.0f;
      return true;
    }
    sum += ratio;
    return false;
  };
  for (int c = 0; c < count; ++c) {
    settle(m_live.panPeak[c].bar, s);
    if (!active && settle(m_live.panVu[c].value, s))
      ++rest;
  }
  // Each channel counts once for its level and once for its pan, and only while inactive. Without
  // channels both sides are 0, so this returns too.
  if (rest == 2 * count)
    return 0.0;

  // Two entries each, so channelCount must not exceed 2.
  bool levelRefreshed[2] = {false, false};
  bool panRefreshed[2] = {false, false};
  bool panVuRefreshed[2] = {false, false};
  for (int pass = 0; m_pending > 0; ++pass) {
    if (m_ring.empty())
      break;
    // The oldest waiting record: with capacity 4, write index 1 and 3 pending, -2 wraps to 2, and
    // slots 2, 3 and 0 are read in turn.
    int index = m_writeIndex - m_pending;
    if (index < 0)
      index += m_capacity;
    const TLevelMeterFrame& record = m_ring[size_t(index)];
    // The first record is taken whatever its position; later ones wait until the device reaches
    // them. With records at 1000, 3400 and 5800 and the device at 3400, two are taken and the
    // third stays.
    if (pass > 0 && manager->HasPlaybackSync() && qint64(record.position) > manager->GetDevicePosition())
      break;
    for (int c = 0; c < count; ++c) {
      TakeLevelFrame(m_live.levelPeak[c], m_live.levelVu[c], record, c, s, levelRefreshed[c]);
      TakePanFrame(m_live.panPeak[c], m_live.panVu[c], record, c, s, panRefreshed[c], panVuRefreshed[c]);
    }
    --m_pending;
    // Sources other than playback take one record per tick, so a backlog is shown step by step.
    if (Source() != EModeMonitoring::kPlayback)
      break;
  }

  // One count is one tick at 20 a second, so a pht of 1000 ms holds for 20 ticks.
  const int holdFrames = int(FramesFromMilliseconds(m_settings.pht, TAudioMeterManager::kBlockDivisor));
  for (int c = 0; c < count; ++c)
    CountDownHolds(m_live.levelPeak[c], m_live.panPeak[c], m_live.panVu[c], c, holdFrames,
                   {levelRefreshed[c], panRefreshed[c], panVuRefreshed[c]}, s);
  return s;
}
