#pragma once

// A clip's envelope applied to a block of the montage stream, a segment of
// its curve table at a time: the gain of a flat stretch is one multiply
// per sample (none at 1), a sloped stretch one gain per frame for all
// channels. The values are those of the envelope readers: linear between
// the entries of the curve table, held flat before the first and after
// the last.

#include "model/audio/AudioTypes.h"
#include "model/audio/TEnvelopeSet.h"

// Multiplies the frames of the channels by the envelope of the code at the
// clip position (frames before the clip start stay as they are). law -1:
// the value itself; a pan law: each channel's gain for the value, channel 0
// the first. Without an envelope of the code nothing changes. Allocates
// nothing.
void ApplyEnvelopeToBlock(const TEnvelopeSet& set, qint32 code, float* const* channels, int channelCount,
                          frame_t clipPosition, int frames, int law = -1);
