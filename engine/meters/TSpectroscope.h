#pragma once

#include "engine/meters/TAbstractAudioMeter.h"
#include "engine/meters/TFftBuffer.h"

#include <vector>

// The 60 band values of up to two channels of one analysed frame.
struct TSpectroscopeBandFrame
{
  float values[2][60] = {};
  int position = 0;
};

// The display state of one band: index 0 peak, 1 peak keep, 2 peak pull,
// 3 level, 4 level keep, 5 level gain.
struct TSpectroscopeBand
{
  float peak = 0.0f;
  float peakKeep = 0.0f;
  float peakPull = 0.0f;
  float level = 0.0f;
  float levelKeep = 0.0f;
  float levelGain = 0.0f;
};
using TSpectroscopeBandRecord = TSpectroscopeBand[60];

// The bin range and weight of each of the 60 bands, for an FFT of fftSize
// points at the sample rate. Ranges of bands above the highest bin are
// (-1, -1) and keep their weight.
struct TSpectroscopeBandMap
{
  static constexpr int kBands = 60;
  int centres[kBands] = {};
  int first[kBands] = {};
  int last[kBands] = {};
  float weights[kBands] = {};
};
void ComputeSpectroscopeBandCentres(int* centres);
void ComputeSpectroscopeBandMap(TSpectroscopeBandMap& map, int fftSize, float sampleRate);

// The spectroscope's engine, a direct meter: every pushed block goes through
// its FFT buffer, each power spectrum becomes 60 bands on a logarithmic axis
// from 25 Hz to 20 kHz, queued with its position; the display tick moves
// them into per-band levels and falling peaks. Two channels at most.
class TSpectroscope : public TAbstractAudioMeter
{
public:
  static constexpr int kBands = TSpectroscopeBandMap::kBands;
  static constexpr float kPowerGain = 3.4291632f;
  static constexpr int kBinWidthLimit = 24;

  TSpectroscope(TAudioMeterManager* manager, IMeterPane* pane);
  ~TSpectroscope() override;

  void Reset(bool repaint) override;
  // Audio thread, under the manager's lock.
  void AnalyseBlock(const float* const* channels, int offset, int frames, int position) override;
  void TakeFreezeSnapshot() override;
  int GetAnalysisSize() const override { return m_settings.fftSize; }
  double NextDisplayFrame(int elapsedMs) override;
  void ClearPendingFrames() override;

  // The coefficient set of the current source into every band of the live
  // records (the pane does it when it is made). Under the display lock.
  void WriteCoefficients();
  // The lowest level the display shows, in dB: once the audio has stopped,
  // bands fallen below it rest, and with them the display's ticks.
  void SetShownFloor(int db);

  const TSpectroscopeBandMap& BandMap() const { return m_map; }
  const TSpectroscopeBandRecord& LiveRecord(int channel) const { return m_live[channel]; }
  const TSpectroscopeBandRecord& ShownRecord(int channel) const
  {
    return IsFrozen() ? m_frozen[channel] : m_live[channel];
  }
  int ShownChannels() const { return std::min(ChannelCount(), 2); }
  TFftBuffer& FftBuffer() { return m_fft; }

private:
  void OnFrame(const float* const* channels, int position);

  TFftSettings m_settings;
  TFftBuffer m_fft;
  TSpectroscopeBandMap m_map;
  TSpectroscopeBandFrame m_staging;
  std::vector<TSpectroscopeBandFrame> m_queue;
  int m_count = 0;
  int m_capacity = 0;
  int m_writeIndex = 0;
  TSpectroscopeBandRecord m_live[2] = {};
  TSpectroscopeBandRecord m_frozen[2] = {};
  // Below every range the meter windows offer until a display says its own.
  float m_unseenPower = 1e-10f;
};
