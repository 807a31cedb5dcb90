#pragma once
// The nudges that move clips: a clip, one of its edges, the crossfade at
// the focused clip; each submitted to merge with the nudge before it.
#include "foundation/core/TOperation.h"
#include "model/montage/MontageNudge.h"

class TClip;

TNudgeOutcome NudgeClipPosition(TMontage& montage, TClip& clip, frame_t frames);
TNudgeOutcome NudgeClipEdge(TMontage& montage, TClip& clip, bool rightEdge, frame_t frames);
TNudgeOutcome NudgeCrossfade(TMontage& montage, frame_t frames);
// The outcome of a nudge that did (or did not) change the montage.
TNudgeOutcome NudgeChanged(bool changed, frame_t keepVisible = -1);
// The same for a nudge submitted as an undo step; a refusal is its message.
TNudgeOutcome NudgeChanged(const TSubmitResult& submitted, frame_t keepVisible = -1);
