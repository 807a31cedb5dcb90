#include "engine/processors/loudness/TruePeakMeterAnswer.h"

#include "engine/processors/loudness/TruePeak.h"

namespace {

class TTruePeakMeter : public ITruePeakMeter
{
public:
  // One thread whatever the workers asked for: with a channel on each pool
  // thread the meter took 1.6 to 2.9 times the processor time of one thread
  // (the dispatch of each 2048-frame block costs about as much as its work),
  // for at most a third less wall time with 6 or 8 channels on a quiet
  // machine, none with 2, and more than on one thread on a busy one.
  TTruePeakMeter(int blockSize, double sampleRate, float factor, int channels)
      : m_meter(blockSize, sampleRate, factor)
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

std::unique_ptr<ITruePeakMeter> CreateTruePeakMeter(int blockSize, double sampleRate, float factor,
                                                    int channels)
{
  return std::make_unique<TTruePeakMeter>(blockSize, sampleRate, factor, channels);
}

std::unique_ptr<ITruePeakMeter> TTruePeakMeterAnswer::CreateMeter(int blockSize, int /*workers*/,
                                                                  double sampleRate, float factor,
                                                                  int channels) const
{
  return CreateTruePeakMeter(blockSize, sampleRate, factor, channels);
}
