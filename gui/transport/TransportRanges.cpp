// Which range and anchor the guided play commands use, the hints the focused
// view draws of them, and their automatic choice as the user picks items.

#include "foundation/core/Rounding.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/transport/TAutoReplayScope.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportCommands.h"
#include "gui/transport/TTransportConfig.h"
#include "gui/transport/TTransportState.h"
#include "gui/transport/TransportSettings.h"
#include "gui/transport/Ui_TransportBar.h"
#include "gui/viewbase/TAudioObjectWidget.h"
#include "gui/viewbase/TPlaybackHints.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TAudioObject.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/montage/IMontageClip.h"

namespace {

using C = TTransportCommands;

// The options pointer is dereferenced unchecked, so every path that ends here relies on the bar
// having current options. The result is a reference into them: writes through it take effect at
// once, and a reference kept across StoreAnchor sees the new anchor.
TTransportConfig& Options(TTransportBar& bar)
{
  return *bar.CurrentOptions();
}

// Null covers three cases: no document, no current view, or a current view that is not a
// TAudioObjectWidget. The hint senders treat all three as nothing to draw and return early.
TAudioObjectWidget* ViewOfDocument(TAudioObject* document)
{
  return document ? qobject_cast<TAudioObjectWidget*>(TView::Of(document->GetCurrentView())) : nullptr;
}

void UpdateTitle(TTransportBar& bar)
{
  if (!bar.IsUpdating() && bar.Form())
    bar.Form()->m_presetBox->UpdateTitleHL();
}

// The partner is always written, and is null when no start was found or when the start has no
// counterpart. A non-null return therefore does not prove a complete region; callers must test
// both pointers.
TMarker* RegionStartAtOrBefore(const TMarkerSequence& markers, frame_t position, TMarker** partner)
{
  TMarker* start = markers.FindAtOrBefore(position, nullptr, true, C::kRegionStartTypes);
  *partner = start ? markers.FindCounterpart(start) : nullptr;
  return start;
}

// The region of the picked marker, else the one around the cursor.
TFrameRange GetMarkedRegion(TTransportBar& bar, TAudioObject* document)
{
  const TTransportState& state = TTransportState::Of(bar);
  TMarkerSequence* markers = document->GetMarkers();
  if (!markers)
    return {};
  // With rangeSearch off the range is tied to the picked marker. A pick in another document ends
  // the lookup with an empty range, but a picked marker that no longer exists or has no
  // counterpart falls through to the search around the cursor.
  if (!state.rangeSearch) {
    if (!state.IsPicked(document))
      return {};
    if (TMarker* marker = markers->FindById(state.pickedMarkerId)) {
      const qint32 type = marker->GetType();
      TFrameRange range;
      if (IsTypeInMask(type, C::kRegionStartTypes)) {
        // Ranges hold their last frame inclusively, while the end marker sits one frame past the
        // region. Markers at 1000 and 5000 give 1000 to 4999.
        if (TMarker* partner = markers->FindCounterpart(marker))
          range = {marker->GetPosition(), partner->GetPosition() - 1};
      } else if (IsTypeInMask(type, C::kRegionEndTypes)) {
        // Picking the end marker gives the same range as picking its start; here the counterpart
        // supplies the first frame.
        if (TMarker* partner = markers->FindCounterpart(marker))
          range = {partner->GetPosition(), marker->GetPosition() - 1};
      }
      if (!range.IsEmpty())
        return range;
    }
  }
  TMarker* partner = nullptr;
  TMarker* start = RegionStartAtOrBefore(*markers, document->GetCursor(), &partner);
  // The end marker's own position is outside the region: with markers at 1000 and 5000, a cursor
  // at 4999 matches and one at 5000 does not. Only the one start found is tried, so an earlier
  // region that also spans the cursor is not considered.
  if (start && partner && document->GetCursor() < partner->GetPosition())
    return {start->GetPosition(), partner->GetPosition() - 1};
  return {};
}

// Returns -1 when nothing fits, which makes ResolveAnchor use the cached anchor. In search mode
// the order is a marker exactly at the cursor, then the nearest selected one, then the nearest
// one.
frame_t GetMarkerAnchor(TTransportBar& bar, TAudioObject* document)
{
  const TTransportState& state = TTransportState::Of(bar);
  TMarkerSequence* markers = document->GetMarkers();
  if (!markers)
    return -1;
  if (!state.anchorSearch) {
    if (!state.IsPicked(document))
      return -1;
    // The position stored with the pick wins over the marker's own, because SelectMarkerAt can
    // store a different one. A negative stored position means that the marker's position is used.
    // The marker must still exist in either case.
    if (TMarker* marker = markers->FindById(state.pickedMarkerId))
      return state.pickedMarkerPosition >= 0 ? state.pickedMarkerPosition : marker->GetPosition();
  }
  const frame_t cursor = document->GetCursor();
  if (markers->FindAt(cursor))
    return cursor;
  if (TMarker* selected = markers->FindNearestSelected(cursor))
    return selected->GetPosition();
  if (TMarker* nearest = markers->FindNearest(cursor, true))
    return nearest->GetPosition();
  return -1;
}

// The flag chooses which edge of the region is wanted. Unlike GetMarkerAnchor, a pick in another
// document does not end the lookup here; it moves on to the region around the cursor.
frame_t GetRegionAnchor(TTransportBar& bar, TAudioObject* document, bool start)
{
  const TTransportState& state = TTransportState::Of(bar);
  TMarkerSequence* markers = document->GetMarkers();
  if (!markers)
    return -1;
  if (!state.anchorSearch && state.IsPicked(document)) {
    TMarker* marker = markers->FindById(state.pickedMarkerId);
    // A picked marker counts only if it is of the edge asked for. With a start marker picked and
    // the end wanted, the answer comes from the region around the cursor instead.
    if (marker && IsTypeInMask(marker->GetType(), start ? C::kRegionStartTypes : C::kRegionEndTypes))
      return state.pickedMarkerPosition >= 0 ? state.pickedMarkerPosition : marker->GetPosition();
  }
  TMarker* partner = nullptr;
  TMarker* regionStart = RegionStartAtOrBefore(*markers, document->GetCursor(), &partner);
  if (!regionStart || !partner || document->GetCursor() >= partner->GetPosition())
    return -1;
  // The end anchor is the end marker's position itself, not the last frame of the region: for
  // markers at 1000 and 5000 it is 5000, while GetMarkedRegion ends at 4999.
  return start ? regionStart->GetPosition() : partner->GetPosition();
}

// The product is formed in double, so it neither overflows an int nor loses the fraction before
// rounding. At 22050 Hz, 15 ms is 330.75 frames and gives 331. Without a document the roll is
// zero.
frame_t RollFrames(int ms, const TAudioObject* document)
{
  return document ? RoundToClosestInteger64(double(document->GetSampleRate()) * ms / 1000.0) : 0;
}

} // namespace

