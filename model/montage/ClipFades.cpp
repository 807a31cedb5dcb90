#include "model/montage/ClipFades.h"

#include "model/montage/TMontage.h"

#include <cmath>

namespace {

bool IsAudio(const TClip& clip)
{
  return clip.GetMediaReference().GetMediaType() == EMediaType::kAudio;
}

const TEnvelopePoint* Junction(const TClip& clip, int which)
{
  TEnvelope* volume = FindVolumeEnvelope(const_cast<TClip&>(clip).Envelopes(), true);
  return volume ? volume->GetFadePoint(which) : nullptr;
}

// The volume envelopes of both channels: one that serves both, or two.
std::vector<TEnvelope*> VolumePair(TClip& clip)
{
  TEnvelope* first = nullptr;
  TEnvelope* second = nullptr;
  FindEnvelopeByFunction(clip.Envelopes(), kEnvelopeVolumeBoth, &first, &second);
  std::vector<TEnvelope*> pair;
  if (first)
    pair.push_back(first);
  if (second && second != first)
    pair.push_back(second);
  return pair;
}

} // namespace

frame_t FadeInLengthFromEnvelope(const TClip& clip)
{
  const TEnvelopePoint* junction = IsAudio(clip) ? Junction(clip, 0) : nullptr;
  return junction ? std::max<frame_t>(frame_t(std::floor(junction->position)), 0) : 0;
}

frame_t FadeOutLengthFromEnvelope(const TClip& clip)
{
  const TEnvelopePoint* junction = IsAudio(clip) ? Junction(clip, 1) : nullptr;
  if (!junction)
    return 0;
  const TFrameRange& source = clip.GetSourceRange();
  return std::max<frame_t>(source.last - source.first - frame_t(std::floor(junction->position)), 0);
}

void SetClipFadeLength(TClip& clip, bool fadeIn, frame_t length, bool update)
{
  if (!IsAudio(clip))
    return;
  for (TEnvelope* envelope : VolumePair(clip)) {
    (void)(fadeIn ? envelope->SetFadeInLength(double(length)) : envelope->SetFadeOutLength(double(length)));
    envelope->Recompute();
  }
  if (!update)
    return;
  const TFrameRange& source = clip.GetSourceRange();
  if (fadeIn) {
    clip.SetFadeInLengthValue(FadeInLengthFromEnvelope(clip));
    if (clip.HasFlag(TClip::kCueAtFadeInEnd))
      clip.SetCuePoint(clip.GetFadeInLength());
  } else {
    clip.SetFadeOutLengthValue(FadeOutLengthFromEnvelope(clip));
    if (clip.HasFlag(TClip::kCueAtFadeOutStart))
      clip.SetCuePoint(source.last - clip.GetFadeOutLength() - source.first);
  }
}

void ApplyDefaultFadeShape(TMontage& montage, TClip& clip, bool fadeIn, bool crossfade)
{
  if (!IsAudio(clip))
    return;
  const TEnvelope& shape = montage.DefaultFade((fadeIn ? 0 : 2) + (crossfade ? 1 : 0));
  for (TEnvelope* envelope : VolumePair(clip)) {
    const int junction = fadeIn ? 0 : envelope->GetFadePointIndex(1);
    if (junction >= 0 && envelope->SetFadeShape(junction, shape))
      envelope->Recompute();
  }
}

void ResetClipFadeRange(TClip& clip)
{
  clip.SetFadeReferenceRange(clip.GetSourceRange());
  clip.SetFadeInLengthValue(FadeInLengthFromEnvelope(clip));
  clip.SetFadeOutLengthValue(FadeOutLengthFromEnvelope(clip));
}

void ResizeClipEnvelopes(TClip& clip, bool keepEnd)
{
  const TFrameRange& source = clip.GetSourceRange();
  // The fade at the cut side goes with the cut: a junction left behind
  // past the new end would be dropped with the points cut off.
  for (TEnvelope& envelope : clip.Envelopes()) {
    envelope.Resize(double(source.last - source.first), keepEnd, true);
    envelope.Recompute();
  }
}
