/*
 * Ties markers to clips and keeps those ties valid while clips are moved, copied, removed or
 * brought back. A tie has two parts: the clip id stored in the marker, which can outlive the
 * clip's stay in the montage, and the binding to an anchor from the montage's marker list. Binding
 * goes through UpdateClipMarkerReference, except in PlaceClipMarkers, which must keep the copied
 * offsets. Functions with a notify argument post a change to the montage only when something did
 * change.
 */
#include "model/montage/MontageMarkers.h"

#include "model/audio/ClipMarker.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageMarkerSequence.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool IsStartType(qint32 type)
{
  return type == kMarkerCdTrackStart || type == kMarkerLoopStart || type == kMarkerRegionStart ||
         type == kMarkerErrorStart || type == kMarkerCorrectionStart;
}

bool IsEndType(qint32 type)
{
  return type == kMarkerCdTrackEnd || type == kMarkerLoopEnd || type == kMarkerRegionEnd ||
         type == kMarkerErrorEnd || type == kMarkerCorrectionEnd;
}

bool Holds(const TClip& clip, frame_t position)
{
  // Both ends count as inside, so a position where one clip ends and the next starts is held by
  // both.
  return position >= clip.GetClipStart() && position <= clip.GetClipEnd();
}

bool IsMarkerOf(const TMarker& marker, const TClip& clip)
{
  // The id alone is enough: a marker unbound while its clip was away still belongs to that clip.
  const auto bound = marker.GetBoundClip();
  return marker.GetClipId() == clip.GetId() || (bound && bound->GetClipId() == clip.GetId());
}

// The clip whose start (or end) lies nearest to the position; the first of
// the list among equal distances.
TClip* NearestClip(TMontage& montage, frame_t position, bool byEnd, frame_t* distance)
{
  // Stays null for a montage without clips, with the distance left at its maximum; callers test
  // the pointer first.
  TClip* nearest = nullptr;
  *distance = std::numeric_limits<frame_t>::max();
  for (TClip* clip : montage.Clips()) {
    const frame_t d = std::abs(position - (byEnd ? clip->GetClipEnd() : clip->GetClipStart()));
    if (d < *distance) {
      *distance = d;
      nearest = clip;
    }
  }
  return nearest;
}

} // namespace

TMontageMarkerSequence& MontageMarkers(const TMontage& montage)
{
  // The montage's own list is always a montage marker sequence.
  return static_cast<TMontageMarkerSequence&>(*montage.GetMarkerSequence());
}

TClip* BoundClipOf(const TMontage& montage, const TMarker& marker)
{
  const auto bound = marker.GetBoundClip();
  return bound ? montage.FindClipById(bound->GetClipId()) : nullptr;
}

int AnchorKindOf(const TMarker& marker)
{
  return ClipMarker::AnchorKind(marker);
}

void UpdateClipMarkerReference(TMontage& montage, TMarker& marker, const TClip& clip, int anchorKind,
                               bool computeOffset)
{
  // For a clip from 1000 to 5000, a marker at 1000 or earlier is anchored to the start, one from
  // 1001 to 5000 to the source, and one from 5001 on to the end.
  if (anchorKind == kAnchorAutomatic)
    anchorKind = marker.GetPosition() <= clip.GetClipStart() ? kAnchorClipStart
                 : marker.GetPosition() <= clip.GetClipEnd() ? kAnchorClipSource
                                                             : kAnchorClipEnd;
  marker.SetClipId(clip.GetId());
  marker.BindClip(MontageMarkers(montage).AnchorFor(montage, clip.GetId()));
  // Two flags carry the anchor kind; a start anchor is the case where both are off.
  marker.SetFlag(kMarkerAnchorClipEnd, anchorKind == kAnchorClipEnd);
  marker.SetFlag(kMarkerAnchorClipSource, anchorKind == kAnchorClipSource);
  if (computeOffset)
    ClipMarker::UpdateOffset(marker, 0);
}

