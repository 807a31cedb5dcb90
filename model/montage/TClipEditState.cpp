/*
 * Records a clip's placement or editable state and later trades it with the clip. Each swap leaves
 * the clip's former values in the record, so a second swap with the same record reverses the
 * first. The swaps work on the clip passed in, which a caller can find by recorded id through the
 * map built here.
 */
#include "model/montage/TClipEditState.h"

#include "model/montage/TMontage.h"

#include <utility>

TClipPosition::TClipPosition(TClip& clip)
    : start(clip.GetClipStart()), track(clip.GetTrackIndex()), clip(&clip), clipId(clip.GetId())
{
}

TClipEditState::TClipEditState(TClip& clip)
    : position(clip.GetPosition()), sourceRange(clip.GetSourceRange()), envelopes(clip.GetEnvelopes()),
      fadeIn(clip.GetFadeInLength()), fadeOut(clip.GetFadeOutLength()),
      fadeReference(clip.GetFadeReferenceRange()), cuePoint(clip.GetCuePoint()), clip(&clip),
      clipId(clip.GetId())
{
  ClearEnvelopeSetCaches(envelopes);
}

QHash<int, TClip*> ClipsById(const TMontage& montage)
{
  QHash<int, TClip*> clips;
  for (TClip* clip : montage.Clips())
    clips.insert(clip->GetId(), clip);
  return clips;
}

void SwapClipPosition(TClipPosition& position, TClip& clip)
{
  const TFrameRange& now = clip.GetPosition();
  const frame_t start = now.first;
  // The length is kept: a clip at 100..149 swapped with start 300 lands on 300..349, and the
  // record then holds 100.
  clip.SetPosition(TFrameRange(position.start, now.last + position.start - start));
  position.start = start;
  const int track = clip.GetTrackIndex();
  clip.SetTrackIndex(position.track);
  position.track = track;
}

void SwapClipEditState(TClipEditState& state, TClip& clip)
{
  // A copy, since the getter returns a reference to the range the setter overwrites.
  const TFrameRange source = clip.GetSourceRange();
  clip.SetSourceRange(state.sourceRange);
  state.sourceRange = source;
  const TFrameRange position = clip.GetPosition();
  clip.SetPosition(state.position);
  state.position = position;
  std::swap(clip.Envelopes(), state.envelopes);
  // Must follow the swap: the envelopes taken from the record have no curve tables.
  RecomputeEnvelopeSet(clip.Envelopes());
  ClearEnvelopeSetCaches(state.envelopes);
  const frame_t fadeIn = clip.GetFadeInLength();
  clip.SetFadeInLengthValue(state.fadeIn);
  state.fadeIn = fadeIn;
  const frame_t fadeOut = clip.GetFadeOutLength();
  clip.SetFadeOutLengthValue(state.fadeOut);
  state.fadeOut = fadeOut;
  const TFrameRange reference = clip.GetFadeReferenceRange();
  clip.SetFadeReferenceRange(state.fadeReference);
  state.fadeReference = reference;
  const frame_t cue = clip.GetCuePoint();
  clip.SetCuePoint(state.cuePoint);
  state.cuePoint = cue;
}

bool HasEditStateRanges(const TClipEditState& state, const TClip& clip)
{
  // Fades, envelopes and cue point may still differ.
  return clip.GetPosition() == state.position && clip.GetSourceRange() == state.sourceRange;
}
