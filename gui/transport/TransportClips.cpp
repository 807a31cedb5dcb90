// What montage clips add to the transport: the clip, crossfade and fade
// ranges, the envelope-point anchor, the track a guided playback plays alone,
// and the automatic choice of kinds as the user edits clips, crossfades and
// envelope points.

#include "gui/transport/TAutoReplayScope.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportCommands.h"
#include "gui/transport/TTransportConfig.h"
#include "gui/transport/TTransportState.h"
#include "model/audio/TAudioObject.h"
#include "model/montage/IMontage.h"
#include "model/montage/IMontageClip.h"

#include <algorithm>

namespace {

// The overlap of two clips, the later start to the earlier end.
TFrameRange Overlap(const IMontageClip& a, const IMontageClip& b)
{
  // Both ends are inclusive. Clips at 0..99 and 80..200 give 80..99; clips at 0..99 and 150..200
  // do not meet and give 150..99, an end before its start, so callers test IsEmpty before they use
  // the result.
  return {std::max(a.GetClipStart(), b.GetClipStart()), std::min(a.GetClipEnd(), b.GetClipEnd())};
}

IMontageClip* PickedClip(const TAudioObject& document, int id)
{
  // Id 0 stands for nothing picked. Callers test the result for null in either case.
  return id != 0 ? document.FindClipById(id) : nullptr;
}

// A fade of the picked clip unless searching anew; else the first clip at the
// cursor whose fade holds it, else the focused clip's fade.
TFrameRange FadeRange(TAudioObject* document, bool searchAnew, int pickedId,
                      TFrameRange (IMontageClip::*fade)() const, IMontageClip** clip)
{
  if (!document)
    return {};
  // The picked clip wins even when the cursor is outside its fade; an empty fade falls through to
  // the search.
  if (!searchAnew)
    if (IMontageClip* picked = PickedClip(*document, pickedId); picked && !(picked->*fade)().IsEmpty()) {
      if (clip)
        *clip = picked;
      return (picked->*fade)();
    }
  const frame_t cursor = document->GetCursor();
  // The order of CollectClipsAtCursor decides between several fades that hold the cursor: the
  // focused clip comes first, then clips on the focused track.
  for (IMontageClip* candidate : TTransportCommands::CollectClipsAtCursor(*document))
    if ((candidate->*fade)().Contains(cursor)) {
      if (clip)
        *clip = candidate;
      return (candidate->*fade)();
    }
  IMontageClip* focused = document->GetFocusedClip();
  if (!focused)
    return {};
  // Here the clip is reported even if its fade is empty, so a caller must judge by the returned
  // range and not by the clip pointer.
  if (clip)
    *clip = focused;
  return (focused->*fade)();
}

} // namespace

IMontageClip* TTransportCommands::FocusedClipOf(const TAudioObject* document)
{
  return document ? document->GetFocusedClip() : nullptr;
}

QList<IMontageClip*> TTransportCommands::CollectClipsAtCursor(const TAudioObject& document)
{
  // Puts the clips in order of preference for the range searches, which take the first match: the
  // focused clip, then those on the focused track, then the rest.
  QList<IMontageClip*> clips;
  document.CollectClipsAt(document.GetCursor(), clips);
  const int track = document.GetFocusedTrack();
  // The loop runs over a copy because its body reorders the list. Each prepend goes to the front,
  // so with track 1 focused, a (track 1), b (track 0), c (track 1) becomes c, a, b.
  for (IMontageClip* clip : QList<IMontageClip*>(clips))
    if (clip->GetTrackIndex() == track) {
      clips.removeOne(clip);
      clips.prepend(clip);
    }
  // removeOne succeeds only if the focused clip was collected, so a focused clip away from the
  // cursor is not added.
  if (IMontageClip* focused = document.GetFocusedClip(); focused && clips.removeOne(focused))
    clips.prepend(focused);
  return clips;
}

