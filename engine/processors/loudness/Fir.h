#pragma once

// A finite impulse response node: the taps with their history and an output
// buffer of one block.

#include "engine/processors/loudness/Algo.h"
#include "foundation/dsp/FirFilter.h"

#include <memory>
#include <vector>

class Fir : public DSP::Algo<double>
{
public:
  // `bufferLength` is the most output samples of one call. With a factor
  // above 1 the node interpolates: its input is taken as zero-stuffed by
  // that factor, and the stuffed zeros are not multiplied.
  Fir(int bufferLength, int tapCount, const float* taps, double sampleRate, int factor = 1);

  // The taps' middle, in samples.
  int GetLatency() const override { return int(m_tapCount * 0.5 + 1); }
  // Stores the flag; the history is cleared either way.
  void SetEngaged(bool engaged) override;
  int Prepare() override { return 0; }
  int Release() override { return 0; }
  void Reset() override;

  // n output samples (at most the buffer length) from n input samples.
  void Filter(const float* in, float* out, int n);
  // n input samples to n × factor output samples (at most the buffer length).
  void Interpolate(const float* in, float* out, int n);

private:
  int m_bufferLength;
  int m_tapCount;
  int m_factor;
  std::unique_ptr<TFirState> m_state;
  std::vector<float> m_output;
};
