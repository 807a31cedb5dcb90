#pragma once
// The two tools that apply a drawn curve to the process range through the
// range-processing frame: the level envelope (a gain per frame, one step
// "Level envelope") and the pitch bend (a tape whose speed follows the
// curve, one step "Pitch bend"; the range gets shorter where the pitch
// rises). A neutral curve does nothing (success).
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

class TEnvelope;
class TWave;

TStatus ApplyLevelEnvelope(TWave& document, quint64 channelMask, frame_t first, frame_t last,
                           const TEnvelope& envelope, int midSideMode);
// In the Mid/Side display both channels must be chosen (they are then
// bent as left and right); one channel is refused with the reason.
TStatus ApplyPitchBend(TWave& document, quint64 channelMask, frame_t first, frame_t last,
                       const TEnvelope& envelope, double semitoneRange, int midSideMode);