TFrameRange TTransportCommands::GetCrossfadeRange(TTransportBar& bar, TAudioObject* document, bool searchAnew,
                                                  IMontageClip** clip)
{
  // Looks first at the picked pair, then at the clips under the cursor, and last at the focused
  // clip wherever the cursor is. An empty range means no crossfade was found, and the clip pointer
  // is then left unwritten.
  if (!document)
    return {};
  const TTransportState& state = TTransportState::Of(bar);
  if (!searchAnew) {
    // A crossfade is the left clip's fade-out over the right clip's fade-in, hence the two ids.
    // Both must be found and must overlap, or the search below takes over.
    IMontageClip* left = PickedClip(*document, state.fadeOutClipId);
    IMontageClip* right = PickedClip(*document, state.fadeInClipId);
    if (left && right)
      if (const TFrameRange overlap = Overlap(*left, *right); !overlap.IsEmpty()) {
        if (clip)
          *clip = left;
        return overlap;
      }
  }
  QList<IMontageClip*> candidates = CollectClipsAtCursor(*document);
  IMontageClip* focused = document->GetFocusedClip();
  // The focused clip may now be in the list twice: at the front, where its overlap must hold the
  // cursor, and at the end, where any overlap will do.
  if (focused)
    candidates.append(focused);
  const frame_t cursor = document->GetCursor();
  for (int i = 0; i < candidates.size(); ++i) {
    IMontageClip* c = candidates[i];
    // The focused clip appended last counts without holding the cursor.
    const bool anywhere = focused && i == candidates.size() - 1;
    const int track = c->GetTrackIndex();
    // The shift by one frame keeps a clip from being found as its own neighbour. For a clip at
    // 100..199 the left search uses 198 and the right search 101, both on the clip's own track.
    for (const IMontageClip* neighbour :
         {document->FindClipEndingBefore(IMontageClip::kAudioClip, c->GetClipEnd() - 1, track),
          document->FindClipStartingAtOrAfter(IMontageClip::kAudioClip, c->GetClipStart() + 1, track)}) {
      if (!neighbour)
        continue;
      const TFrameRange overlap = Overlap(*neighbour, *c);
      if (!overlap.IsEmpty() && (anywhere || overlap.Contains(cursor))) {
        if (clip)
          *clip = c;
        return overlap;
      }
    }
  }
  return {};
}

TFrameRange TTransportCommands::GetFadeInRange(TTransportBar& bar, TAudioObject* document, bool searchAnew,
                                               IMontageClip** clip)
{
  // Without a new search, the clip picked by its start edge is preferred.
  return FadeRange(document, searchAnew, TTransportState::Of(bar).fadeInClipId, &IMontageClip::GetFadeInRange,
                   clip);
}

TFrameRange TTransportCommands::GetFadeOutRange(TTransportBar& bar, TAudioObject* document, bool searchAnew,
                                                IMontageClip** clip)
{
  return FadeRange(document, searchAnew, TTransportState::Of(bar).fadeOutClipId,
                   &IMontageClip::GetFadeOutRange, clip);
}

frame_t TTransportCommands::GetEnvelopePointAnchor(TTransportBar& bar, TAudioObject* document,
                                                   IMontageClip** clip)
{
  // Returns a document frame, or -1 when there is no anchor. A picked point holds while its clip
  // is focused; otherwise the selected envelope point of the focused clip nearest the cursor is
  // taken.
  const TTransportState& state = TTransportState::Of(bar);
  IMontageClip* focused = document ? document->GetFocusedClip() : nullptr;
  if (!state.anchorSearch) {
    // With searching off, a pick made in another document yields no anchor rather than a guess
    // from this one.
    if (!state.IsPicked(document))
      return -1;
    if (focused && state.pickedEnvelopeClipId != 0 && focused->GetClipId() == state.pickedEnvelopeClipId &&
        state.pickedEnvelopePoint >= 0) {
      if (clip)
        *clip = focused;
      return state.pickedEnvelopePoint;
    }
  }
  if (!focused)
    return -1;
  if (clip)
    *clip = focused;
  const frame_t cursor = document->GetCursor();
  const frame_t before = focused->FindPreviousSelectedEnvelopePoint(cursor);
  const frame_t after = focused->FindNextSelectedEnvelopePoint(cursor);
  // If neither side has a selected point, this returns the -1 held in after.
  if (before < 0)
    return after;
  // On a tie the later point wins. With the cursor at 100, points at 90 and 110 give 110, while
  // points at 95 and 110 give 95.
  return after < 0 || cursor - before < after - cursor ? before : after;
}

