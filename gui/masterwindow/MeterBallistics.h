#pragma once

// How the master-section meters move from tick to tick: a lower value
// falls back slowly, a higher one shows at once; the peak keeps the
// highest value since its reset; the hold line keeps a new high for 50
// ticks and then sinks toward the level.

namespace MasterSection {

struct TMeterValues
{
  float level = 0;
  float peak = 0;
  float hold = 0;
  int holdCountdown = 0; // ticks; not bounded below
};

constexpr int kMeterHoldTicks = 50;

// One tick with the newest value; true when the peak rose.
bool StepMeterValues(TMeterValues& values, float value);

} // namespace MasterSection
