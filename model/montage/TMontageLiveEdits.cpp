/*
 * Carries out each live edit in the same order: the model object is altered first, the montage's
 * derived state (range, bound markers, cached fade lengths) is brought up to date next, and the
 * change is posted last, so a listener finds finished data. Where the montage mutex is taken, it
 * is held in an inner block that closes before the post, so listeners do not run under a lock
 * taken here. The functions that answer a bool post only on a real difference and return whether
 * there was one. Clips, envelopes and markers come in by reference or pointer and stay owned by
 * the caller's side.
 */
#include "model/montage/TMontageLiveEdits.h"

#include "model/audio/TEnvelope.h"
#include "model/audio/TMarker.h"
#include "model/audio/TPluginState.h"
#include "model/montage/ClipColorOverrides.h"
#include "model/montage/ClipFades.h"
#include "model/montage/ClipGrouping.h"
#include "model/montage/MontageMarkers.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TPluginSlot.h"

#include <QMutexLocker>

bool TMontageLiveEdits::SetClipsSelected(const std::vector<std::pair<TClip*, bool>>& states)
{
  bool changed = false;
  for (const auto& [clip, selected] : states) {
    // A clip already in the wanted state is passed over, so repeating the same rubber band posts
    // nothing and returns false.
    if (clip->IsSelected() == selected)
      continue;
    clip->SetSelected(selected);
    m_montage.Changes().PostClip(EMontageChange::kClipSelectedState, *clip);
    changed = true;
  }
  if (changed) {
    // Marked before the summary post, so that a listener asking for the selection does not get the
    // one gathered before this edit.
    m_montage.Selection().MarkDirty();
    m_montage.Changes().Post(EMontageChange::kClipSelection);
  }
  return changed;
}

bool TMontageLiveEdits::RestoreSavedClipSelection()
{
  if (RestoreSavedSelection(m_montage) == 0)
    return false;
  m_montage.Changes().Post(EMontageChange::kClipSelection);
  return true;
}

void TMontageLiveEdits::FollowMovedClips(EMontageChange change, bool moveMarkers)
{
  // Whether a marker moved changes nothing here: the change is told anyway.
  if (moveMarkers)
    (void)UpdateClipMarkerPositions(m_montage, true);
  // The range is taken from the clips as they now stand, so the clips must be moved before this
  // function is called; it moves none itself.
  m_montage.UpdateRangeFromClips();
  m_montage.Changes().Post(change);
}

bool TMontageLiveEdits::SlideClipSource(TClip& clip, const TFrameRange& source)
{
  // An unchanged range ends here, before the lock is taken, so a drag that rests on one frame does
  // not disturb playback.
  if (clip.GetSourceRange() == source)
    return false;
  {
    // The streamer reads the source range while it plays.
    QMutexLocker lock(m_montage.GetMutex());
    clip.SetSourceRange(source);
    // Both ranges change under one lock, so the streamer cannot meet the new source with the old
    // fade reference.
    clip.SetFadeReferenceRange(source);
  }
  m_montage.Changes().PostClip(EMontageChange::kClipSourceSlid, clip);
  // Has to follow the new source range, because markers anchored to the source get their position
  // from the clip as it is now.
  if (UpdateClipMarkerPositions(m_montage, true, &clip))
    m_montage.Changes().Post(EMontageChange::kBoundMarkersMoved);
  return true;
}

void TMontageLiveEdits::SetClipGain(TClip& clip, float gain)
{
  {
    QMutexLocker lock(m_montage.GetMutex());
    clip.SetGain(gain);
  }
  m_montage.Changes().PostClip(EMontageChange::kClipGain, clip);
}

void TMontageLiveEdits::SetClipColor(TClip& clip, int color)
{
  // The style flag goes in both cases. A colour of 5 then sets the by-hand flag, while 0 clears
  // that too and leaves the clip with neither.
  int flags = clip.GetFlags() & ~TClip::kColorFromStyle;
  flags = color != 0 ? flags | TClip::kColorByHand : flags & ~TClip::kColorByHand;
  clip.SetFlags(flags);
  clip.SetColor(color);
  if (color == 0)
    clip.SetDisplayColor(0); // the colour conditions decide again
  m_montage.Changes().Post(EMontageChange::kViewState);
}