// Kinds are single bits tested against the union of both scope masks, so a kind passes if either
// mask holds it. With no scope set, every kind passes.
bool TTransportCommands::ScopeAllowsRange(TTransportBar& bar, int kind)
{
  const TAutoReplayScope* scope = TTransportState::Of(bar).scope;
  return !scope || (int(scope->rangeKinds | scope->extraRangeKinds) & kind);
}

// A selection range is sticky: while the document has a selection and the selection is the current
// range, this refuses every kind, even the selection itself. Code that wants to choose the
// selection again must use another test, as SelectionEdited does.
bool TTransportCommands::AutoRangeMayTake(TTransportBar& bar, const TAudioObject* document, int kind)
{
  const TTransportConfig& o = Options(bar);
  return ScopeAllowsRange(bar, kind) && o.m_autoSelectRange &&
         !(document && document->HasSelection() && o.m_range == TTransportConfig::kRangeSelection);
}

// For choices that follow a marker pick or a selection edit. AutoSelectAtCursor calls
// SelectPlaybackRange directly and so does not make the ClearAutoReplayKind call.
void TTransportCommands::SelectRange(TTransportBar& bar, int kind)
{
  bar.SelectPlaybackRange(kind, true);
  bar.ClearAutoReplayKind(kind);
}

void TTransportCommands::StoreAnchor(TTransportBar& bar, int kind)
{
  TTransportConfig& o = Options(bar);
  const int old = o.m_anchor;
  o.SetAnchor(kind);
  bar.UpdateAnchorActions();
  UpdateTitle(bar);
  // The caches go only when the kind really changes, and before the hints are sent, since
  // ResolveAnchor falls back to the cached anchor and could otherwise report one that belonged to
  // the old kind. The hints go out even for an unchanged kind, because the position behind it may
  // have moved.
  if (old != kind)
    TTransportState::Of(bar).ResetCaches();
  SendAnchorHints(bar);
}