void ClearClipMarkerReference(TMarker& marker, bool clearId)
{
  // Clears the anchor flags too, so a caller that wants to keep the kind has to read it
  // beforehand. With clearId false the id remains, and ResolveClipMarkers can find the clip again
  // by it.
  marker.SetClipOffset(0);
  marker.BindClip(nullptr);
  marker.SetFlag(kMarkerAnchorClipEnd, false);
  marker.SetFlag(kMarkerAnchorClipSource, false);
  if (clearId)
    marker.SetClipId(0);
}

bool UpdateClipMarkerPositions(TMontage& montage, bool notify, const TClip* clip, frame_t shift)
{
  const bool changed = MontageMarkers(montage).UpdateClipMarkerPositions(clip, shift);
  if (changed && notify)
    montage.Changes().Post(EMontageChange::kBoundMarkersMoved);
  return changed;
}

void RebindClipMarkersToCopies(TMontage& montage, const QList<const TClip*>& sources,
                               const QList<const TClip*>& copies)
{
  TMarkerSequence& markers = MontageMarkers(montage);
  // Clips without a partner in the other list are ignored.
  const qsizetype pairs = std::min(sources.size(), copies.size());
  for (int i = 0; i < markers.Count(); ++i) {
    TMarker& marker = *markers.At(i);
    for (qsizetype n = 0; n < pairs; ++n)
      if (marker.GetClipId() != 0 && marker.GetClipId() == sources[n]->GetId()) {
        // The marker now carries the copy's id, so the search must stop here: if that copy were
        // also a later source, the marker would be passed on a second time.
        UpdateClipMarkerReference(montage, marker, *copies[n], AnchorKindOf(marker), true);
        break;
      }
  }
}

void PlaceClipMarkers(TMontage& montage, const TMarkerSequence& source, const TClip& clip)
{
  TMontageMarkerSequence& markers = MontageMarkers(montage);
  CopyClipMarkers(markers, source, clip);
  for (int i = 0; i < source.Count(); ++i) {
    const TMarker& copied = *source.At(i);
    if (copied.GetClipId() != clip.GetId())
      continue;
    // Sets the binding only. UpdateClipMarkerReference with a computed offset would replace the
    // copied offset by one taken from the marker's present place.
    if (TMarker* placed = markers.FindById(copied.GetUniqueId()); placed && !placed->GetBoundClip())
      placed->BindClip(markers.AnchorFor(montage, clip.GetId()));
  }
}

bool ResolveClipMarkers(TMontage& montage, bool notify, bool clearIds)
{
  TMarkerSequence& markers = MontageMarkers(montage);
  bool changed = false;
  for (int i = 0; i < markers.Count(); ++i) {
    TMarker& marker = *markers.At(i);
    if (!marker.GetClipId())
      continue;
    const TClip* clip = montage.FindClipById(marker.GetClipId());
    if (!clip) {
      // A marker already unbound is left alone unless its id is to go as well, so repeated calls
      // report no change.
      if (marker.GetBoundClip() || clearIds) {
        // The unbound marker keeps its anchor kind for the clip's return.
        const qint32 anchors = marker.GetFlags() & (kMarkerAnchorClipEnd | kMarkerAnchorClipSource);
        ClearClipMarkerReference(marker, clearIds);
        marker.SetFlags(marker.GetFlags() | (clearIds ? 0 : anchors));
        changed = true;
      }
    } else if (!marker.GetBoundClip()) {
      // The marker stays where it is and gets a new offset; its anchor kind is taken from the
      // marker, not chosen again from its place.
      UpdateClipMarkerReference(montage, marker, *clip, AnchorKindOf(marker), true);
      changed = true;
    }
  }
  if (changed && notify)
    montage.Changes().Post(EMontageChange::kMarkerBindings);
  return changed;
}

