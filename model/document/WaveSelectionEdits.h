#pragma once
// The editor's commands over the selection that are segment edits: crop,
// delete and swapping the stereo channels. Each returns its failure for the
// command to show instead of throwing it.
#include "foundation/core/TResult.h"

class TWave;

// Keeps only the selection of the edit channels, as one undo step "Crop";
// the cursor goes to frame 0. Edit mode 1 (the Mid/Side display) needs both
// channels. Nothing (a silent failure) without a document, a selection or
// while it is busy.
TStatus CropToSelection(TWave* document, int editMode);
// Deletes the selection of the edit channels as one undo step.
TStatus DeleteWaveSelection(TWave* document, int editMode);
// Swaps the channels over the process range (the selection, or the whole
// file as the user's preference asks).
TStatus SwapStereoChannelsOfSelection(TWave* document);
