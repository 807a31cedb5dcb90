#pragma once

// What the montage view's move and resize gestures ask of the document: the
// positions of the clips that may move, the limits of a shift or an edge
// move, the shortest clip a resize may leave and which clips attract a
// dragged edge.

#include "model/montage/TClipEditState.h"

class TClip;
class TMontage;

// Edge-move modes of ClampEdgeMove.
enum EClipEdgeMove
{
  kEdgeMoveEnd = 0x2,      // the end edge moves (else the start edge)
  kEdgeMoveSourceEnd = 0x8 // the source end takes the move up (else the source start)
};

// The last frame of the clip's medium at the montage's rate; a medium
// without a known length ends where the clip's source ends.
frame_t GetMediumLastFrame(const TClip& clip);
// The smaller of the clip's source length and the montage's move tolerance.
frame_t GetMinimumClipLength(const TClip& clip);
// Keeps every start of the list at 0 or later; true when the shift changed.
bool ClampShift(const TClipPositionList& positions, frame_t& shift);
// Limits the delta of an edge move so that the source stays within the
// medium and the clip keeps at least the minimum length; true when the delta
// changed.
bool ClampEdgeMove(int mode, const TClipEditState& state, frame_t minimumLength, frame_t& delta);

// The start and track of every clip that is neither locked nor time-locked
// (and, when asked, selected), in clip-list order.
TClipPositionList CollectClipPositions(TMontage& montage, bool selectedOnly);

// The run-time magnet flag: a magnetic clip's edges attract a dragged edge.
bool IsClipMagnetic(const TClip& clip);
void SetAllClipsMagnetic(TMontage& montage, bool magnetic);
// A dragged selection does not snap to itself: only unselected clips attract.
void SetUnselectedClipsMagnetic(TMontage& montage);
