#pragma once

// Which clips an interactive edit carries along beyond those the user
// touched: clips that overlap or adjoin a moved clip (crossfade grouping, on
// its track or across tracks), clips after it (ripple, on its track or on
// all tracks) and clips linked to it through their second ids. Locked and
// time-locked clips never come along. The helpers extend the selection
// before the edit and keep the user's selection to give it back afterwards.

#include "model/audio/AudioTypes.h"
#include "model/audio/ERippleMode.h"

#include <QHash>
#include <QList>

class TClip;
class TMontage;

// Crossfade grouping ("cag").
enum EClipGrouping
{
  kNoGrouping = 0,
  kGroupOnTrack = 1,
  kGroupAcrossTracks = 2
};

// Whether the ranges overlap or one starts right after the other ends.
bool ClipsTouch(const TClip& a, const TClip& b);
// Groups in clip-list order; a group holding a fixed clip, a clip of another
// track than the filter (when not negative) or, when asked, an unselected
// clip is dropped.
QList<QList<TClip*>> ClipGroups(const TMontage& montage, int mode, int track, bool selectedOnly);
// The clips reached from the clip through second ids, each once.
QList<TClip*> LinkedClipChain(const TMontage& montage, const TClip& clip);
// Keeps every clip's selection as its saved selection, then selects what
// grouping, the ripple mode (kMontage: the montage's) and the links carry along;
// the number the ripple and the links added. singleTrack: all selected
// clips lie on one track.
int ExtendSelectionForMove(TMontage& montage, ERippleMode rippleMode, bool* singleTrack = nullptr);
// The resized clip alone, and with a ripple mode and an end-edge resize the
// clips after it; the number selected besides it, -1 for a clip without
// audio.
int SelectRippleForResize(TMontage& montage, ERippleMode rippleMode, TClip& clip, int edgeMode,
                          const QList<TClip*>& excluded = {});
// Gives every clip its saved selection back; the number that changed.
int RestoreSavedSelection(TMontage& montage);

// A group move: a lead clip dragged before or after the group of selected
// (and grouped) clips takes the group's place, and the clips between and
// after move out of the way. Each concerned clip has a class; each class
// moves by its offset.
enum EMoveClass
{
  kMoveUntouched = 0,
  kMoveGroup = 1,
  kMoveBetween = 2,
  kMoveAfter = 3
};
struct TGroupMove
{
  QHash<TClip*, int> classes;
  frame_t offsets[4] = {0, 0, 0, 0}; // by class
  int count = 0;                     // the clips classified (and selected)
};
// The move of the lead clip by the amount when it starts before the group's
// first clip or ends after its last; count 0 when no group move applies.
TGroupMove PrepareGroupMove(TMontage& montage, TClip& lead, frame_t amount);
// Moves every classified clip by its class's offset.
void ApplyClassOffsets(TMontage& montage, const TGroupMove& move);
// Whether every clip fits on its track + offset: the track exists, has the
// clip's current track's channels and the clip's media type.
bool CanPlaceClipsAtOffset(const TMontage& montage, const QList<TClip*>& clips, int offset);
