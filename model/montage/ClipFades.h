#pragma once

// A clip's fades as its volume envelopes hold them: the lengths they give,
// setting them (on one envelope, or one per channel), the montage's default
// fade shapes and the range the lengths are measured in. The clip keeps
// cached lengths that these read and write; a cue point that follows a
// fade (clip flags 0x10 and 0x20) follows it here too.

#include "model/audio/AudioTypes.h"

class TClip;
class TMontage;

// 0 for clips that are not audio or have no volume envelope.
frame_t FadeInLengthFromEnvelope(const TClip& clip);
frame_t FadeOutLengthFromEnvelope(const TClip& clip);

// With update the cached length (and the cue point that follows it) is
// taken anew from the envelope.
void SetClipFadeLength(TClip& clip, bool fadeIn, frame_t length, bool update);
// The montage's default (or crossfade) shape for the fade section.
void ApplyDefaultFadeShape(TMontage& montage, TClip& clip, bool fadeIn, bool crossfade);
// The fade reference range becomes the source range and the lengths are
// taken anew.
void ResetClipFadeRange(TClip& clip);
// Every envelope takes the source length, keeping its start or its end.
void ResizeClipEnvelopes(TClip& clip, bool keepEnd);
