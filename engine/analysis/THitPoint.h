#pragma once
// A hot point of the global analysis: a position worth stepping to, with
// what was measured there, and the lists the dialog steps through.
#include "model/audio/AudioTypes.h"

#include <vector>

struct THitPoint
{
  frame_t position = 0;
  // Peak magnitude or RMS (linear), number of clipped samples, or glitch ratio.
  double value = 0.0;
  // Peaks: -1 for a negative sample, 0 for a positive one; RMS: 0; clips
  // and glitches: the channel index.
  qint32 channel = 0;
};

using THitPointList = std::vector<THitPoint>;

// The hot-point lists, numbered as the dialog chooses among them.
enum class EHotPointKind : int
{
  kNone = 0,
  kLeftPeaks = 1,
  kRightPeaks = 2,
  kLeftTruePeaks = 3,
  kRightTruePeaks = 4,
  kLeftMaxRms = 5,
  kRightMaxRms = 6,
  kLeftMinRms = 7,
  kRightMinRms = 8,
  kMomentaryMin = 9,
  kMomentaryMax = 10,
  kShortTermMin = 11,
  kShortTermMax = 12,
  kGlitches = 13,
  kClips = 14
};
