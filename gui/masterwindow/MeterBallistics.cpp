/*
 * Moves one channel's meter on by one tick; the level is computed first because a sinking hold
 * line moves toward it: level 0.5 and value 0 give 0.35.
 */
#include "gui/masterwindow/MeterBallistics.h"

namespace MasterSection {

bool StepMeterValues(TMeterValues& values, float value)
{
  values.level = value < values.level ? 0.3f * value + 0.7f * values.level : value;
  const bool peakRose = value > values.peak;
  if (peakRose)
    values.peak = value;
  if (value > values.hold) {
    values.hold = value;
    values.holdCountdown = kMeterHoldTicks;
  } else if (values.holdCountdown-- <= 0) {
    values.hold = 0.9f * values.hold + 0.1f * values.level;
  }
  return peakRose;
}

} // namespace MasterSection
