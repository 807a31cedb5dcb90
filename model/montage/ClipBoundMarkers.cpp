/*
 * Recomputes the position of each marker that names an existing clip, and puts the sequence in
 * order again only if one of them moved. Markers without a clip, or whose clip is gone, stay where
 * they are.
 */
#include "model/montage/ClipBoundMarkers.h"

#include "model/audio/ClipMarker.h"
#include "model/audio/TMarker.h"
#include "model/montage/TClipEditState.h"
#include "model/montage/TMontage.h"

#include <algorithm>

bool UpdateClipBoundMarkers(TMontage& montage, bool notify)
{
  TMarkerSequence& markers = *montage.GetMarkerSequence();
  if (markers.IsEmpty())
    return false;
  const QHash<int, TClip*> clips = ClipsById(montage);
  bool moved = false;
  for (int i = 0; i < markers.Count(); ++i) {
    TMarker& marker = *markers.At(i);
    const TClip* clip = marker.GetClipId() ? clips.value(marker.GetClipId()) : nullptr;
    if (!clip)
      continue;
    frame_t position = clip->GetClipStart() + marker.GetClipOffset();
    // The clip's end is inclusive: with an end of 999 and offset 0 the marker stands at 1000, just
    // behind the clip.
    if (ClipMarker::AnchorKind(marker) == ClipMarker::kAnchorEnd)
      position = clip->GetClipEnd() + marker.GetClipOffset() + 1;
    else if (ClipMarker::AnchorKind(marker) == ClipMarker::kAnchorSource)
      position -= clip->GetClipSourceStart();
    position = std::max<frame_t>(position, 0);
    if (position != marker.GetPosition()) {
      marker.SetPosition(position);
      moved = true;
    }
  }
  if (!moved)
    return false;
  // Sorting waits for the end of the loop, because reordering during it could skip markers.
  markers.Sort();
  markers.RebuildRanges();
  if (notify)
    montage.Notify(EMontageChange::kBoundMarkersMoved, 0, 1);
  return true;
}
