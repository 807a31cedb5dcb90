#pragma once

// Markers bound to a montage clip: they follow the clip's start, its end or
// its source, by an offset kept in the marker.

#include "model/audio/AudioTypes.h"

#include <QString>

#include <memory>

class TMarker;
class TMarkerSequence;

// What a clip tells its markers; implemented by the montage's clips.
class IMarkerClip
{
public:
  virtual ~IMarkerClip() = default;
  virtual qint32 GetClipId() const = 0;
  virtual frame_t GetClipStart() const = 0;
  virtual frame_t GetClipEnd() const = 0;         // last frame, included
  virtual frame_t GetClipSourceStart() const = 0; // first source frame played
  virtual QString GetClipDisplayName() const = 0;
};

namespace ClipMarker {

enum EAnchorKind
{
  kAnchorStart = 1,
  kAnchorEnd = 2,
  kAnchorSource = 3,
};

// 1 (clip start) without anchor flags, 2 (clip end) with 0x200, else 3
// (clip source).
int AnchorKind(const TMarker& marker);
// Recomputes the offset of a bound marker from its position.
void UpdateOffset(TMarker& marker, frame_t shift);
// The position a marker has by its binding (its own position when unbound);
// never negative.
frame_t ResolvePosition(const TMarker& marker, frame_t shift);

} // namespace ClipMarker

// Appends copies of the source's markers bound to the clip, then sorts and
// rebuilds the ranges.
void CopyClipMarkers(TMarkerSequence& target, const TMarkerSequence& source, const IMarkerClip& clip);

// For a clip split at `position`: copies the source's markers at or before
// the position (side 1) or after it (side 0), binds each copy to the part
// clip with the anchor its flags give and computes its offset; then sorts
// and rebuilds the ranges.
void CopyClipMarkersToPart(TMarkerSequence& target, const TMarkerSequence& source, int side, frame_t position,
                           const std::shared_ptr<IMarkerClip>& partClip, frame_t shift = 0);
