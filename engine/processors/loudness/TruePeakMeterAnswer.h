#pragma once
// The audio-file document's true-peak meters, measured by TruePeak.
#include "model/document/TPeakSearch.h"

// A true-peak meter for blocks of up to blockSize frames, upsampling by
// factor; the folders of this layer that measure true peaks call it
// directly.
std::unique_ptr<ITruePeakMeter> CreateTruePeakMeter(int blockSize, double sampleRate, float factor,
                                                    int channels);

class TTruePeakMeterAnswer : public ITruePeakMeterHook
{
public:
  std::unique_ptr<ITruePeakMeter> CreateMeter(int blockSize, int workers, double sampleRate, float factor,
                                              int channels) const override;
};
