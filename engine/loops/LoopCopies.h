#pragma once
// The loop tweaker's Multi-Copy: copies of a loop inserted one after the
// other right after it, as one undo step "Generate multiple copies". The
// markers inside the loop are not copied, the markers after it move with
// the inserted audio, and the copies end selected.
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

class TWave;

constexpr int kMaximumLoopCopies = 1000;

// The loop is [start, end); count 1 ... 1000.
TStatus InsertLoopCopies(TWave& document, frame_t start, frame_t end, int count);
