#include "gui/montage/TTrackArea.h"

#include "model/audio/TMarker.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/TClip.h"
#include "model/montage/TCrossfadeSession.h"
#include "model/montage/TMontage.h"

namespace {

constexpr int kClipOwnedKinds = TAbstractMagnetArray::kMarker | TMagnetArray::kEndCuePoint |
                                TMagnetArray::kLeftClipEdge | TMagnetArray::kRightClipEdge |
                                TMagnetArray::kCuePoint;

// A crossfade in a constraint mode trims the side of one clip so that the
// overlap equals the other's fade; the fade reference range keeps where
// the side was laid out. A side still there was not trimmed.
bool StartUntrimmed(const TClip& clip)
{
  const TFrameRange& laidOut = clip.GetFadeReferenceRange();
  return laidOut.last < laidOut.first || laidOut.first == clip.GetSourceRange().first;
}

bool EndUntrimmed(const TClip& clip)
{
  const TFrameRange& laidOut = clip.GetFadeReferenceRange();
  return laidOut.last < laidOut.first || laidOut.last == clip.GetSourceRange().last;
}

} // namespace

bool TTrackArea::AcceptMagnet(int point, const TMontageMagnet& magnet, const void* excluded,
                              int draggedKind) const
{
  const bool clipOwned = magnet.kind & kClipOwnedKinds;
  if (clipOwned && !m_magnets.IsOwnerActive(magnet.owner))
    return false;
  // A marker bound to a clip moves with it: while that clip is dragged (or
  // its magnets are off) the marker attracts nothing.
  if (magnet.kind == TMagnetArray::kMontageMarker && magnet.owner && m_montage) {
    const auto* marker = static_cast<const TMarker*>(magnet.owner);
    const TClip* bound = marker->GetClipId() > 0 ? m_montage->FindClipById(marker->GetClipId()) : nullptr;
    if (bound && (bound == excluded || !m_magnets.IsOwnerActive(bound)))
      return false;
  }
  const TRunningClipOperation& operation = m_clipOperation;
  if (!operation.clip || operation.kind == EClipOperation::kNone || !m_montage)
    return true;
  const TClip& c = *operation.clip;
  const TClip* owner = clipOwned ? static_cast<const TClip*>(magnet.owner) : nullptr;
  const auto left = [&](const TClip* clip) -> const TClip* {
    return clip && operation.crossfades ? operation.crossfades->GetPreviousPartner(*clip) : nullptr;
  };
  const auto right = [&](const TClip* clip) -> const TClip* {
    return clip && operation.crossfades ? operation.crossfades->GetNextPartner(*clip) : nullptr;
  };
  const int mode = MontageQueries::GetIntSettingOrDefault(*m_montage);
  const bool fadeInMode = mode == kCrossfadeFadeInConstraint,
             fadeOutMode = mode == kCrossfadeFadeOutConstraint;
  const bool toStart = owner && magnet.kind == TMagnetArray::kLeftClipEdge;
  const bool toEnd = owner && magnet.kind == TMagnetArray::kRightClipEdge;
  const bool toCue = owner && magnet.kind == TMagnetArray::kCuePoint;
  const bool resizing = operation.kind == EClipOperation::kResizing;
  switch (point) {
  case 2: // the end of the clip
    if (fadeInMode && ((toStart && owner == right(&c)) || (toCue && !EndUntrimmed(c))))
      return false;
    if (fadeOutMode && ((toStart && left(owner) == &c) || (toCue && !StartUntrimmed(*owner))))
      return false;
    if (resizing && toCue && owner == right(&c) && owner->HasFlag(TClip::kCueAtFadeInEnd))
      return false;
    break;
  case 1: // its start
    if (fadeInMode && toEnd && owner == left(&c))
      return false;
    if (fadeOutMode && toEnd && right(owner) == &c)
      return false;
    if (resizing && toCue && right(owner) == &c && owner->HasFlag(TClip::kCueAtFadeOutStart))
      return false;
    break;
  case 0: // its cue point
    if (fadeInMode && toEnd && !EndUntrimmed(*owner))
      return false;
    if (fadeOutMode && toStart && !StartUntrimmed(*owner))
      return false;
    if ((fadeInMode || fadeOutMode) && toCue && (left(owner) == &c || right(owner) == &c))
      return false;
    break;
  default:
    break;
  }
  // A cue point that sits at a fade of the resized clip moves with the fade.
  return !(draggedKind == TMagnetArray::kCuePoint && resizing &&
           (c.HasFlag(TClip::kCueAtFadeInEnd) || c.HasFlag(TClip::kCueAtFadeOutStart)));
}
