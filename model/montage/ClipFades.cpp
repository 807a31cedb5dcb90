/*
 * Derives a clip's fades from its volume envelope, where fade point 0 ends the fade-in and fade
 * point 1 starts the fade-out. The clip keeps a copy of both lengths, so whoever edits the
 * envelope must call an Update or Refresh function afterwards; the Refresh functions also move a
 * cue point tied to a fade. Setting a length works the other way round: it goes into the envelope
 * first and is then read back. The remaining functions fit, add and query envelopes.
 */
#include "model/montage/ClipFades.h"

#include "model/montage/TMontage.h"

#include <QMutexLocker>

#include <algorithm>

namespace ClipFades {

namespace {

bool IsAudio(const TClip& clip)
{
  return clip.GetClipType() == int(EMediaType::kAudio);
}

// The volume envelopes only read here; the lookup takes a mutable set.
TEnvelope* VolumeEnvelope(const TClip& clip)
{
  return FindVolumeEnvelope(const_cast<TClip&>(clip).Envelopes(), true);
}

// Both channels' volume envelopes (the same one twice when one serves both).
void VolumePair(TClip& clip, TEnvelope** first, TEnvelope** second)
{
  *first = *second = nullptr;
  // The pair is the answer; the index of the first is not needed.
  (void)FindEnvelopeByFunction(clip.Envelopes(), kEnvelopeVolumeBoth, first, second);
  // With one envelope serving both channels, the second pointer is cleared so that loops over the
  // pair do not edit it twice.
  if (*second == *first)
    *second = nullptr;
}

frame_t SourceSpan(const TClip& clip)
{
  // One less than the number of frames: a source range of 0 to 999 gives 999, the position of its
  // last frame counted from the clip's start.
  return clip.GetSourceRange().last - clip.GetSourceRange().first;
}

void MoveCuePoint(TClip& clip, frame_t cue, bool silent)
{
  if (clip.GetCuePoint() == cue)
    return;
  clip.SetCuePoint(cue);
  if (TMontage* montage = clip.GetMontage())
    montage->Changes().PostClip(EMontageChange::kClipEnvelopeSet, clip);
}

void ApplyShape(TClip& clip, int which, bool crossfadeDefaults)
{
  if (!IsAudio(clip) || !clip.GetMontage())
    return;
  // 0 fade-in, 1 crossfade fade-in, 2 fade-out, 3 crossfade fade-out.
  const TEnvelope& shape = clip.GetMontage()->DefaultFade(which * 2 + (crossfadeDefaults ? 1 : 0));
  TEnvelope* first = nullptr;
  TEnvelope* second = nullptr;
  VolumePair(clip, &first, &second);
  for (TEnvelope* envelope : {first, second}) {
    if (!envelope)
      continue;
    // The fade-in shape belongs to the first point. The fade-out shape belongs to the point where
    // that fade starts, whose index depends on the envelope and is negative when there is none.
    const int junction = which == 0 ? 0 : envelope->GetFadePointIndex(1);
    if (junction >= 0)
      (void)envelope->SetFadeShape(junction, shape); // an envelope without the section keeps its own
  }
}

} // namespace

frame_t GetFadeInLength(const TClip& clip)
{
  const TEnvelope* volume = IsAudio(clip) ? VolumeEnvelope(clip) : nullptr;
  const TEnvelopePoint* junction = volume ? volume->GetFadePoint(0) : nullptr;
  return junction ? std::max<frame_t>(0, frame_t(junction->position)) : 0;
}

frame_t GetFadeOutLength(const TClip& clip)
{
  const TEnvelope* volume = IsAudio(clip) ? VolumeEnvelope(clip) : nullptr;
  const TEnvelopePoint* junction = volume ? volume->GetFadePoint(1) : nullptr;
  // Measured back from the end: with a span of 999 and the junction at 799 the fade-out is 200
  // long. Without a volume envelope, or for a clip that is not audio, it is 0.
  return junction ? std::max<frame_t>(0, SourceSpan(clip) - frame_t(junction->position)) : 0;
}

void UpdateFadeInLength(TClip& clip)
{
  clip.SetFadeInLengthValue(GetFadeInLength(clip));
}

void UpdateFadeOutLength(TClip& clip)
{
  clip.SetFadeOutLengthValue(GetFadeOutLength(clip));
}

void RefreshFadeInLength(TClip& clip, bool silent)
{
  UpdateFadeInLength(clip);
  if (clip.HasFlag(TClip::kCueAtFadeInEnd))
    MoveCuePoint(clip, clip.GetFadeInLength(), silent);
}

void RefreshFadeOutLength(TClip& clip, bool silent)
{
  UpdateFadeOutLength(clip);
  // If both cue flags are set, the end of the fade-in wins, as in RefreshCuePoint. That branch
  // uses the stored fade-in length, which is not measured again here.
  if (clip.HasFlag(TClip::kCueAtFadeOutStart))
    MoveCuePoint(clip,
                 clip.HasFlag(TClip::kCueAtFadeInEnd) ? clip.GetFadeInLength()
                                                      : SourceSpan(clip) - clip.GetFadeOutLength(),
                 silent);
}

void RefreshCuePoint(TClip& clip, bool silent)
{
  // Works from the stored lengths, so they must be up to date before the call.
  if (clip.HasFlag(TClip::kCueAtFadeInEnd))
    MoveCuePoint(clip, clip.GetFadeInLength(), silent);
  else if (clip.HasFlag(TClip::kCueAtFadeOutStart))
    MoveCuePoint(clip, SourceSpan(clip) - clip.GetFadeOutLength(), silent);
}

void ResetRange(TClip& clip)
{
  clip.SetFadeReferenceRange(clip.GetSourceRange());
  UpdateFadeInLength(clip);
  UpdateFadeOutLength(clip);
}

void UpdateFadeReferenceRange(TClip& clip, bool startSide)
{
  TFrameRange reference = clip.GetFadeReferenceRange();
  if (startSide)
    reference.first = clip.GetSourceRange().first;
  else
    reference.last = clip.GetSourceRange().last;
  // Moving one side can pass the other: a reference of 100 to 500 whose start becomes 600 is
  // stored as 500 to 600.
  if (reference.last < reference.first)
    std::swap(reference.first, reference.last);
  clip.SetFadeReferenceRange(reference);
}

void SetFadeInLength(TClip& clip, frame_t length, bool update, const TClip*, int)
{
  if (!IsAudio(clip))
    return;
  TEnvelope* first = nullptr;
  TEnvelope* second = nullptr;
  VolumePair(clip, &first, &second);
  for (TEnvelope* envelope : {first, second})
    if (envelope)
      (void)envelope->SetFadeInLength(double(length)); // the envelope limits it to its other junction
  // Without update the clip's stored length stays old until the caller refreshes it, which allows
  // several edits before one measurement.
  if (!update || !first)
    return;
  // Read back instead of storing the length asked for, because the envelope may have limited it.
  UpdateFadeInLength(clip);
  if (clip.HasFlag(TClip::kCueAtFadeInEnd))
    clip.SetCuePoint(clip.GetFadeInLength());
}

void SetFadeOutLength(TClip& clip, frame_t length, bool update, const TClip*, int)
{
  if (!IsAudio(clip))
    return;
  TEnvelope* first = nullptr;
  TEnvelope* second = nullptr;
  VolumePair(clip, &first, &second);
  for (TEnvelope* envelope : {first, second})
    if (envelope)
      (void)envelope->SetFadeOutLength(double(length)); // limited like the fade-in
  if (!update || !first)
    return;
  // The cue position below is computed from this length, so it has to be measured first.
  UpdateFadeOutLength(clip);
  if (clip.HasFlag(TClip::kCueAtFadeOutStart))
    clip.SetCuePoint(SourceSpan(clip) - clip.GetFadeOutLength());
}

void ApplyDefaultFadeInShape(TClip& clip, bool crossfadeDefaults)
{
  ApplyShape(clip, 0, crossfadeDefaults);
}

void ApplyDefaultFadeOutShape(TClip& clip, bool crossfadeDefaults)
{
  ApplyShape(clip, 1, crossfadeDefaults);
}

void ResizeEnvelopes(TClip& clip, bool keepEnd, bool keepFades)
{
  for (TEnvelope& envelope : clip.Envelopes())
    envelope.Resize(double(SourceSpan(clip)), keepEnd, keepFades);
}

void StretchEnvelopes(TClip& clip, double length)
{
  for (TEnvelope& envelope : clip.Envelopes())
    envelope.StretchToLength(length);
}

bool HasEnvelope(const TClip& clip, qint32 function)
{
  return FindEnvelopeIndexOfFunction(clip.GetEnvelopes(), function) >= 0;
}

bool IsEnvelopeSelected(const TClip& clip, qint32 function, int subFunction)
{
  const int index = FindEnvelopeIndexOfFunction(clip.GetEnvelopes(), function);
  if (index < 0)
    return false;
  const TEnvelope& envelope = clip.GetEnvelopes()[size_t(index)];
  // A sub-function of -1 accepts whichever one the envelope has.
  return (envelope.GetFlags() & kEnvelopeShown) &&
         (subFunction == -1 || envelope.GetSubFunction() == subFunction);
}

void AddEnvelope(TClip& clip, qint32 function)
{
  TMontage* montage = clip.GetMontage();
  // A clip outside a montage has no mutex to take; QMutexLocker accepts null and then locks
  // nothing.
  QMutexLocker lock(montage ? montage->GetMutex() : nullptr);
  TEnvelope envelope;
  envelope.SetFunction(function);
  envelope.InitFlatPoints(double(SourceSpan(clip)));
  envelope.Recompute();
  // Growing the set can relocate its elements, so envelope pointers fetched earlier must not be
  // used after this.
  clip.Envelopes().push_back(std::move(envelope));
}

bool DeselectEnvelopes(TClip& clip)
{
  bool changed = false;
  for (TEnvelope& envelope : clip.Envelopes())
    if (envelope.GetFlags() & kEnvelopeShown) {
      envelope.SetFlags(envelope.GetFlags() & ~kEnvelopeShown);
      changed = true;
    }
  // Tells the caller whether any envelope was shown before, so that an unchanged clip needs no
  // update.
  return changed;
}

TFrameRange GetSourceRangeUnderSelection(const TClip& clip)
{
  const TFrameRange& source = clip.GetSourceRange();
  const TMontage* montage = clip.GetMontage();
  if (!montage)
    return source;
  const TFrameRange& position = clip.GetPosition();
  frame_t start = montage->GetSelectionStart();
  frame_t end = montage->GetSelectionEnd();
  // An empty selection, or one that misses the clip, stands for the whole source.
  if (end < start || end < position.first || start > position.last)
    return source;
  start = std::clamp(start, position.first, position.last);
  end = std::clamp(end, position.first, position.last);
  // For a clip at 1000 to 1999 with source 500 to 1499, a selection of 1200 to 2500 is cut to 1200
  // to 1999 and gives 700 to 1499. The limit to the source's last frame matters when the clip's
  // position is longer than its source range.
  const TFrameRange under(std::min(source.first + start - position.first, source.last),
                          std::min(source.first + end - position.first, source.last));
  return under.IsEmpty() ? source : under;
}

} // namespace ClipFades
