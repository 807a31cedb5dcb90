#pragma once
// The montage's selected clips, each rendered to a file of its own (one per
// output format of the render settings), one after the other behind a
// progress window: named after the clips in the settings' folder (asked
// when it has none), all the files confirmed first; with "replace clips"
// each clip then plays its file, all in one undo step. Main thread.
class TMontage;
class TRenderOptions;

// Answers how many clips were rendered; stops at the first that fails or is
// stopped (the files written before stay).
int GenerateClipFiles(TMontage& montage, const TRenderOptions& settings);
