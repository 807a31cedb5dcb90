#pragma once

// The clip operation templates that no operation class of their own
// carries: the macros of the edits across tracks, the media substitution's,
// and those the history knows by name only (older histories and scripts
// name them). The operation classes keep their own templates beside them;
// these are defined with the clip operations.

#include "foundation/core/TOperation.h"

// The undo macro of splitting the clips at the cursor on every track.
extern const TOperation::TTemplate kSplitAllTracksTemplate;
// The undo macro of erasing a range on every track.
extern const TOperation::TTemplate kEraseRangeInAllTracksTemplate;
// Replacing the source of one clip.
extern const TOperation::TTemplate kSubstituteMediaInOneClipTemplate;
