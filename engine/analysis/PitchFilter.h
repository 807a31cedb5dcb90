#pragma once
// What the global analysis follows a pitch with: the window of the first
// block's spectrum and the resonant bell put on its strongest bin.

// A second-order section in direct form I, with its coefficients.
struct TPitchBiquad
{
  double y1 = 0, y2 = 0, x0 = 0, x1 = 0, x2 = 0;
  double a1 = 0, a2 = 0, b0 = 0, b1 = 0, b2 = 0;

  double Filter(double x);
};

// Writes a peaking filter of gainDb at f0 into the state. widthFactor d puts
// the band edge (where 95 percent of the gain is reached) at
// f0 / sqrt(1 / d + 1). Gains within +-0.8 dB give the identity.
void DesignPeakingFilter(double sampleRate, double gainDb, double f0, double widthFactor,
                         TPitchBiquad& state);

// Multiplies count samples in place by a raised-cosine taper over percent
// of the block at each end; 50 percent is the Hann window of the block.
void ApplyTaperWindow(int percent, int count, float* samples);
