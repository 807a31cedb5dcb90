#pragma once

// Upsamples one channel by a whole factor F with a Blackman-windowed sinc of
// 20 F + 1 taps. The kernel is 1 at its centre and close to 0 at every
// multiple of F from it, so the input samples pass (nearly) unchanged,
// delayed by 10 F output samples.

#include "engine/processors/loudness/Algo.h"
#include "engine/processors/loudness/Fir.h"

#include <memory>
#include <vector>

class UpsamplerSinc : public DSP::Algo<double>
{
public:
  UpsamplerSinc(int maxBlockSize, double sampleRate, float factor);

  int Prepare() override;
  int Release() override;
  // One input and one output only.
  int SetChannels(int inputs, int outputs) override { return inputs == 1 && outputs == 1 ? 0 : 1; }
  void Reset() override;
  void SetEngaged(bool engaged) override;
  int GetLatency() const override { return 0; }
  // The first input channel upsampled into the first output channel.
  void ProcessBlock(const float* const* inputs, float* const* outputs, int frames) override;
  // The n × F upsampled samples of n input samples, in the upsampler's own
  // buffer (valid until the next call). n at most the maximum block size.
  const float* ProcessBlockInput(const float* input, int frames);

  const std::vector<float>& GetKernel() const { return m_kernel; }
  int GetFactor() const { return m_factor; }

private:
  float m_factorAsGiven; // at least 1
  int m_factor;          // the whole part: the samples made per input sample
  int m_phase = 0;
  int m_centre = 0;
  std::vector<float> m_kernel;
  std::vector<float> m_output;
  std::unique_ptr<Fir> m_fir;
};