frame_t TTransportCommands::PreRollFrames(const TTransportConfig& options, const TAudioObject* document)
{
  return RollFrames(PreRollMs(options), document);
}

frame_t TTransportCommands::PostRollFrames(const TTransportConfig& options, const TAudioObject* document)
{
  return RollFrames(PostRollMs(options), document);
}

void TTransportCommands::ResetAnchorCache(TTransportBar& bar)
{
  TTransportState::Of(bar).ResetCaches();
}

// The document must not be null. The optional outputs are cleared first, so a caller can tell from
// them whether a clip or a track supplied the range. An empty result is replaced by the cached
// range, and if that is empty too, by the whole document.
TFrameRange TTransportCommands::ComputePlaybackRange(TTransportBar& bar, TAudioObject* document,
                                                     IMontageClip** clip, int* track)
{
  if (clip)
    *clip = nullptr;
  if (track)
    *track = -1;
  const TTransportState& state = TTransportState::Of(bar);
  IMontageClip* focused = document ? document->GetFocusedClip() : nullptr;
  // Call this only with a focused clip. Besides returning the range it reports the clip to the
  // caller, which is why it runs only in the branches that really use the clip.
  const auto clipRange = [&] {
    if (clip)
      *clip = focused;
    return focused->GetRange();
  };
  TFrameRange range;
  switch (Options(bar).m_range) {
  case TTransportConfig::kRangeSelection:
    range = document->GetSelection();
    if (track)
      *track = document->GetFocusedTrack();
    break;
  case TTransportConfig::kRangeMarkers:
    range = GetMarkedRegion(bar, document);
    // With no marked region to play, the focused clip stands in, and is then reported through the
    // clip output.
    if (range.IsEmpty() && focused)
      range = clipRange();
    break;
  case TTransportConfig::kRangeClip:
    if (focused)
      range = clipRange();
    break;
  case TTransportConfig::kRangeCrossfade:
    range = GetCrossfadeRange(bar, document, state.rangeSearch, clip);
    break;
  case TTransportConfig::kRangeFadeIn:
    range = GetFadeInRange(bar, document, state.rangeSearch, clip);
    break;
  case TTransportConfig::kRangeFadeOut:
    range = GetFadeOutRange(bar, document, state.rangeSearch, clip);
    break;
  default:
    // The last frame is inclusive, so an extent of 1000 gives 0 to 999. The clamp keeps an empty
    // document at 0 to 0 instead of ending at -1.
    range = {0, std::max<frame_t>(document->GetExtent() - 1, 0)};
    break;
  }
  if (range.IsEmpty())
    range = state.cachedRange;
  if (range.IsEmpty())
    range = {0, std::max<frame_t>(document->GetExtent() - 1, 0)};
  return range;
}

