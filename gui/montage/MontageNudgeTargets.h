#pragma once

// How the montage's editing chooses what the nudge commands move: the
// target is stored and announced by the montage (only while its automatic
// switch allows it, unless forced), the transport bar makes the target's
// anchor or range current when it chooses them itself, and a forced clip
// target without a focused clip is told in passing. Main thread.

#include "model/montage/MontageNudge.h"

class TMarker;
class TMontage;
class TMontageView;

void ChooseNudgeTarget(TMontage& montage, ENudgeTarget target, bool forced = false);
// The marker (none: no marker) becomes the view's nudge marker and the
// target; the transport bar picks it for its navigation.
void FocusNudgeMarker(TMontageView& view, const TMarker* marker);
