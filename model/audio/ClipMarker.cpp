/*
 * Ties markers to clips: a marker keeps an offset from its clip's start, end or source, from which
 * its position is found again after the clip moved. The copy functions carry a clip's markers into
 * another sequence, and sort it before rebuilding its ranges.
 */
#include "model/audio/ClipMarker.h"

#include "model/audio/TMarkerSequence.h"

#include <algorithm>

namespace ClipMarker {

int AnchorKind(const TMarker& marker)
{
  // The end flag is tested first, so it wins when both are set.
  if (marker.HasFlag(kMarkerAnchorClipEnd))
    return kAnchorEnd;
  if (marker.HasFlag(kMarkerAnchorClipSource))
    return kAnchorSource;
  return kAnchorStart;
}

void UpdateOffset(TMarker& marker, frame_t shift)
{
  const auto clip = marker.GetBoundClip();
  if (!clip)
    return;
  const frame_t p = marker.GetPosition();
  switch (AnchorKind(marker)) {
  case kAnchorStart:
    marker.SetClipOffset(p - clip->GetClipStart());
    break;
  case kAnchorEnd:
    // Counted from the frame after the clip: with the end at 99, a marker at 100 gets offset 0 and
    // resolves to 99 + 0 + 1 = 100.
    marker.SetClipOffset(p - clip->GetClipEnd() - 1);
    break;
  default:
    // With shift 0, clip start 1000 and source start 200, a marker at 1050 gets offset 250.
    marker.SetClipOffset(shift + p + clip->GetClipSourceStart() - clip->GetClipStart());
    break;
  }
}

frame_t ResolvePosition(const TMarker& marker, frame_t shift)
{
  const auto clip = marker.GetBoundClip();
  if (!clip)
    return marker.GetPosition();
  frame_t p;
  switch (AnchorKind(marker)) {
  case kAnchorStart:
    p = clip->GetClipStart() + marker.GetClipOffset();
    break;
  case kAnchorEnd:
    p = clip->GetClipEnd() + marker.GetClipOffset() + 1;
    break;
  default:
    p = shift + clip->GetClipStart() + marker.GetClipOffset() - clip->GetClipSourceStart();
    break;
  }
  // An offset can reach back before frame 0, so the result is clamped.
  return std::max<frame_t>(p, 0);
}

} // namespace ClipMarker

void CopyClipMarkers(TMarkerSequence& target, const TMarkerSequence& source, const IMarkerClip& clip)
{
  for (int i = 0; i < source.Count(); ++i) {
    const TMarker* m = source.At(i);
    const auto bound = m->GetBoundClip();
    if (m->GetClipId() == clip.GetClipId() || bound.get() == &clip)
      target.Append(std::make_unique<TMarker>(*m));
  }
  target.Sort();
  target.RebuildRanges();
}

void CopyClipMarkersToPart(TMarkerSequence& target, const TMarkerSequence& source, int side, frame_t position,
                           const std::shared_ptr<IMarkerClip>& partClip, frame_t shift)
{
  for (int i = 0; i < source.Count(); ++i) {
    const TMarker* m = source.At(i);
    // A marker exactly at the position goes to side 1 only, so none is copied to both sides.
    const bool before = m->GetPosition() <= position;
    if (before != (side == 1))
      continue;
    auto copy = std::make_unique<TMarker>(*m);
    copy->RenewUniqueId();
    if (partClip) {
      // UpdateOffset measures from the bound clip, so binding comes first.
      copy->BindClip(partClip);
      copy->SetClipId(partClip->GetClipId());
      ClipMarker::UpdateOffset(*copy, shift);
    }
    target.Append(std::move(copy));
  }
  target.Sort();
  target.RebuildRanges();
}