int TTransportCommands::SoloTrack(TTransportBar& bar, TAudioObject* document, const IMontageClip* clip,
                                  int track)
{
  // The result is a track index, or -1 for no solo. A replay scope and the automatic solo option
  // are both needed; then the given clip decides, then the given track, then the document's
  // focused clip and at last its focused track.
  if (!TTransportState::Of(bar).scope || !bar.CurrentOptions()->m_autoSolo)
    return -1;
  if (clip)
    track = clip->GetTrackIndex();
  if (track >= 0)
    return track;
  if (!document)
    return -1;
  if (const IMontageClip* focused = document->GetFocusedClip())
    return focused->GetTrackIndex();
  return document->GetFocusedTrack();
}

void TTransportCommands::SetDocument(TTransportBar& bar, TAudioObject* document)
{
  // GetEnvelopePointAnchor compares against this document before it trusts a stored pick, so the
  // handlers below set it along with the ids they store.
  TTransportState::Of(bar).pickedDocument = document;
}

void TTransportCommands::SelectClipEdge(TTransportBar& bar, IMontageClip* clip, int side)
{
  // Notes which clip edge the user picked. Only one of the two fade ids changes, so picking an end
  // and then a start leaves both set, and GetCrossfadeRange can use them as a pair.
  IMontage* montage = clip ? clip->GetOwningMontage() : nullptr;
  if (!montage)
    return;
  TTransportState& state = TTransportState::Of(bar);
  TTransportConfig& o = *bar.CurrentOptions();
  SetDocument(bar, montage);
  (side == kClipEdgeSideEnd ? state.fadeOutClipId : state.fadeInClipId) = clip->GetClipId();
  // The anchor follows the edge only for the focused clip; the crossfade range below may still be
  // chosen for another one.
  if (montage->GetFocusedClip() == clip) {
    if (o.m_autoSelectAnchor) {
      o.SetAnchor(side == kClipEdgeSideEnd ? TTransportConfig::kAnchorClipEnd
                                           : TTransportConfig::kAnchorClipStart);
      bar.UpdateAnchorActions();
    }
    state.anchorSearch = false;
    SendAnchorHints(bar);
  }
  if (AutoRangeMayTake(bar, montage, TTransportConfig::kRangeCrossfade))
    SelectRange(bar, TTransportConfig::kRangeCrossfade);
  state.rangeSearch = false;
  // The picked ids have changed, so cached results must go before the new range hints are sent.
  state.ResetCaches();
  if (o.m_range == TTransportConfig::kRangeCrossfade)
    SendRangeHints(bar);
}

void TTransportCommands::ClipMoved(TTransportBar& bar, TAudioObject* document, IMontageClip* clip)
{
  TTransportState& state = TTransportState::Of(bar);
  SetDocument(bar, document);
  // A move does not change the anchor kind. Its hints are sent again just for the two kinds whose
  // frame travels with the clip.
  const int anchor = bar.CurrentOptions()->m_anchor;
  if (anchor == TTransportConfig::kAnchorClipStart || anchor == TTransportConfig::kAnchorClipEnd) {
    state.anchorSearch = false;
    SendAnchorHints(bar);
  }
  // Without a clip the document itself is the one asked about.
  if (AutoRangeMayTake(bar, clip ? clip->GetOwningMontage() : document, TTransportConfig::kRangeClip)) {
    SelectRange(bar, TTransportConfig::kRangeClip);
    SendRangeHints(bar);
  }
  state.rangeSearch = false;
  state.ResetCaches();
}

void TTransportCommands::ClipResized(TTransportBar& bar, TAudioObject* document, IMontageClip* clip, int edge)
{
  TTransportState& state = TTransportState::Of(bar);
  TTransportConfig& o = *bar.CurrentOptions();
  SetDocument(bar, document);
  if (o.m_autoSelectAnchor) {
    // Any edge other than kClipResizeStart counts as the end.
    o.SetAnchor(edge == kClipResizeStart ? TTransportConfig::kAnchorClipStart
                                         : TTransportConfig::kAnchorClipEnd);
    bar.UpdateAnchorActions();
  }
  state.anchorSearch = false;
  if (AutoRangeMayTake(bar, clip ? clip->GetOwningMontage() : document, TTransportConfig::kRangeClip)) {
    SelectRange(bar, TTransportConfig::kRangeClip);
    SendRangeHints(bar);
  }
  state.rangeSearch = false;
  state.ResetCaches();
  // Sent last, after the caches are cleared, because the resize may have moved the anchor's frame
  // and changed its kind.
  SendAnchorHints(bar);
}

