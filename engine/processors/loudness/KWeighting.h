#pragma once

// The two biquad stages of the K-weighting of loudness measurement: a high
// shelf of about +4 dB above 1.5 kHz and a high pass at about 38 Hz.

#include "foundation/dsp/Biquad.h"

struct TKWeighting
{
  TBiquadCoefficients shelf;
  TBiquadCoefficients highPass;
};

// Exactly 48000 Hz uses the published taps; other rates use the formulas
// behind them (computed in double, stored as float).
TKWeighting KWeightingForRate(double sampleRate);
