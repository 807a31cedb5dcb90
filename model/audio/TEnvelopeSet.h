#pragma once

// The envelopes of a clip or a preset, and what is done with them as a set.

#include "model/audio/TEnvelope.h"

#include <vector>

using TEnvelopeSet = std::vector<TEnvelope>;

// The first envelope addressing volume for the channel (a both-channels
// envelope serves either); null when none.
TEnvelope* FindVolumeEnvelope(TEnvelopeSet& set, bool firstChannel);
TEnvelope* FindPanEnvelope(TEnvelopeSet& set);
TEnvelope* FindSelectedEnvelope(TEnvelopeSet& set);
// How many of the two channel envelopes of the function were found: the
// envelope with exactly the code, or those whose low and whose high half
// match. Both outputs name the same envelope when one serves both channels.
int FindEnvelopeByFunction(TEnvelopeSet& set, qint32 code, TEnvelope** first, TEnvelope** second);
int FindEnvelopeIndexOfFunction(const TEnvelopeSet& set, qint32 code);
// The index of the envelope in the set, -1 when it is not one of its own.
int IndexOfEnvelope(const TEnvelopeSet& set, const TEnvelope* envelope);
// Removes the envelopes that change nothing: not volume, exactly two points,
// both at 1. Answers how many went.
int RemoveNeutralEnvelopes(TEnvelopeSet& set);
void ResetSubFunctions(TEnvelopeSet& set);
// Removes the effect-level envelopes of slots at or above slotCount.
void RemoveEffectLevelEnvelopes(TEnvelopeSet& set, int slotCount);
void RecomputeEnvelopeSet(TEnvelopeSet& set);
void ClearEnvelopeSetCaches(TEnvelopeSet& set);
bool EnvelopeSetsEqual(const TEnvelopeSet& a, const TEnvelopeSet& b);
// An empty set gets one envelope of the code, flags 1, with two points of
// value 1 at 0 and `length`; a non-empty set is left alone.
void EnsureDefaultEnvelope(TEnvelopeSet& set, qint32 code, double length);

// Multiplies the buffers by the envelope of the code over the frames (a
// negative clip position leaves the frames before 0 alone), times `level`.
// law -1: the volume; a pan law: per-channel gains of the envelope value
// (law 3 the linear crossfade, first x e, second x (2 - e)). Without an
// envelope of the code only `level` multiplies. Audio-thread safe.
void ApplyClipEnvelope(const TEnvelopeSet& set, qint32 code, float* const* channels, int channelCount,
                       frame_t clipPosition, int frames, float level, int law = -1);

// Stored form: a section with "Siz" and one "E" section an envelope.
void WriteEnvelopeSet(const TEnvelopeSet& set, TTaggedOutputStream& stream, const char* section);
bool ReadEnvelopeSet(TEnvelopeSet& set, TTaggedInputStream& stream, const char* section);
