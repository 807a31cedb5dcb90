#pragma once

// Momentary windows (400 ms over hops of 100 ms) and the integrated loudness
// gated at -70 LUFS and 10 LU below the mean of the gated windows.

#include "engine/processors/loudness/CollectorOverlap.h"

class CollectorIntegrated : public CollectorOverlap
{
public:
  CollectorIntegrated(int channels, double sampleRate);

  void Reset() override;
  float GetIntegrated() const { return m_integrated; }

protected:
  void Evaluate(double power) override;

private:
  float m_integrated = kNoValue;
};
