#pragma once

#include "engine/meters/TAbstractAudioMeter.h"
#include "engine/meters/TLevelMeterConfig.h"

#include <atomic>
#include <vector>

// The peak track of one channel (level: linear amplitudes; pan: ratios of
// the louder to the softer side, 1 the centre).
struct TLevelMeterPeakTrack
{
  float maximum = 0.0f;
  float bar = 0.0f;
  float riseValue = 0.0f;
  float hold = 0.0f;
  int holdCountdown = 0;
};

// The VU track of one channel. For pan, the recent maximum is the held VU
// ratio.
struct TLevelMeterVuTrack
{
  double power = 0.0;
  double powerCoefficient = 0.0;
  double powerCoefficient1 = 1.0;
  double recentMaximum = 0.0;
  double maximumCoefficient = 0.0;
  double maximumCoefficient1 = 1.0;
  double recentMinimum = 0.0;
  double minimumCoefficient = 0.0;
  double minimumCoefficient1 = 1.0;
  float maximum = 0.0f;
  float value = 0.0f;
  int holdCountdown = 0;
};

// What the pane draws: up to two channels. The over runs are written by the
// analysis on the audio thread and read by the pane, so they are atomic.
struct TLevelMeterDisplayState
{
  static constexpr int kChannels = 2;

  TLevelMeterDisplayState() = default;
  TLevelMeterDisplayState(const TLevelMeterDisplayState& other) { *this = other; }
  TLevelMeterDisplayState& operator=(const TLevelMeterDisplayState& other);

  int channelCount = 0;
  TLevelMeterPeakTrack levelPeak[kChannels];
  TLevelMeterVuTrack levelVu[kChannels];
  TLevelMeterPeakTrack panPeak[kChannels];
  TLevelMeterVuTrack panVu[kChannels];
  // The longest run of samples over full scale since the last reset, and
  // the run in progress.
  std::atomic<int> longestOver[kChannels] = {};
  std::atomic<int> currentOver[kChannels] = {};
};

// One analysed block.
struct TLevelMeterFrame
{
  float peak[2] = {0.0f, 0.0f};
  float panPeak[2] = {0.0f, 0.0f};
  float vuMaximum[2] = {0.0f, 0.0f};
  float panVu[2] = {0.0f, 0.0f};
  float vuMinimum[2] = {3.4028235e38f, 3.4028235e38f};
  int position = 0;
};

// The measuring engine of the level/pan meter: per block of its manager it
// measures peak, VU level (running RMS) with its minimum and maximum in the
// block, over runs and the pan of a stereo pair, and queues one record; on
// the display tick it moves records into the display state with release,
// holds and the VU range lines. It measures the first two channels of
// streams with more. It never draws.
class TLevelMeter : public TAbstractAudioMeter
{
public:
  // Without settings, the explicit default preset, else the last used one.
  TLevelMeter(TAudioMeterManager* manager, IMeterPane* pane, const TLevelMeterConfig* settings = nullptr);
  ~TLevelMeter() override;

  void Reset(bool repaint) override;
  // Audio thread.
  void AnalyseBlock(const float* const* channels, int offset, int frames, int position) override;
  void TakeFreezeSnapshot() override;
  double NextDisplayFrame(int elapsedMs) override;
  void ClearPendingFrames() override;

  const TLevelMeterConfig& Settings() const { return m_settings; }
  // Under the display lock (TAudioMeterManager::ResetMeter's change).
  void SetSettings(const TLevelMeterConfig& settings) { m_settings = settings; }
  const TLevelMeterDisplayState& LiveState() const { return m_live; }
  const TLevelMeterDisplayState& FrozenState() const { return m_frozen; }
  // The state the pane draws: frozen while the meter is frozen.
  const TLevelMeterDisplayState& ShownState() const { return IsFrozen() ? m_frozen : m_live; }
  float OverThreshold() const { return m_overThreshold; }
  int PendingFrames() const { return m_pending; }

private:
  void Push(const TLevelMeterFrame& frame);
  int MeteredChannels() const;

  TLevelMeterDisplayState m_live;
  TLevelMeterDisplayState m_frozen;
  std::vector<TLevelMeterFrame> m_ring;
  int m_pending = 0;
  int m_capacity = 0;
  int m_writeIndex = 0;
  float m_overThreshold = 0.99999988f;
  TLevelMeterConfig m_settings;
};
