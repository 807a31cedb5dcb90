#pragma once

// The markers bound to clips follow them: after clips moved, each bound
// marker takes the position its anchor (the clip's start, end or source) and
// offset give.

class TMontage;

// True when a marker moved; with notify that posts code 14.
bool UpdateClipBoundMarkers(TMontage& montage, bool notify);