// Each lookup signals failure with a negative frame, and the cached anchor is then returned as it
// stands. The outputs are cleared first and set only by the branches that use a clip or the
// selection.
frame_t TTransportCommands::ResolveAnchor(TTransportBar& bar, TAudioObject* document, IMontageClip** clip,
                                          int* track)
{
  if (clip)
    *clip = nullptr;
  if (track)
    *track = -1;
  const TTransportState& state = TTransportState::Of(bar);
  // The edge is computed before the call, even when nothing is selected, so this test is what
  // discards a meaningless value. The track is reported only for a real selection.
  const auto selectionEdge = [&](frame_t edge) {
    if (!document->HasSelection())
      return frame_t(-1);
    if (track)
      *track = document->GetFocusedTrack();
    return edge;
  };
  // An end anchor lies one frame past the last one, so a clip covering 1000 to 4999 has its end
  // anchor at 5000. The selection end below follows the same rule.
  const auto clipEdge = [&](bool start) {
    IMontageClip* focused = document ? document->GetFocusedClip() : nullptr;
    if (!focused)
      return frame_t(-1);
    if (clip)
      *clip = focused;
    return start ? focused->GetClipStart() : focused->GetClipEnd() + 1;
  };
  frame_t anchor = -1;
  switch (Options(bar).m_anchor) {
  case TTransportConfig::kAnchorStartOfFile:
    anchor = 0;
    break;
  case TTransportConfig::kAnchorEnvelopePoint:
    anchor = GetEnvelopePointAnchor(bar, document, clip);
    break;
  case TTransportConfig::kAnchorSelectionStart:
    anchor = selectionEdge(document->GetSelectionStart());
    break;
  case TTransportConfig::kAnchorSelectionEnd:
    anchor = selectionEdge(document->GetSelectionEnd() + 1);
    break;
  case TTransportConfig::kAnchorAnyMarker:
    anchor = GetMarkerAnchor(bar, document);
    break;
  case TTransportConfig::kAnchorRegionStart:
    anchor = GetRegionAnchor(bar, document, true);
    break;
  case TTransportConfig::kAnchorRegionEnd:
    anchor = GetRegionAnchor(bar, document, false);
    break;
  case TTransportConfig::kAnchorClipStart:
    anchor = clipEdge(true);
    break;
  case TTransportConfig::kAnchorClipEnd:
    anchor = clipEdge(false);
    break;
  default:
    anchor = document->GetCursor();
    break;
  }
  return anchor < 0 ? state.cachedAnchor : anchor;
}

void TTransportCommands::SendRangeHints(TTransportBar& bar)
{
  TAudioObject* document = GetCurrentAudioObject();
  TAudioObjectWidget* view = ViewOfDocument(document);
  if (!view)
    return;
  // Only the range half of the hints is filled in, and the kRange argument names that half.
  // SendAnchorHints does the same for the anchor half, so either can be refreshed alone.
  const TTransportConfig& o = Options(bar);
  TPlaybackHints hints;
  const TFrameRange range = ComputePlaybackRange(bar, document);
  hints.rangeStart = range.first;
  hints.rangeEnd = range.last;
  // A roll is drawn only if it is switched on both in general and for ranges; otherwise its length
  // is zero.
  hints.rangePreRoll = o.m_preRoll && o.m_preRollForRange ? PreRollFrames(o, document) : 0;
  hints.rangePostRoll = o.m_postRoll && o.m_postRollForRange ? PostRollFrames(o, document) : 0;
  hints.skip = o.m_skip;
  view->SetPlaybackHints(hints, TPlaybackHints::kRange);
}

void TTransportCommands::SendAnchorHints(TTransportBar& bar)
{
  TAudioObject* document = GetCurrentAudioObject();
  TAudioObjectWidget* view = ViewOfDocument(document);
  if (!view)
    return;
  const TTransportConfig& o = Options(bar);
  TPlaybackHints hints;
  hints.anchor = ResolveAnchor(bar, document);
  // One anchor serves playing from it and playing to it, so the roll is shown if either direction
  // uses it, provided the general switch is on.
  hints.anchorPreRoll =
      o.m_preRoll && (o.m_preRollForFrom || o.m_preRollForTo) ? PreRollFrames(o, document) : 0;
  hints.anchorPostRoll =
      o.m_postRoll && (o.m_postRollForFrom || o.m_postRollForTo) ? PostRollFrames(o, document) : 0;
  hints.skip = o.m_skip;
  view->SetPlaybackHints(hints, TPlaybackHints::kAnchor);
}

void TTransportCommands::BroadcastPlaybackRange(TTransportBar& bar)
{
  SendRangeHints(bar);
}

void TTransportCommands::BroadcastPlaybackAnchor(TTransportBar& bar)
{
  SendAnchorHints(bar);
}

// Unchecking any kind returns to the cursor anchor, so there is no state without an anchor.
void TTransportCommands::SetAnchor(TTransportBar& bar, int kind, bool checked)
{
  StoreAnchor(bar, checked ? kind : TTransportConfig::kAnchorCursor);
}

