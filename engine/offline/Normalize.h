#pragma once
// The level normalizer: a first pass measures the range's peaks (sample or
// true peaks), a second one applies one constant gain per channel (or one
// for a linked pair, or to the sum of the channels as a new one-channel
// document). To a loudness, the first pass also measures the integrated
// loudness and every channel gets the one gain that brings it to the
// target, held down so that no peak passes the level. Both passes run in
// the range-processing frame as one step "Level Normalizer".
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

class TNormalizerConfig;
class TWave;

// Nothing happens (success) for a level of 0 or less, for a range that is
// silent or already at the level (gains within 0.9999 ... 1.0001; to a
// loudness also below -70 LUFS), and with "Only if Clipping" for a range
// whose peaks do not exceed the level (to a peak only). With
// mixing the new document is answered through created (the caller's, or
// the project's once it is shown).
TStatus NormalizeRange(TWave& document, quint64 channelMask, frame_t first, frame_t last,
                       const TNormalizerConfig& preset, int midSideMode, TWave** created = nullptr);
