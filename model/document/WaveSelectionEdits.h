#pragma once
// The editor's commands over the selection that are segment edits: crop,
// delete and swapping the stereo channels. Each shows a failure to the user
// instead of throwing it.
class TWave;

// Keeps only the selection of the edit channels, as one undo step "Crop";
// the cursor goes to frame 0. Edit mode 1 (the Mid/Side display) needs both
// channels. Nothing without a document, a selection or while it is busy.
bool CropToSelection(TWave* document, int editMode);
// Deletes the selection of the edit channels as one undo step.
bool DeleteWaveSelection(TWave* document, int editMode);
// Swaps the channels over the process range (the selection, or the whole
// file as the user's preference asks).
bool SwapStereoChannelsOfSelection(TWave* document);
