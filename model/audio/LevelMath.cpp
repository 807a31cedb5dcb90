/*
 * Converts levels between linear gain and decibels, applies or removes the AES17 factor and turns
 * a pan position into a channel gain. Scaling and unscaling share one test of the unit, so they
 * undo each other, up to rounding, while the option stays unchanged.
 */
#include "model/audio/LevelMath.h"

#include "model/audio/AudioCorePreferences.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

double GainToDb(double gain, double floorDb)
{
  if (gain == 1.0)
    return 0.0;
  // Negated so that a NaN, which fails the comparison, also takes the floor.
  if (!(gain >= 1e-50))
    return floorDb;
  return std::max(20.0 * std::log10(gain), floorDb);
}

double DbToGain(double dB)
{
  if (dB == 0.0)
    return 1.0;
  return std::exp(dB / 20.0 * std::numbers::ln10);
}

namespace {
bool ScalesForAes17(int unit)
{
  if (unit == 0)
    return true;
  if (unit != 10)
    return false;
  return AudioCorePreferences().IsAes17On();
}
} // namespace

double ScaleLevelForAes17(int unit, double level)
{
  return ScalesForAes17(unit) ? level * std::numbers::sqrt2 : level;
}

float ScaleLevelForAes17(int unit, float level)
{
  return static_cast<float>(ScaleLevelForAes17(unit, static_cast<double>(level)));
}

double UnscaleLevelForAes17(int unit, double level)
{
  return ScalesForAes17(unit) ? level / std::numbers::sqrt2 : level;
}

float UnscaleLevelForAes17(int unit, float level)
{
  return static_cast<float>(UnscaleLevelForAes17(unit, static_cast<double>(level)));
}

double PanToChannelGain(double pan, int law, bool firstChannel)
{
  // NaN is replaced by the centre first, since clamp would pass it through.
  pan = std::clamp(std::isnan(pan) ? 1.0 : pan, 0.0, 2.0);
  if (pan == 1.0)
    return 1.0;
  switch (law) {
  case 0:
    if (firstChannel)
      return pan > 1.0 ? 1.0 : pan;
    return pan < 1.0 ? 1.0 : 2.0 - pan;
  case 2:
    // Pan 1.5 gives 1 + 0.5 * 2 / 3 = 1.333 here and 0.5 on the second channel.
    if (firstChannel)
      return pan > 1.0 ? (pan - 1.0) * 2.0 / 3.0 + 1.0 : pan;
    return pan < 1.0 ? (1.0 - pan) * 2.0 / 3.0 + 1.0 : 2.0 - pan;
  case 3:
    return firstChannel ? pan : 2.0 - pan;
  default: {
    const double angle = (pan - 1.0) * std::numbers::pi / 4.0 + std::numbers::pi / 4.0;
    // At pan 2 the angle is pi / 2: the first channel gets 1.414, the second about 0.
    return std::numbers::sqrt2 * (firstChannel ? std::sin(angle) : std::cos(angle));
  }
  }
}

void PanToChannelGainInPlace(double& gainInOut, int law, bool firstChannel)
{
  gainInOut = PanToChannelGain(gainInOut, law, firstChannel);
}
