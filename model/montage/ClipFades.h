#pragma once

// The clip's fade, cue and envelope helpers that the clip operations, the
// crossfades and the montage view share. The fade lengths a clip caches come
// from the junction points of its volume envelope; the cue point can follow
// the end of the fade-in (clip flag 0x10) or the start of the fade-out
// (0x20). Main thread, inside the caller's locking unless said otherwise.

#include "model/audio/AudioTypes.h"

class TClip;
class TEnvelope;

namespace ClipFades {

// 0 for clips other than audio, else from the volume envelope (at least 0).
frame_t GetFadeInLength(const TClip& clip);
frame_t GetFadeOutLength(const TClip& clip);
// Store the lengths above as the clip's cached ones.
void UpdateFadeInLength(TClip& clip);
void UpdateFadeOutLength(TClip& clip);
// Store the length and let the cue point follow as the clip's flags say;
// a moved cue point tells kClipEnvelopeSet for the clip (silent or not:
// what once told them apart was read by nobody).
void RefreshFadeInLength(TClip& clip, bool silent);
void RefreshFadeOutLength(TClip& clip, bool silent);
void RefreshCuePoint(TClip& clip, bool silent);
// The fade reference range becomes the source range; the lengths are taken anew.
void ResetRange(TClip& clip);
// The reference start (startSide) or end becomes the source's; kept in order.
void UpdateFadeReferenceRange(TClip& clip, bool startSide);

// Sets the fade of the clip's volume envelopes (of both channels). With
// update the cached length (and a cue point that follows it) is taken
// anew. The partner and joint parameter are those of a crossfade: the fade
// keeps its own shape, the length is what both sides share.
void SetFadeInLength(TClip& clip, frame_t length, bool update, const TClip* partner, int joint);
void SetFadeOutLength(TClip& clip, frame_t length, bool update, const TClip* partner, int joint);
// The montage's default (crossfade) fade shape for the fade section.
void ApplyDefaultFadeInShape(TClip& clip, bool crossfadeDefaults);
void ApplyDefaultFadeOutShape(TClip& clip, bool crossfadeDefaults);

// Every envelope cut to the source length (keeping its end, or its start);
// with keepFades the fade at the cut side keeps its junction and length.
void ResizeEnvelopes(TClip& clip, bool keepEnd, bool keepFades = true);
void StretchEnvelopes(TClip& clip, double length);
bool HasEnvelope(const TClip& clip, qint32 function);
// The first envelope of the function is selected and, unless subFunction is
// -1, has that sub-function.
bool IsEnvelopeSelected(const TClip& clip, qint32 function, int subFunction);
// Under the montage lock: a flat envelope of the function over the source.
void AddEnvelope(TClip& clip, qint32 function);
bool DeselectEnvelopes(TClip& clip);

// The part of the source under the montage's time selection, or the whole
// source range when the selection is empty or misses the clip.
TFrameRange GetSourceRangeUnderSelection(const TClip& clip);

} // namespace ClipFades