void TMontageLiveEdits::SetTrackColor(int track, int color)
{
  // A track number without a record changes nothing and posts nothing.
  TAudioTrack* record = m_montage.GetTrack(track);
  if (!record)
    return;
  record->SetColor(color);
  // Colours set on single clips would hide the new track colour, so they are reset before the
  // views are told.
  ResetClipColorOverrides(m_montage, track, 0);
  m_montage.Selection().DeselectAllClips();
  m_montage.Changes().Post(EMontageChange::kViewStateAlso);
}

void TMontageLiveEdits::SetClipEndExtension(TClip& clip, int milliseconds)
{
  clip.SetEndExtension(milliseconds);
  m_montage.Changes().Post(EMontageChange::kViewLayout);
}

void TMontageLiveEdits::RetellActiveClip()
{
  m_montage.Changes().PostActiveClip(m_montage.GetActiveClip(), false);
}

void TMontageLiveEdits::WriteEnvelope(TClip& clip, TEnvelope& envelope, const TEnvelope& value)
{
  {
    // The streamer reads the envelopes while it plays.
    QMutexLocker lock(m_montage.GetMutex());
    // The order matters: the copy brings in the points, Recompute refreshes what the envelope
    // derives from them, and only then can the fade lengths be read back. The envelope must be one
    // of this clip's own, since the two updates look at the clip and not at the envelope passed
    // in.
    envelope = value;
    envelope.Recompute();
    ClipFades::UpdateFadeInLength(clip);
    ClipFades::UpdateFadeOutLength(clip);
  }
  m_montage.Changes().PostClip(EMontageChange::kClipEnvelope, clip);
}

void TMontageLiveEdits::SetEnvelopeFlags(TClip& clip, TEnvelope& envelope, qint32 flags)
{
  envelope.SetFlags(flags);
  TMontageOptions& options = m_montage.Options();
  // All three locks are overwritten on every call. Flags holding only kEnvelopeFadeInLocked give
  // true, false, false, even if the montage remembered other locks from another clip.
  options.fadeInLocked = flags & kEnvelopeFadeInLocked;
  options.fadeOutLocked = flags & kEnvelopeFadeOutLocked;
  options.envelopeLocked = flags & kEnvelopeSustainLocked;
  m_montage.Changes().PostClip(EMontageChange::kClipEnvelope, clip);
}

bool TMontageLiveEdits::SelectEnvelopePoints(TClip& clip, const std::vector<TPointSelection>& selections)
{
  bool changed = false;
  for (const auto& [envelope, selected] : selections) {
    auto& points = envelope->Points();
    // The shorter list sets the bound: with five points and three states, the last two points keep
    // their selection.
    for (size_t i = 0; i < points.size() && i < selected.size(); ++i) {
      if (points[i].IsSelected() == selected[i])
        continue;
      // Only the selected bit is touched; the point's other flags survive.
      points[i].flags = selected[i] ? points[i].flags | kPointSelected : points[i].flags & ~kPointSelected;
      changed = true;
    }
  }
  if (changed)
    m_montage.Changes().PostClip(EMontageChange::kSelectedEnvelopePoint, clip);
  return changed;
}

bool TMontageLiveEdits::DeselectEnvelopePoints(TClip& clip, TEnvelope& envelope)
{
  return SelectEnvelopePoints(clip, {{&envelope, std::vector<bool>(envelope.Points().size(), false)}});
}

bool TMontageLiveEdits::AddEnvelope(TClip& clip, qint32 function)
{
  if (ClipFades::HasEnvelope(clip, function))
    return false;
  ClipFades::AddEnvelope(clip, function);
  m_montage.Changes().PostClip(EMontageChange::kClipEnvelope, clip);
  return true;
}

void TMontageLiveEdits::SetFadeLength(const QList<TClip*>& clips, bool fadeIn, frame_t length)
{
  {
    // One lock spans all the clips, so playback does not run with some fades at the new length and
    // others at the old one. The posts wait for a second loop, after the lock is released.
    QMutexLocker lock(m_montage.GetMutex());
    for (TClip* clip : clips) {
      if (fadeIn)
        ClipFades::SetFadeInLength(*clip, length, true, nullptr, 0);
      else
        ClipFades::SetFadeOutLength(*clip, length, true, nullptr, 0);
    }
  }
  for (TClip* clip : clips)
    m_montage.Changes().PostClip(EMontageChange::kClipEnvelope, *clip);
}

