#pragma once

// The error-feedback filters of the noise shaping: for a sample rate
// (44100 or 48000 Hz), a noise kind (plain or high-pass dither) and a
// strength of 1 to 3, strength n feeds back the last 3n quantisation errors
// with these weights, so that the noise transfer is 1 - sum c[k] z^-(k+1):
// less noise where the ear is most sensitive, more towards the top of the
// band.

constexpr int kNoiseShapingTaps = 9;

// Which rate a table row serves: 0 for 44100 Hz, 1 for 48000 Hz, -1 for a
// rate without shaping.
int NoiseShapingRateCode(int sampleRate);

// The 3 * strength weights of (rate code, high-pass set, strength), as
// single-precision values widened to double; null outside the table.
const float* NoiseShapingCoefficients(int rateCode, bool highPassSet, int strength);
