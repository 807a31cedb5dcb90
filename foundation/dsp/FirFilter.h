#pragma once

// A finite impulse response filter: its taps and the history of the samples
// it has seen. Filter is the plain convolution; Interpolate gives the same
// output for a run zero-stuffed by a whole factor (each input sample followed
// by factor - 1 zeros) without multiplying the zeros, so both ways give the
// same results up to rounding. One object uses one of the two ways. The
// buffers are made by the constructor; the filtering calls neither allocate
// nor lock.

#include <vector>

class TFirState
{
public:
  // `maxBlock` is the most samples one call passes (output samples for
  // Filter, input samples for Interpolate).
  TFirState(const float* taps, int count, int maxBlock, int factor = 1);

  int GetTapCount() const { return int(m_taps.size()); }
  // Forgets the history (as if every earlier sample had been 0).
  void Clear();
  // out[i] = sum over j of taps[j] * x[i - j]; `in` and `out` may be the
  // same run. n at most maxBlock.
  void Filter(const float* in, float* out, int n);
  // n input samples (at most maxBlock) to n * factor output samples.
  void Interpolate(const float* in, float* out, int n);
  // The largest magnitude of the outputs Interpolate would give (bit for
  // bit), with the same effect on the history. Where the processor has the
  // vector units the outputs are never stored; otherwise they go to
  // `scratch`, which has room for n * factor samples.
  float InterpolatePeak(const float* in, int n, float* scratch);
  // The input samples each output looks back over.
  int GetHistory() const { return m_history; }
  // The same peak for the n input samples at `x`, whose GetHistory()
  // samples before it stand for what came before: the run is read where it
  // lies and the state's own history is neither used nor changed, so that
  // several threads may measure runs at once. `scratch` as above (n samples
  // are enough).
  float PeakInPlace(const float* x, int n, float* scratch) const;

  // A phase of an interpolation whose output is all but its centre tap
  // times the input there: its other taps together are at most about a
  // millionth of that tap.
  struct TCopyPhase
  {
    int phase = -1;
    int centre = 0;
    double others = 0.0; // the sum of the other taps' magnitudes
  };

private:
  std::vector<float> m_taps;
  int m_maxBlock;
  int m_factor;
  // Filter: the last taps - 1 samples, then room for one block.
  // Interpolate: the last phase-length - 1 input samples, then one block.
  std::vector<float> m_line;
  int m_history;
  // Interpolate: the taps of each output phase, newest sample first, and
  // one phase's output of a block.
  std::vector<std::vector<float>> m_phases;
  std::vector<float> m_phaseOut;
  TCopyPhase m_copyPhase;

  void FindCopyPhase();
};
