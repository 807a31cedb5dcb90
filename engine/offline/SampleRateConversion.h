#pragma once
// Resampling a whole audio file to another rate, in place, as one undo step
// "Resample"; the document takes the new rate.
#include "foundation/core/TResult.h"

class TWave;

// The lowest and highest rates a file may be converted to.
inline constexpr int kLowestConversionRate = 1000;
inline constexpr int kHighestConversionRate = 96000;

// Nothing (success) for an empty file or the file's own rate; a rate outside
// the limits, or a file being processed, is refused with the reason.
TStatus ConvertWaveSampleRate(TWave& document, int rate, int quality);