// Changes only the switch. The anchor in use stays until a later cursor move or marker pick
// chooses one.
void TTransportCommands::SetAutoSelectAnchor(TTransportBar& bar, bool on)
{
  Options(bar).m_autoSelectAnchor = on;
  UpdateTitle(bar);
}

void TTransportCommands::SetAutoSelectRange(TTransportBar& bar, bool on)
{
  Options(bar).m_autoSelectRange = on;
  UpdateTitle(bar);
}

// Without a scope both masks have all bits set, so every flag test on them succeeds and callers
// need no special case. Both output pointers must be valid.
void TTransportCommands::GetScopeKinds(TTransportBar& bar, TReplayAnchors* anchorKinds,
                                       TReplayRanges* rangeKinds)
{
  const TAutoReplayScope* scope = TTransportState::Of(bar).scope;
  *anchorKinds = scope ? scope->anchorKinds : TReplayAnchors(QFlag(-1));
  *rangeKinds = scope ? (scope->rangeKinds | scope->extraRangeKinds) : TReplayRanges(QFlag(-1));
}

bool TTransportCommands::IsAutoRangeAllowed(TTransportBar& bar, const TAudioObject* document, int kind)
{
  if (!ScopeAllowsRange(bar, kind) || !Options(bar).m_autoSelectRange)
    return false;
  // This is where the test differs from AutoRangeMayTake: the selection may be chosen again while
  // it is already the current range, whereas other kinds may not displace it.
  if (kind == TTransportConfig::kRangeSelection)
    return true;
  return !(document && document->HasSelection() && Options(bar).m_range == TTransportConfig::kRangeSelection);
}

// A marker offers a range only if its type can bound one and its counterpart exists; a lone region
// start yields no flags.
TReplayRanges TTransportCommands::GetMarkerPlayRangeMode(const TAudioObject* document, const TMarker* marker)
{
  const TMarkerSequence* markers = document ? document->GetMarkers() : nullptr;
  if (!markers || !marker || !IsTypeInMask(marker->GetType(), kMarkerRangeTypes))
    return {};
  return markers->FindCounterpart(marker) ? TReplayRanges(EReplayRange::kMarkers) : TReplayRanges();
}

