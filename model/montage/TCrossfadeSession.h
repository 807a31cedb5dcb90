#pragma once

// Automatic crossfades during one move or resize gesture. When a dragged clip
// overlaps another, the earlier clip's fade-out and the later clip's fade-in
// take the length of the overlap; in the fade-in (5) and fade-out (9)
// constraint modes the other clip is trimmed so that the overlap equals that
// fade's length. The gesture links crossfade partners and recomputes the
// crossfades after every mouse step; each clip they change keeps its
// before-state as its pending memento, which the move or resize operation
// takes over. Partners live only as long as the session. Main thread, inside
// the gesture's montage lock.

#include "model/audio/AudioTypes.h"

#include <unordered_map>

class TClip;
class TMontage;

// The automatic crossfade modes (the montage's or the global setting).
enum ECrossfadeMode
{
  kNoAutoCrossfade = 0,
  kCrossfadeFreeOverlap = 3,
  kCrossfadeFadeInConstraint = 5,
  kCrossfadeFadeOutConstraint = 9
};

// Which clips are partner candidates.
enum ECrossfadeSelectionFilter
{
  kCrossfadeAnyClip = 0,
  kCrossfadeSelectedClips = 1,
  kCrossfadeUnselectedClips = 2
};

// Edge flags of a resize.
enum ECrossfadeEdgeFlag
{
  kCrossfadeEditsStart = 0x1, // the edited clip's start edge moves
  kCrossfadeEditsEnd = 0x2,   // its end edge moves
  kCrossfadeKeepsEnd = 0x4    // envelopes cut to a new length keep their end
};

// The clip edge the last crossfade made current; the transport bar selects
// it (side 4 the start, 1 the end; no clip: none).
struct TCrossfadeEdge
{
  static constexpr int kStart = 4;
  static constexpr int kEnd = 1;
  TClip* clip = nullptr;
  int side = 0;
};

// The previous (starting earlier) and next overlapping clips that could
// fade into the clip in the mode; the extended clip, when given, counts as
// reaching to the end of its medium. True when one was found.
bool FindCrossfadeNeighbours(const TMontage& montage, int mode, const TClip& clip, int selectionFilter,
                             bool interTrack, TClip** previous, TClip** next, const TClip* extended);

class TCrossfadeSession
{
public:
  // Begins the gesture: every clip saves its ranges, loses its partners and,
  // in the constraint modes, gets back the side a crossfade trimmed.
  explicit TCrossfadeSession(TMontage& montage);

  // Makes the clip and its neighbours partners where neither side has one
  // yet; true when a partner on another track was linked.
  bool LinkCrossfadePartners(TClip& clip, int selectionFilter, const TClip* extended, bool linkPrevious,
                             bool linkNext);
  // Forgets every partner (before the links of the next mouse step).
  void ClearPartners();
  // While the montage crossfades nothing by itself, an edge that now
  // overlaps another clip of its track crossfades with it freely, and the
  // crossfade goes again when the edge leaves (a resize with fixed fade
  // points).
  void CrossfadeAtEdges();
  TClip* GetPreviousPartner(const TClip& clip) const;
  TClip* GetNextPartner(const TClip& clip) const;
  // The ranges the clip had when the gesture began (null: not in the session).
  const TFrameRange* GetSavedSourceRange(const TClip& clip) const;
  const TFrameRange* GetSavedPosition(const TClip& clip) const;

  // Restores the clips from their mementos as their partners now ask and,
  // unless mementosOnly, fades (and trims) every partner pair. The edited clip
  // and edge flags are the resize's (none and 0 for a move).
  TCrossfadeEdge UpdateAutoCrossfades(bool mementosOnly, int edgeFlags, TClip* edited, bool toMediumEnd);

private:
  struct TLinks
  {
    TClip* previous = nullptr;
    TClip* next = nullptr;
    TFrameRange savedSource;
    TFrameRange savedPosition;
  };

  void RestoreFromMemento(TClip& clip, int mode, int edgeFlags, bool toMediumEnd);
  TCrossfadeEdge Crossfade(TClip& later, TClip& earlier, int mode, int edgeFlags, const TClip* edited,
                           bool toMediumEnd);

  // The montage's crossfade mode, or the free overlaps of CrossfadeAtEdges.
  int Mode() const;

  TMontage& m_montage;
  std::unordered_map<const TClip*, TLinks> m_links;
  bool m_atEdges = false;
};
