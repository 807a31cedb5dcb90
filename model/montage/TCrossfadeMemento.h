#pragma once

// What a clip was before automatic crossfades changed it during a gesture:
// its envelopes, source range, fades and cue point, and which crossfade
// partners it has had. A clip keeps it as its pending memento until the
// move or resize operation at the end of the gesture takes it over for undo.

#include "model/audio/TEnvelopeSet.h"

#include <QHash>
#include <QSet>

#include <memory>
#include <vector>

class TClip;
class TMontage;

struct TCrossfadeMemento
{
  TCrossfadeMemento(TClip& clip, bool hadPrevious, bool hadNext);

  TEnvelopeSet envelopes; // without curve tables
  TFrameRange sourceRange;
  frame_t fadeIn;
  frame_t fadeOut;
  TFrameRange fadeReference;
  frame_t cuePoint;
  TClip* clip; // not owned
  int clipId;
  bool hadPrevious;
  bool hadNext;
};

// Exchanges the memento's state with the clip's (the clip's position moves
// with its source range); the clip's envelopes are recomputed.
void SwapCrossfadeMemento(TCrossfadeMemento& memento, TClip& clip);

using TCrossfadeMementoList = std::vector<std::unique_ptr<TCrossfadeMemento>>;

// Takes every clip's pending memento; those of the dropped clips (by id)
// are deleted instead.
TCrossfadeMementoList TakePendingMementos(TMontage& montage, const QSet<int>& dropped = {});
// Deletes the clip's pending memento (a clip that takes its state afresh
// at every step of a gesture).
void DropPendingMemento(TClip& clip);
// Exchanges each memento with its clip; a clip gone meanwhile is skipped.
void SwapCrossfadeMementos(TCrossfadeMementoList& mementos, const QHash<int, TClip*>& clips);
// The mementos of a merged step: the previous step's, and the own ones of
// clips the previous step holds none for.
void MergeCrossfadeMementos(TCrossfadeMementoList& own, TCrossfadeMementoList& previous);
