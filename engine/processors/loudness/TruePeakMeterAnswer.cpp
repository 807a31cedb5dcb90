#include "engine/processors/loudness/TruePeakMeterAnswer.h"

#include "engine/processors/loudness/TruePeak.h"

namespace {

class TTruePeakMeter : public ITruePeakMeter
{
public:
  TTruePeakMeter(int blockSize, int workers, double sampleRate, float factor, int channels)
      : m_meter(blockSize, workers > 0 ? kDedicatedThreadPool : kNoThreadPool, sampleRate, factor)
  {
    m_meter.SetChannels(channels, channels);
    m_meter.Prepare();
    m_meter.Reset();
  }
  void Process(const float* const* channels, int frames) override { m_meter.Process(channels, frames); }
  void Finish() override { m_meter.Flush(); }
  float GetPeak(int channel) const override { return m_meter.GetPeak(channel); }

private:
  TruePeak m_meter;
};

} // namespace

std::unique_ptr<ITruePeakMeter> TTruePeakMeterAnswer::CreateMeter(int blockSize, int workers,
                                                                  double sampleRate, float factor,
                                                                  int channels) const
{
  return std::make_unique<TTruePeakMeter>(blockSize, workers, sampleRate, factor, channels);
}
