#pragma once
// Time stretching and pitch shifting of the process range: the stretch
// engine runs under a progress bar with cancel, and its result takes the
// place of the range as one undo step ("Time Stretching", "Pitch Shift");
// markers inside the range follow the new length (only when every channel
// is processed) and a selection becomes the new range. A cancel leaves the
// file as it was.
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

class TPitchCorrectionConfig;
class TTimeStretchConfig;
class TWave;

// In the Mid/Side display both channels must be chosen; one is refused.
TStatus TimeStretchWave(TWave& document, quint64 channelMask, frame_t first, frame_t last,
                        const TTimeStretchConfig& preset, int midSideMode, bool keepMarkers = false);
TStatus PitchShiftRange(TWave& document, quint64 channelMask, frame_t first, frame_t last,
                        const TPitchCorrectionConfig& preset, int midSideMode);
