#pragma once

// The upkeep of a montage's clip-bound markers: binding a marker to a clip
// with an anchor (the clip's start, end or source), moving the bound markers
// after clips changed, unbinding them while their clip is out of the
// montage and binding them again when it returns, the automatic choice of a
// clip for a new marker, and the CD frame of the montage's rate.

#include "model/audio/TMarkerSequence.h"

#include <QList>

class TClip;
class TMontage;
class TMontageMarkerSequence;

// How a marker is bound: the anchor kinds of ClipMarker, or the automatic
// choice from the marker's place against the clip.
enum EMarkerAnchor : int
{
  kAnchorNone = 0,
  kAnchorClipStart = 1,
  kAnchorClipEnd = 2,
  kAnchorClipSource = 3,
  kAnchorAutomatic = 100
};

TMontageMarkerSequence& MontageMarkers(const TMontage& montage);

// The clip the marker is bound to now, or null.
TClip* BoundClipOf(const TMontage& montage, const TMarker& marker);
int AnchorKindOf(const TMarker& marker);

// Binds the marker to the clip (automatic kind: before or at the clip's
// start the start, within the clip the source, after it the end).
void UpdateClipMarkerReference(TMontage& montage, TMarker& marker, const TClip& clip, int anchorKind,
                               bool computeOffset);
void ClearClipMarkerReference(TMarker& marker, bool clearId);

// After clips changed: the bound markers take their positions (the shift
// for the clip's markers only). Posts 14 with notify when one moved.
bool UpdateClipMarkerPositions(TMontage& montage, bool notify, const TClip* clip = nullptr,
                               frame_t shift = 0);
// Markers of a clip no longer in the montage are unbound (their clip id
// kept unless clearIds); markers whose clip is back are bound again.
bool ResolveClipMarkers(TMontage& montage, bool notify, bool clearIds);
// The markers bound to the clip (by binding or by clip id) leave the
// montage's list: into the target, or destroyed.
void TakeClipMarkers(TMontage& montage, const TClip& clip, TMarkerSequence& target, bool notify);
void DeleteClipMarkers(TMontage& montage, const TClip& clip, bool notify);
// Clips were copied into the montage at the places of the sources: the
// montage's markers of the n-th source clip bind to the n-th copy where
// they are.
void RebindClipMarkersToCopies(TMontage& montage, const QList<const TClip*>& sources,
                               const QList<const TClip*>& copies);
// Copies the markers bound to the clip (by binding or by clip id) from the
// source into the montage's list, bound to the clip with the offsets they
// have: they take their places by the clip when the positions are updated.
void PlaceClipMarkers(TMontage& montage, const TMarkerSequence& source, const TClip& clip);
// Binds a new marker to the clip its type and place suggest (the focused
// clip when none is given); it may stay free.
void AttachMarkerToClip(TMontage& montage, TMarker& marker, TClip* clip);

// The length of a CD frame at the montage's rate: mode 0 an audio CD, 1 a
// DVD-Audio disc.
int GetCdFrameGranularity(const TMontage& montage, int mode);
