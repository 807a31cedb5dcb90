/*
 * Exchanges a clip's state from before an automatic crossfade with its present state, as a step of
 * undo. During a gesture the clip holds its memento by raw pointer; TakePendingMementos moves the
 * ownership into a list, and SwapCrossfadeMementos applies that list. A swap leaves the replaced
 * state in the memento, so the same list works in both directions.
 */
#include "model/montage/TCrossfadeMemento.h"

#include "model/montage/TMontage.h"

#include <utility>

TCrossfadeMemento::TCrossfadeMemento(TClip& clip, bool hadPrevious, bool hadNext)
    : envelopes(clip.GetEnvelopes()), sourceRange(clip.GetSourceRange()), fadeIn(clip.GetFadeInLength()),
      fadeOut(clip.GetFadeOutLength()), fadeReference(clip.GetFadeReferenceRange()),
      cuePoint(clip.GetCuePoint()), clip(&clip), clipId(clip.GetId()), hadPrevious(hadPrevious),
      hadNext(hadNext)
{
  ClearEnvelopeSetCaches(envelopes);
}

void SwapCrossfadeMemento(TCrossfadeMemento& memento, TClip& clip)
{
  std::swap(clip.Envelopes(), memento.envelopes);
  const TFrameRange source = clip.GetSourceRange();
  const TFrameRange& position = clip.GetPosition();
  // Each edge shifts by the difference of the source edges, so a move made since then is kept:
  // position 1000..1999 with source 0..999 and a saved source 100..899 becomes 1100..1899. The
  // memento must still hold the saved range here.
  clip.SetPosition(TFrameRange(position.first + memento.sourceRange.first - source.first,
                               position.last + memento.sourceRange.last - source.last));
  clip.SetSourceRange(memento.sourceRange);
  memento.sourceRange = source;
  const frame_t cue = clip.GetCuePoint();
  clip.SetCuePoint(memento.cuePoint);
  memento.cuePoint = cue;
  const frame_t fadeIn = clip.GetFadeInLength();
  clip.SetFadeInLengthValue(memento.fadeIn);
  memento.fadeIn = fadeIn;
  const frame_t fadeOut = clip.GetFadeOutLength();
  clip.SetFadeOutLengthValue(memento.fadeOut);
  memento.fadeOut = fadeOut;
  const TFrameRange reference = clip.GetFadeReferenceRange();
  clip.SetFadeReferenceRange(memento.fadeReference);
  memento.fadeReference = reference;
  RecomputeEnvelopeSet(clip.Envelopes());
  ClearEnvelopeSetCaches(memento.envelopes);
}

void DropPendingMemento(TClip& clip)
{
  std::unique_ptr<TCrossfadeMemento> memento(clip.GetCrossfadeMemento());
  clip.SetCrossfadeMemento(nullptr);
}

TCrossfadeMementoList TakePendingMementos(TMontage& montage, const QSet<int>& dropped)
{
  TCrossfadeMementoList mementos;
  for (TClip* clip : montage.Clips()) {
    // Owned from here on, so the memento of a dropped clip is deleted when the loop continues.
    std::unique_ptr<TCrossfadeMemento> memento(clip->GetCrossfadeMemento());
    if (!memento)
      continue;
    clip->SetCrossfadeMemento(nullptr);
    if (dropped.contains(clip->GetId()))
      continue;
    ClearEnvelopeSetCaches(memento->envelopes);
    mementos.push_back(std::move(memento));
  }
  return mementos;
}

void SwapCrossfadeMementos(TCrossfadeMementoList& mementos, const QHash<int, TClip*>& clips)
{
  for (const auto& memento : mementos)
    if (TClip* clip = clips.value(memento->clipId))
      SwapCrossfadeMemento(*memento, *clip);
}

void MergeCrossfadeMementos(TCrossfadeMementoList& own, TCrossfadeMementoList& previous)
{
  QSet<int> covered;
  for (const auto& memento : previous)
    covered.insert(memento->clipId);
  // The previous step is the older one, so its before-state wins: own 2, 3 and previous 1, 2 end
  // as 3, 1, 2.
  std::erase_if(own, [&](const auto& memento) { return covered.contains(memento->clipId); });
  for (auto& memento : previous)
    own.push_back(std::move(memento));
  previous.clear();
}
