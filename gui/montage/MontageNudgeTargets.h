#pragma once

// How the montage's editing chooses what the nudge commands move: the
// target is stored and announced by the montage (only while its automatic
// switch allows it, unless forced), the transport bar makes the target's
// anchor or range current when it chooses them itself, and a forced clip
// target without a focused clip is told in passing. The view tells what a
// nudge or a remote controller's value asks of it. Main thread.

#include "model/montage/MontageNudge.h"

class TActionRegistry;
class TMarker;
class TMontage;
class TMontageView;
struct TControllerOutcome;

void ChooseNudgeTarget(TMontage& montage, ENudgeTarget target, bool forced = false);
// The marker (none: no marker) becomes the view's nudge marker and the
// target; the transport bar picks it for its navigation.
void FocusNudgeMarker(TMontageView& view, const TMarker* marker);

// What a nudge asks of the view: its message (an exclamation, else passing),
// the view's own reset command through the registry, the position to keep
// in sight.
void TellNudgeOutcome(TMontageView& view, const TActionRegistry* registry, const TNudgeOutcome& outcome);
// What a remote controller's value did in the view's montage, told by the
// active view: the refusal, the nudge target chosen, the nudge's reset.
void TellControllerOutcome(TMontageView& view, const TControllerOutcome& outcome);
