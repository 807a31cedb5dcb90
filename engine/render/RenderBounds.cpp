/*
 * Moves the edges of a range out to the neighbouring CD track markers, so that the pauses around a
 * track are rendered with it. Both entry points go through Extend, which moves an edge only when a
 * track marker lies exactly on it. Ranges hold their first and last frame, so the end marker of a
 * track is looked for at last + 1.
 */
#include "engine/render/RenderBounds.h"

#include "engine/render/TRenderOptions.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"

#include <algorithm>

namespace {

bool HasMarkerAt(const TMarkerSequence& markers, frame_t position, qint32 type)
{
  for (int i = 0; i < markers.Count(); ++i)
    if (markers.At(i)->GetPosition() == position && markers.At(i)->GetType() == type)
      return true;
  return false;
}

// Where the pause before a track starts: the last track end before it, or
// the file's start.
frame_t PauseStartBefore(const TMarkerSequence& markers, frame_t start)
{
  frame_t found = 0;
  for (int i = 0; i < markers.Count(); ++i) {
    const TMarker& marker = *markers.At(i);
    if (marker.GetType() == kMarkerCdTrackEnd && marker.GetPosition() < start)
      found = std::max(found, marker.GetPosition());
  }
  return found;
}

// The last frame of the pause after a track that ends before `end`; `last`
// when no track starts after it.
frame_t PauseEndAfter(const TMarkerSequence& markers, frame_t end, frame_t last)
{
  frame_t found = -1;
  for (int i = 0; i < markers.Count(); ++i) {
    const TMarker& marker = *markers.At(i);
    if (marker.GetType() == kMarkerCdTrackStart && marker.GetPosition() > end &&
        (found < 0 || marker.GetPosition() < found))
      found = marker.GetPosition();
  }
  return found < 0 ? last : found - 1;
}

void Extend(const TMarkerSequence& markers, frame_t& first, frame_t& last, bool before, bool after)
{
  if (before && HasMarkerAt(markers, first, kMarkerCdTrackStart))
    first = PauseStartBefore(markers, first);
  if (after && HasMarkerAt(markers, last + 1, kMarkerCdTrackEnd))
    last = PauseEndAfter(markers, last + 1, last);
}

} // namespace

std::pair<frame_t, frame_t> GetBoundsWithPauses(const TMarkerSequence& markers, const TRenderOptions& options)
{
  frame_t first = options.leftBound;
  frame_t last = options.rightBound;
  // A splice marker counts as a track edge in this test, yet Extend looks for plain start and end
  // markers, so an edge with just a splice stays where it is.
  const bool startsTrack =
      HasMarkerAt(markers, first, kMarkerCdTrackStart) || HasMarkerAt(markers, first, kMarkerCdTrackSplice);
  const bool endsTrack = HasMarkerAt(markers, last + 1, kMarkerCdTrackEnd) ||
                         HasMarkerAt(markers, last + 1, kMarkerCdTrackSplice);
  // With a track from 1500 to an end marker at 5000, the previous end at 1000 and the next start
  // at 5600, the range 1500 to 4999 becomes 1000 to 5599 when both pauses are asked for.
  if (startsTrack && endsTrack)
    Extend(markers, first, last, options.includePauseBefore, options.includePauseAfter);
  return {first, last};
}

void ExtendRegionsOverPauses(const TMarkerSequence& markers, std::vector<TAudioRegion>& regions, bool before,
                             bool after)
{
  // Each edge is judged alone here: a region that begins at a track start takes in the pause
  // before it even when no track ends right after it.
  for (TAudioRegion& region : regions)
    Extend(markers, region.start, region.end, before, after);
}
