#pragma once
// The audio-file document's true-peak meters, measured by TruePeak.
#include "model/document/TPeakSearch.h"

class TTruePeakMeterAnswer : public ITruePeakMeterHook
{
public:
  std::unique_ptr<ITruePeakMeter> CreateMeter(int blockSize, int workers, double sampleRate, float factor,
                                              int channels) const override;
};