void TTransportCommands::SelectEnvelopePoint(TTransportBar& bar, IMontageClip* clip, frame_t position,
                                             int part)
{
  IMontage* montage = clip ? clip->GetOwningMontage() : nullptr;
  if (!montage)
    return;
  TTransportState& state = TTransportState::Of(bar);
  TTransportConfig& o = *bar.CurrentOptions();
  const TAutoReplayScope* scope = state.scope;
  bool rangeChosen = false;
  // The range kind may change if there is no replay scope or the scope names at least one kind,
  // and if automatic choice is on. A time selection that is the current range keeps its place.
  if ((!scope || (scope->rangeKinds | scope->extraRangeKinds)) && o.m_autoSelectRange &&
      !(montage->HasSelection() && o.m_range == TTransportConfig::kRangeSelection)) {
    if (part == kFadeOutPoint) {
      SelectRange(bar, TTransportConfig::kRangeFadeOut);
      state.fadeOutClipId = clip->GetClipId();
      // Clearing the opposite id leaves no pair behind, so an earlier edge pick cannot be read as
      // half of a crossfade.
      state.fadeInClipId = 0;
      rangeChosen = true;
    } else if (part == kFadeInPoint) {
      SelectRange(bar, TTransportConfig::kRangeFadeIn);
      state.fadeInClipId = clip->GetClipId();
      state.fadeOutClipId = 0;
      rangeChosen = true;
    }
  }
  if (o.m_autoSelectAnchor)
    StoreAnchor(bar, TTransportConfig::kAnchorEnvelopePoint);
  // The position arrives relative to the clip and is stored as a document frame: 500 in a clip
  // that starts at 2000 becomes 2500.
  state.pickedEnvelopePoint = position + clip->GetClipStart();
  // GetEnvelopePointAnchor uses the stored point only while the clip with this id is focused.
  state.pickedEnvelopeClipId = clip->GetClipId();
  SetDocument(bar, montage);
  state.anchorSearch = false;
  state.ResetCaches();
  if (o.m_anchor == TTransportConfig::kAnchorEnvelopePoint)
    SendAnchorHints(bar);
  if (rangeChosen) {
    state.rangeSearch = false;
    SendRangeHints(bar);
  }
}

void TTransportCommands::ActiveClip(TTransportBar& bar, IMontage* montage)
{
  if (!montage || !montage->GetFocusedClip())
    return;
  // Hints leave this method directly only when the range kind stays as it was.
  if (AutoRangeMayTake(bar, montage, TTransportConfig::kRangeClip)) {
    SelectRange(bar, TTransportConfig::kRangeClip);
    return;
  }
  SendRangeHints(bar);
  SendAnchorHints(bar);
}

void TTransportCommands::SetAnchorIfAutoSelect(TTransportBar& bar, int kind)
{
  TTransportConfig& o = *bar.CurrentOptions();
  if (!o.m_autoSelectAnchor)
    return;
  // Tested before SetAnchor overwrites the old kind; choosing the same kind again keeps the
  // caches.
  if (o.m_anchor != kind)
    TTransportState::Of(bar).ResetCaches();
  o.SetAnchor(kind);
  bar.UpdateAnchorActions();
}

void TTransportCommands::SetRangeIfAutoSelect(TTransportBar& bar, TAudioObject* document, int kind)
{
  TTransportConfig& o = *bar.CurrentOptions();
  if (!ScopeAllowsRange(bar, kind) || !o.m_autoSelectRange)
    return;
  // Other kinds do not displace a selection that is present and already the range. Choosing the
  // selection kind itself passes, and so does a null document.
  if (kind != TTransportConfig::kRangeSelection && document && document->HasSelection() &&
      o.m_range == TTransportConfig::kRangeSelection)
    return;
  if (o.m_range != kind)
    TTransportState::Of(bar).ResetCaches();
  o.SetPlaybackRange(kind);
  bar.UpdateRangeActions();
}
