#pragma once
// A montage view's state as a snapshot, and a snapshot put back into a view.
#include "model/montage/TMontageSnapshot.h"

class TMontageView;

// The view's state now; without wholeSelection a missing selection is
// stored as the whole montage and not restored.
TMontageSnapshot TakeViewSnapshot(const TMontageView& view, bool wholeSelection, int content);
// Puts the parts of the flags (TMontageSnapshot::EPart) back into the view
// and its montage; no view-undo step is recorded meanwhile.
void ApplyViewSnapshot(const TMontageSnapshot& snapshot, TMontageView& view, int flags);