namespace {

// Cuts the clip's markers out of the montage's list; true when there were.
bool CutClipMarkers(TMontage& montage, const TClip& clip, TMarkerSequence* target)
{
  TMarkerSequence& markers = MontageMarkers(montage);
  bool moved = false;
  // Runs backwards because TakeAt shortens the list: the indexes still to be visited do not shift.
  for (int i = markers.Count() - 1; i >= 0; --i) {
    if (!IsMarkerOf(*markers.At(i), clip))
      continue;
    std::unique_ptr<TMarker> marker = markers.TakeAt(i);
    // Without a target the marker is destroyed at the end of this pass.
    if (target)
      target->Append(std::move(marker));
    moved = true;
  }
  if (moved) {
    markers.RebuildRanges();
    if (target) {
      // The markers arrived in reverse order and possibly behind others already in the target, so
      // it is sorted before its ranges are rebuilt.
      target->Sort();
      target->RebuildRanges();
    }
  }
  return moved;
}

} // namespace

void TakeClipMarkers(TMontage& montage, const TClip& clip, TMarkerSequence& target, bool notify)
{
  // The cut stands first in the condition, so it is done even when notify is false.
  if (CutClipMarkers(montage, clip, &target) && notify)
    montage.Changes().Post(EMontageChange::kMarkersRemoved);
}

void DeleteClipMarkers(TMontage& montage, const TClip& clip, bool notify)
{
  if (CutClipMarkers(montage, clip, nullptr) && notify)
    montage.Changes().Post(EMontageChange::kMarkersRemoved);
}

void AttachMarkerToClip(TMontage& montage, TMarker& marker, TClip* clip)
{
  if (!clip)
    clip = montage.GetFocusedClip();
  const frame_t position = marker.GetPosition();
  // Two seconds in samples, the tolerance around clip edges for start and end markers: 88200 at
  // 44100 Hz.
  const frame_t reach = frame_t(montage.GetSampleRate()) * 2;
  const qint32 type = marker.GetType();
  TClip* chosen = nullptr;
  if (IsStartType(type) || IsEndType(type)) {
    const bool byEnd = IsEndType(type);
    const bool cdTrack = type == kMarkerCdTrackStart || type == kMarkerCdTrackEnd;
    // At 44100 Hz, a clip from 100000 to 500000 takes a start marker from 11800 to 499999 and an
    // end marker from 100001 to 588200. CD track markers take the given or focused clip at
    // whatever distance.
    if (clip &&
        (cdTrack || (byEnd ? position > clip->GetClipStart() && position <= clip->GetClipEnd() + reach
                           : position >= clip->GetClipStart() - reach && position < clip->GetClipEnd())))
      chosen = clip;
    if (!chosen) {
      frame_t distance = 0;
      TClip* nearest = NearestClip(montage, position, byEnd, &distance);
      // A clip edge beyond the tolerance is still accepted for CD track markers, or when the clip
      // holds the position, as in the middle of a long clip.
      if (nearest && (distance <= reach || cdTrack || Holds(*nearest, position)))
        chosen = nearest;
    }
  } else if (clip && Holds(*clip, position)) {
    chosen = clip;
  } else {
    // Other marker types need a clip that holds the position. One on the focused track wins, the
    // last in the list if several do; otherwise the one with the lowest track index, the first
    // among equals.
    const int focused = montage.GetFocusedTrack();
    TClip* onFocused = nullptr;
    TClip* lowest = nullptr;
    for (TClip* candidate : montage.Clips()) {
      if (!Holds(*candidate, position))
        continue;
      if (candidate->GetTrackIndex() == focused)
        onFocused = candidate;
      if (!lowest || candidate->GetTrackIndex() < lowest->GetTrackIndex())
        lowest = candidate;
    }
    chosen = onFocused ? onFocused : lowest;
  }
  // With no clip chosen the marker is left untouched.
  if (chosen)
    UpdateClipMarkerReference(montage, marker, *chosen, kAnchorAutomatic, true);
}

int GetCdFrameGranularity(const TMontage& montage, int mode)
{
  const qint32 rate = montage.GetSampleRate();
  if (mode == 1)
    return rate == 88200 || rate == 96000 ? 80 : rate == 176400 || rate == 192000 ? 160 : 40;
  // Scales the 588 samples at 44100 Hz to the montage's rate and rounds to whole samples: 48000
  // gives exactly 640, 32000 gives 426.67 and so 427.
  return rate == 44100 ? 588 : int(std::lround(double(rate) * 588 / 44100.0));
}
