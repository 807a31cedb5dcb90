#pragma once

// The before-states a gesture on clips hands to its undo operation: where a
// moved clip was (TClipPosition) and everything a resize or a crossfade edit
// changes of a clip (TClipEditState). Each names its clip by pointer, for
// the caller, and by id, which the operations resolve again: a clip that left
// the montage meanwhile is skipped instead of written through a stale pointer.

#include "model/audio/TEnvelopeSet.h"

#include <QHash>

#include <vector>

class TClip;
class TMontage;

struct TClipPosition
{
  explicit TClipPosition(TClip& clip);

  frame_t start;
  int track;
  TClip* clip;
  int clipId;
};
using TClipPositionList = std::vector<TClipPosition>;

struct TClipEditState
{
  // Copies the clip's ranges, fades and cue point, and its envelopes without
  // their curve tables (the clip rebuilds them when it takes them back).
  explicit TClipEditState(TClip& clip);

  TFrameRange position;
  TFrameRange sourceRange;
  TEnvelopeSet envelopes;
  frame_t fadeIn;
  frame_t fadeOut;
  TFrameRange fadeReference;
  frame_t cuePoint;
  TClip* clip;
  int clipId;
};
using TClipEditStateList = std::vector<TClipEditState>;

// The montage's clips by id, to resolve the records above.
QHash<int, TClip*> ClipsById(const TMontage& montage);

// Exchanges the position and track of the record with the clip's; the clip's
// end moves by as much as its start.
void SwapClipPosition(TClipPosition& position, TClip& clip);
// Exchanges everything the state holds with the clip; the clip's envelopes
// are recomputed and the state's curve tables emptied.
void SwapClipEditState(TClipEditState& state, TClip& clip);
// Whether the clip has the recorded position and source range.
bool HasEditStateRanges(const TClipEditState& state, const TClip& clip);