void TTransportCommands::AutoSelectAtCursor(TTransportBar& bar, TAudioObject* document)
{
  if (!document)
    return;
  TTransportState& state = TTransportState::Of(bar);
  const TTransportConfig& o = Options(bar);
  TReplayAnchors anchorKinds;
  TReplayRanges rangeKinds;
  GetScopeKinds(bar, &anchorKinds, &rangeKinds);
  // Both searches are switched back on before anything is resolved, so the lookups below follow
  // the cursor and not an earlier marker pick.
  state.anchorSearch = state.rangeSearch = true;
  state.ResetCaches();
  const frame_t cursor = document->GetCursor();
  const TMarkerSequence* markers = document->GetMarkers();
  const auto markerAt = [&](qint32 mask, bool visibleOnly) {
    return markers && markers->FindAt(cursor, mask, nullptr, visibleOnly);
  };

  if (o.m_autoSelectAnchor) {
    // The cursor is stored first, so an earlier automatic choice does not survive when nothing
    // below matches.
    StoreAnchor(bar, TTransportConfig::kAnchorCursor);
    int kind = TTransportConfig::kAnchorCursor;
    // A montage's selection edges are not chosen at the cursor.
    const bool edges = !document->IsMontage() && document->HasSelection();
    // The first match wins: selection edges, then any marker, then region edges. With 1000 to 4999
    // selected, a cursor at 1000 takes the start and one at 5000 takes the end, because the last
    // selected frame is 4999. As any marker is tried before the region kinds, those matter when
    // the scope leaves kAnyMarker out.
    if (edges && anchorKinds.testFlag(EReplayAnchor::kSelectionStart) &&
        document->GetSelectionStart() == cursor)
      kind = TTransportConfig::kAnchorSelectionStart;
    else if (edges && anchorKinds.testFlag(EReplayAnchor::kSelectionEnd) &&
             document->GetSelectionEnd() == cursor - 1)
      kind = TTransportConfig::kAnchorSelectionEnd;
    else if (anchorKinds.testFlag(EReplayAnchor::kAnyMarker) && markerAt(-1, false))
      kind = TTransportConfig::kAnchorAnyMarker;
    else if (anchorKinds.testFlag(EReplayAnchor::kRegionStart) && markerAt(kRegionStartTypes, true))
      kind = TTransportConfig::kAnchorRegionStart;
    else if (anchorKinds.testFlag(EReplayAnchor::kRegionEnd) && markerAt(kRegionEndTypes, true))
      kind = TTransportConfig::kAnchorRegionEnd;
    if (kind != TTransportConfig::kAnchorCursor)
      StoreAnchor(bar, kind);
  }

  if (o.m_autoSelectRange) {
    TMarker* partner = nullptr;
    TMarker* regionStart = markers ? RegionStartAtOrBefore(*markers, cursor, &partner) : nullptr;
    // The cursor may also stand one frame past the selection, so 1000 to 4999 accepts 5000, the
    // place of its end anchor. This branch skips AutoRangeMayTake, which would refuse a selection
    // that is already the range. If no branch matches, the current range stays, except that
    // kRangeNone gets a default.
    if (rangeKinds.testFlag(EReplayRange::kSelection) && document->HasSelection() &&
        cursor >= document->GetSelectionStart() && cursor <= document->GetSelectionEnd() + 1)
      bar.SelectPlaybackRange(TTransportConfig::kRangeSelection, true);
    else if (rangeKinds.testFlag(EReplayRange::kMarkers) && AutoRangeMayTake(bar, document, 4) &&
             regionStart && partner && partner->GetPosition() > cursor)
      bar.SelectPlaybackRange(TTransportConfig::kRangeMarkers, true);
    else if (const IMontageClip* focused = document->GetFocusedClip();
             focused && focused->GetRange().Contains(cursor) && rangeKinds.testFlag(EReplayRange::kClip) &&
             AutoRangeMayTake(bar, document, TTransportConfig::kRangeClip))
      bar.SelectPlaybackRange(TTransportConfig::kRangeClip, true);
    else if (o.m_range == TTransportConfig::kRangeNone)
      bar.AutoSelectDefaultRange(document);
  }
  // Sent even when both automatic switches are off, since the cursor, the search flags and the
  // caches may have changed what the current kinds resolve to.
  SendRangeHints(bar);
  SendAnchorHints(bar);
}

void TTransportCommands::SelectMarker(TTransportBar& bar, TAudioObject* document, int markerId)
{
  TMarkerSequence* markers = document ? document->GetMarkers() : nullptr;
  TMarker* marker = markers ? markers->FindById(markerId) : nullptr;
  // An unknown marker leaves the previous pick and the search flags untouched.
  if (!marker)
    return;
  TTransportState& state = TTransportState::Of(bar);
  state.pickedDocument = document;
  state.pickedMarkerId = marker->GetUniqueId();
  state.pickedMarkerPosition = marker->GetPosition();
  // The pick must be complete and the search off before StoreAnchor runs, because that sends hints
  // at once and they have to resolve to this marker.
  state.anchorSearch = false;
  state.ResetCaches();
  const bool autoAnchor = Options(bar).m_autoSelectAnchor;
  const qint32 type = marker->GetType();
  if (IsTypeInMask(type, kRegionStartTypes)) {
    if (autoAnchor)
      StoreAnchor(bar, TTransportConfig::kAnchorRegionStart);
  } else if (IsTypeInMask(type, kRegionEndTypes)) {
    if (autoAnchor)
      StoreAnchor(bar, TTransportConfig::kAnchorRegionEnd);
  } else {
    // A marker that is neither a region start nor a region end bounds no range, so this branch
    // returns before the range is considered.
    if (autoAnchor)
      StoreAnchor(bar, TTransportConfig::kAnchorAnyMarker);
    // With automatic choice off, the anchor kind may already be kAnchorAnyMarker, and the new pick
    // then moves it without StoreAnchor being called.
    if (Options(bar).m_anchor == TTransportConfig::kAnchorAnyMarker)
      SendAnchorHints(bar);
    return;
  }
  if (AutoRangeMayTake(bar, document, TTransportConfig::kRangeMarkers)) {
    SelectRange(bar, TTransportConfig::kRangeMarkers);
    // The range is tied to the picked marker only when the marker range was really taken. If it
    // was refused, the range goes on with the search mode it had.
    state.rangeSearch = false;
    state.ResetCaches();
  }
  if (Options(bar).m_anchor == TTransportConfig::kAnchorAnyMarker)
    SendAnchorHints(bar);
}

