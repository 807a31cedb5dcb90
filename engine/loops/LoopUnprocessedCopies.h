#pragma once
// The unprocessed copies of the loop tools: per audio-file document one for
// each tool (1 the loop tweaker, 2 the loop tone uniformizer). Every Apply
// of a tool starts from its copy, so that applying again with other
// settings replaces the previous result instead of stacking on it. An
// Apply of one tool drops the other's copy, which is made again from the
// file as it is then; the other tool merely looking at its unprocessed
// audio (the tweaker's loop-point display and loop match, open beside the
// uniformizer) leaves this tool's copy alone.
#include "model/audio/AudioTypes.h"

#include <QtGlobal>

class TWave;

enum class ELoopToolOwner : int
{
  kTweaker = 1,
  kUniformizer = 2,
};

// The copy of this owner, made now from the document as it is when the
// document has none for this owner.
TWave& GetUnprocessedCopy(TWave& document, ELoopToolOwner owner);
// Whether the document has a copy of this owner.
bool HasUnprocessedCopy(const TWave& document, ELoopToolOwner owner);
// Forgets the document's copy of this owner.
void ReleaseUnprocessedCopy(const TWave& document, ELoopToolOwner owner);
// Forgets the copies of the other owners: this owner's Apply changes the
// file under them.
void ReleaseOtherUnprocessedCopies(const TWave& document, ELoopToolOwner owner);
// Puts the copy's audio in place of the document's (all channels).
void RestoreUnprocessedAudio(TWave& document, ELoopToolOwner owner);

// The stamp of the document's latest undo step (0 without), and the one
// the loop tools kept after their last Apply.
quintptr CurrentUndoStamp(const TWave& document);
quintptr GetLoopToolStamp(const TWave& document);
void SetLoopToolStamp(const TWave& document, quintptr stamp);
