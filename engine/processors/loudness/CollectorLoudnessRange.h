#pragma once

// Short-term windows (3 s over hops of 1 s) and the loudness range: the
// distance between the 10th and the 95th percentile of the short-term
// loudness of windows above -70 LUFS and 20 LU below their mean.

#include "engine/processors/loudness/CollectorOverlap.h"

#include <climits>

class CollectorLoudnessRange : public CollectorOverlap
{
public:
  CollectorLoudnessRange(int channels, double sampleRate);

  int Prepare() override;
  void Reset() override;
  float GetShortTerm() const { return m_shortTerm; }
  // 0 (no value) until both percentiles are known.
  float GetRange() const { return m_range; }
  // The percentiles' mean powers, 0 while unknown.
  float GetLowPower() const { return m_lowPower; }
  float GetHighPower() const { return m_highPower; }

protected:
  void Evaluate(double power) override;

private:
  void FindPercentiles(int top);

  float m_shortTerm = kNoValue;
  // Successive short-term values differ by at least 0.002, so that a
  // listener sees every new window even of steady audio.
  float m_offsets[2] = {0.001f, -0.001f};
  int m_toggle = 0;
  float m_range = 0;
  float m_lowPower = 0;
  float m_highPower = 0;
  int m_lowestBin = INT_MAX;
  int m_highestBin = 0;
};
