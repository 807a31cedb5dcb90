#pragma once

// Second-order IIR sections in direct form with a0 = 1 and the tap order
// b0, b1, b2, a1, a2: y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2]
//                           - a1 y[n-1] - a2 y[n-2].
// The state runs in double precision, so that low-frequency sections at high
// sample rates keep their accuracy. Safe on audio threads.

struct TBiquadCoefficients
{
  float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
};

class TBiquadState
{
public:
  void Clear() { m_z1 = m_z2 = 0; }
  // Filters n samples; `in` and `out` may be the same run.
  void Process(const TBiquadCoefficients& c, const float* in, float* out, int n);
  // This section and then the next over the samples, with the results of
  // running them one after the other (the float between them included); in
  // one pass the two recursions overlap instead of waiting on each other.
  void ProcessThen(const TBiquadCoefficients& c, TBiquadState& next, const TBiquadCoefficients& nextC,
                   const float* in, float* out, int n);

private:
  double m_z1 = 0, m_z2 = 0; // transposed direct form II
};