// Unlike SelectMarker, this takes the position as given, does not look the marker up and never
// changes the anchor kind. It only refreshes what depends on the pick, so the anchor can follow a
// position that differs from the marker's own.
void TTransportCommands::SelectMarkerAt(TTransportBar& bar, TAudioObject* document, int markerId,
                                        frame_t position)
{
  TTransportState& state = TTransportState::Of(bar);
  state.pickedDocument = document;
  state.pickedMarkerPosition = position;
  state.pickedMarkerId = markerId;
  state.anchorSearch = false;
  state.ResetCaches();
  const int anchor = Options(bar).m_anchor;
  if (anchor == TTransportConfig::kAnchorAnyMarker)
    SendAnchorHints(bar);
  // Only a region anchor lets the pick take over the range. The search is switched off before the
  // range hints are sent, so that they describe the picked marker's region and not the one around
  // the cursor.
  if (anchor == TTransportConfig::kAnchorRegionStart || anchor == TTransportConfig::kAnchorRegionEnd) {
    if (AutoRangeMayTake(bar, document, TTransportConfig::kRangeMarkers)) {
      SelectRange(bar, TTransportConfig::kRangeMarkers);
      state.rangeSearch = false;
      SendRangeHints(bar);
    }
    SendAnchorHints(bar);
  }
}

void TTransportCommands::SelectionEdited(TTransportBar& bar, TAudioObject* document)
{
  TTransportState& state = TTransportState::Of(bar);
  state.pickedDocument = document;
  state.ResetCaches();
  const int anchor = Options(bar).m_anchor;
  if (anchor == TTransportConfig::kAnchorSelectionStart || anchor == TTransportConfig::kAnchorSelectionEnd)
    SendAnchorHints(bar);
  // The scope and the switch are tested directly, because AutoRangeMayTake refuses once the
  // selection is the current range, which is the usual state while a selection is being edited.
  // The range hints below are sent whether or not the range changed.
  if (ScopeAllowsRange(bar, TTransportConfig::kRangeSelection) && Options(bar).m_autoSelectRange) {
    SelectRange(bar, TTransportConfig::kRangeSelection);
    state.rangeSearch = false;
  }
  SendRangeHints(bar);
}

void TTransportCommands::OnNewFocusedDocument(TTransportBar& bar, TDocument* oldDocument, TDocument* document)
{
  Q_UNUSED(oldDocument);
  TTransportState& state = TTransportState::Of(bar);
  // A pick survives only if it belongs to the document now in focus; coming back to the earlier
  // document later does not restore it.
  if (state.pickedDocument && state.pickedDocument.data() != document)
    state.pickedDocument = nullptr;
  state.anchorSearch = state.rangeSearch = true;
  // The queued call runs from the event loop, after the current handler has returned. The method
  // is looked up by name at run time, so renaming it on the bar without changing this string would
  // compile and yet stop the hints.
  QMetaObject::invokeMethod(&bar, "_BroadcastPlaybackHints", Qt::QueuedConnection);
  PlayStopEvent(bar, false);
}

void TTransportCommands::NewCursorPosition(TTransportBar& bar, const TAudioObject* document, BUserAction user)
{
  // A cursor move not made by the user triggers a new choice only while the anchor is the cursor,
  // so any other anchor is not replaced by it. A user's move always does. A null document is
  // caught in AutoSelectAtCursor.
  if (user || Options(bar).m_anchor == TTransportConfig::kAnchorCursor)
    AutoSelectAtCursor(bar, const_cast<TAudioObject*>(document));
}
