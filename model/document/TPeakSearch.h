#pragma once
// The peak pass of a range: per channel the largest absolute sample value,
// or the true peak through a meter of the loudness processors.
#include "foundation/base/THook.h"
#include "model/document/TSampleBlock.h"

#include <memory>
#include <vector>

// A true-peak meter over blocks of float channels (linear peaks).
class ITruePeakMeter
{
public:
  virtual ~ITruePeakMeter() = default;
  virtual void Process(const float* const* channels, int frames) = 0;
  // The end of the measured audio: what the meter's filter still holds is
  // measured too, as followed by silence.
  virtual void Finish() {}
  virtual float GetPeak(int channel) const = 0;
};

// Makes the meters; the loudness processors answer it. Neutral: no meter,
// so that true peaks measure as sample peaks. Main thread.
class ITruePeakMeterHook
{
public:
  virtual ~ITruePeakMeterHook() = default;
  // For blocks of up to blockSize frames, upsampling by factor.
  virtual std::unique_ptr<ITruePeakMeter> CreateMeter(int blockSize, int workers, double sampleRate,
                                                      float factor, int channels) const;
};
extern THook<ITruePeakMeterHook> g_truePeakMeterHook;

class TPeakSearch
{
public:
  enum EKind
  {
    kSamplePeak = 0,
    kTruePeak = 1
  };

  TPeakSearch(int kind, double sampleRate, int channels);
  ~TPeakSearch();
  TPeakSearch(const TPeakSearch&) = delete;
  TPeakSearch& operator=(const TPeakSearch&) = delete;

  // The analysis callback (user: the search).
  static int ProcessBlock(void* user, TSampleBlock& input, int callFlag);

  // One value per channel, 0.0 until measured.
  const std::vector<float>& GetPeaks() const { return m_peaks; }
  bool HasTruePeakMeter() const { return m_meter != nullptr; }

private:
  int m_channels;
  std::unique_ptr<ITruePeakMeter> m_meter;
  std::vector<float> m_peaks;
};
