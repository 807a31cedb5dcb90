/*
 * Looks up the error-feedback weights for a sample rate, dither kind and strength in a constant
 * table. The rate code comes first and serves as the table's outer index.
 */
#include "engine/processors/builtin/NoiseShaping.h"

namespace {

// [rate code][0 plain, 1 high-pass][strength - 1][tap]
constexpr float kCoefficients[2][2][3][kNoiseShapingTaps] = {
    {{{1.2528f, -0.8211f, 0.1760f},
      {1.9136f, -2.5283f, 2.5195f, -2.2295f, 1.2446f, -0.4687f},
      {2.4211f, -4.0024f, 5.2551f, -5.9819f, 5.4044f, -4.1508f, 2.6374f, -1.3082f, 0.3407f}},
     {{1.0100f, -0.7302f, 0.2632f},
      {1.6257f, -2.1759f, 2.1452f, -1.9271f, 1.0196f, -0.4624f},
      {2.1358f, -3.4788f, 4.4913f, -5.1063f, 4.5317f, -3.5278f, 2.2392f, -1.1347f, 0.2985f}}},
    {{{1.4362f, -1.0266f, 0.2925f},
      {2.3180f, -3.3807f, 3.5501f, -2.9510f, 1.5923f, -0.5314f},
      {3.0461f, -5.7708f, 8.2489f, -9.5762f, 8.8589f, -6.6884f, 4.0060f, -1.7576f, 0.4095f}},
     {{1.2218f, -0.9395f, 0.3727f},
      {2.0592f, -2.9902f, 3.1177f, -2.6081f, 1.3909f, -0.5345f},
      {2.7930f, -5.1747f, 7.2879f, -8.4040f, 7.7160f, -5.8583f, 3.5197f, -1.5692f, 0.3767f}}}};

} // namespace

int NoiseShapingRateCode(int sampleRate)
{
  // Rates must match exactly: 96000 gives -1, which the lookup below answers with null, so the
  // code can be passed on unchecked.
  return sampleRate == 44100 ? 0 : sampleRate == 48000 ? 1 : -1;
}

const float* NoiseShapingCoefficients(int rateCode, bool highPassSet, int strength)
{
  if (rateCode < 0 || rateCode > 1 || strength < 1 || strength > 3)
    return nullptr;
  // Points into static storage, so the caller must not free it. Strength 1 fills three of the nine
  // taps and strength 2 six; the rest are zero.
  return kCoefficients[rateCode][highPassSet ? 1 : 0][strength - 1];
}