void TMontageLiveEdits::ChangeLevels(const QList<TClip*>& clips, const std::vector<TEnvelope*>& envelopes,
                                     const std::vector<TEnvelope>& before, bool multiplicative, double change)
{
  {
    QMutexLocker lock(m_montage.GetMutex());
    // Starting again from the saved state makes the change count from the start of the gesture.
    // Additive drag steps of 1, 2 and 3 therefore end at 3 and do not pile up to 6. Envelopes and
    // saved states pair by index, so both lists must be in the same order.
    for (size_t i = 0; i < envelopes.size() && i < before.size(); ++i) {
      *envelopes[i] = before[i];
      // An envelope already at its limit stays there.
      (void)envelopes[i]->ChangeLevel(multiplicative, change);
      envelopes[i]->Recompute();
    }
  }
  for (TClip* clip : clips)
    m_montage.Changes().PostClip(EMontageChange::kClipEnvelope, *clip);
}

bool TMontageLiveEdits::DeselectEnvelopes(TClip& clip)
{
  bool changed;
  {
    QMutexLocker lock(m_montage.GetMutex());
    // The result is carried out of the locked block, because the post that depends on it comes
    // after the release.
    changed = ClipFades::DeselectEnvelopes(clip);
  }
  if (changed)
    m_montage.Changes().PostClip(EMontageChange::kShownEnvelope, clip);
  return changed;
}

void TMontageLiveEdits::ShowOnlyEnvelope(TClip& clip, qint32 function)
{
  {
    QMutexLocker lock(m_montage.GetMutex());
    // The envelope chosen is selected whatever was selected before.
    (void)ClipFades::DeselectEnvelopes(clip);
  }
  // Whether the selection changed changes nothing: the views are told anyway.
  (void)clip.SelectEnvelope(function, 0, 0);
  m_montage.Changes().PostClip(EMontageChange::kShownEnvelope, clip);
}

bool TMontageLiveEdits::SetMarkersSelected(const std::vector<std::pair<TMarker*, bool>>& states)
{
  bool changed = false;
  for (const auto& [marker, selected] : states) {
    if (marker->IsSelected() == selected)
      continue;
    // Sets or clears this one flag and leaves the order of the markers alone, so no sort is
    // needed.
    marker->SetFlag(kMarkerSelected, selected);
    changed = true;
  }
  if (changed)
    m_montage.Changes().Post(EMontageChange::kMarkerSelection);
  return changed;
}

void TMontageLiveEdits::SelectMarker(TMarker& marker, bool deselectOthers, bool toggle)
{
  // Whether the selection changed changes nothing: it is told anyway.
  (void)m_montage.GetMarkerSequence()->SelectMarker(&marker, deselectOthers, toggle);
  m_montage.Changes().Post(EMontageChange::kMarkerSelection);
}

void TMontageLiveEdits::SelectMarkersBetween(frame_t from, frame_t to)
{
  (void)m_montage.GetMarkerSequence()->SelectBetween(from, to);
  m_montage.Changes().Post(EMontageChange::kMarkerSelection);
}

void TMontageLiveEdits::SelectAllMarkers()
{
  TMarkerSequence& markers = *m_montage.GetMarkerSequence();
  // The false keeps the markers already selected; with true, each step would drop the one before
  // and only the last marker would remain.
  for (int i = 0; i < markers.Count(); ++i)
    markers.SelectMarker(markers.At(i), false);
  m_montage.Changes().Post(EMontageChange::kMarkerSelection);
}

void TMontageLiveEdits::InvertMarkerSelection()
{
  m_montage.GetMarkerSequence()->InvertSelection();
  m_montage.Changes().Post(EMontageChange::kMarkerSelection);
}

bool TMontageLiveEdits::ClearMarkerSelection()
{
  if (!m_montage.GetMarkerSequence()->ClearSelection())
    return false;
  m_montage.Changes().Post(EMontageChange::kMarkerSelection);
  return true;
}

void TMontageLiveEdits::KeepSlotState(TDspUnit& chain, int slot, const TPluginState& state)
{
  TPluginSlot* record = chain.Slots().At(slot);
  if (!record)
    return;
  {
    QMutexLocker lock(m_montage.GetMutex());
    // The state is copied, so the caller's object may go away afterwards.
    record->PresetState() = state;
  }
  // No undo step records this state, so the montage has to be marked by hand for a save to be
  // asked for.
  m_montage.MarkChangedOutsideUndo();
  chain.NotifyChange(EMontageChange::kSlotChanged, slot);
}
