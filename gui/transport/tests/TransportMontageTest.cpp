/*
 * Runs the transport commands against a test montage and checks which range, anchor and track they
 * settle on. The fixture makes the montage the active document; a test then places clips, cursor,
 * focus and selection, writes the bar's options directly and calls either a static command or one
 * of the bar's own methods. Results are read from the options, the bar's state, the hints counted
 * by the view and the recorded play starts. Automatic choices depend on the option switches and on
 * a replay scope, which counts for as long as the scope object lives.
 */
#include "engine/processing/tests/TestDocumentPlaybackStarts.h"
#include "gui/transport/TAutoReplayScope.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportCommands.h"
#include "gui/transport/TTransportConfig.h"
#include "gui/transport/TTransportState.h"
#include "gui/transport/tests/TransportTestDocument.h"
#include "gui/transport/tests/TransportTestGlobals.h"
#include "model/montage/tests/TTestMontage.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using C = TTransportCommands;
using O = TTransportConfig;

constexpr int kRate = 44100;
constexpr frame_t kLength = 60 * kRate;
// Both ends of a TFrameRange are inclusive, so the 2646000 frames run from 0 to 2645999. The tests
// expect this range whenever the chosen kind finds nothing to play.
const TFrameRange kWhole{0, kLength - 1};

class TransportMontage : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The globals are set up before the bar is built and, in TearDown, dropped after it. The
    // registry is a member declared ahead of both, so it outlives them.
    m_globals.emplace(m_registry);
    m_bar = std::make_unique<TTransportBar>(nullptr, &m_registry);
    m_bar->SetUp(nullptr);
    m_bar->ConfigureForDocType(TTransportBar::kDocMontage);
    m_montage = std::make_unique<TTestMontage>(&m_factory, kLength, kRate);
    m_view = std::make_unique<TTestView>(m_montage.get());
    m_active = std::make_unique<TActiveTestDocument>(m_montage.get());
  }
  void TearDown() override
  {
    // Reverse order of SetUp: the active document and the view were given a raw pointer to the
    // montage, so they go before it.
    m_active.reset();
    m_view.reset();
    m_montage.reset();
    m_bar.reset();
    m_globals.reset();
  }

  TTransportBar& Bar() { return *m_bar; }
  TTransportConfig& Options() { return *m_bar->CurrentOptions(); }
  TTestMontage& Montage() { return *m_montage; }
  TTransportState& State() { return TTransportState::Of(*m_bar); }
  TRecordedDocumentStarts& Starts() { return m_starts; }

  // Returns the request a play command would start. Its end is the frame after the last one,
  // unlike Range(): a clip from 1000 to 4999 gives 1000 to 5000 here.
  TPlayRange Build(EPlayAnchor origin)
  {
    TPlayRange request;
    EXPECT_TRUE(C::GetCommandPlayRange(Bar(), origin, m_montage.get(), request));
    return request;
  }
  // Returns the range with an inclusive end. The optional argument receives the clip the range was
  // taken from.
  TFrameRange Range(IMontageClip** clip = nullptr)
  {
    return C::ComputePlaybackRange(Bar(), m_montage.get(), clip);
  }
  frame_t Anchor() { return C::ResolveAnchor(Bar(), m_montage.get()); }

  TActionRegistry m_registry{QStringLiteral("TransportMontageTest")};
  std::optional<TTransportTestGlobals> m_globals;
  // The play commands' starts, noted instead of played.
  TRecordedDocumentStarts m_starts;
  TTestDocFactory m_factory;
  std::unique_ptr<TTransportBar> m_bar;
  std::unique_ptr<TTestMontage> m_montage;
  std::unique_ptr<TTestView> m_view;
  std::unique_ptr<TActiveTestDocument> m_active;
};

} // namespace

// --- ranges ----------------------------------------------------------------------

TEST_F(TransportMontage, ClipAndFadeRangesComeFromTheClipsAtTheCursorOrTheFocusedClip)
{
  TTestClip* clip = Montage().AddClip(0, 1000, 4999);
  clip->fadeIn = 500;
  clip->fadeOut = 1000;
  // 1200 lies inside the fade-in, 1000 to 1499, but before the fade-out, which starts at 5000 -
  // 1000 = 4000. Without a focused clip the fade-in can therefore still be found from the cursor,
  // the fade-out cannot.
  Montage().MoveCursor(1200);
  const struct
  {
    int range;
    bool focused;
    TFrameRange expected;
    IMontageClip* from;
  } cases[] = {
      {O::kRangeClip, true, {1000, 4999}, clip},
      {O::kRangeMarkers, true, {1000, 4999}, clip}, // no region around the cursor
      {O::kRangeFadeIn, true, {1000, 1499}, clip},
      {O::kRangeFadeOut, true, {4000, 4999}, clip}, // away from the cursor: the focused clip's
      {O::kRangeFadeIn, false, {1000, 1499}, clip}, // the clip at the cursor
      {O::kRangeFadeOut, false, kWhole, nullptr},
      {O::kRangeClip, false, kWhole, nullptr},
  };
  for (const auto& c : cases) {
    Montage().focusedClip = c.focused ? clip : nullptr;
    Options().m_range = c.range;
    // Cleared on each pass, so that a clip from the row before cannot pass for this row's result.
    IMontageClip* from = nullptr;
    EXPECT_EQ(Range(&from), c.expected) << c.range << " focused " << c.focused;
    EXPECT_EQ(from, c.from) << c.range << " focused " << c.focused;
  }
  // A marked region around the cursor wins over the focused clip.
  Montage().focusedClip = clip;
  // The end marker sits on the first frame after the region, so 2000 gives 1999 as the last frame.
  // The cursor is still at 1200, inside the region.
  Montage().AddMarker(1100, kMarkerRegionStart);
  Montage().AddMarker(2000, kMarkerRegionEnd);
  Options().m_range = O::kRangeMarkers;
  EXPECT_EQ(Range(), TFrameRange(1100, 1999));
}

TEST_F(TransportMontage, CrossfadeIsTheOverlapOfNeighboursOnOneTrack)
{
  TTestClip* left = Montage().AddClip(0, 0, 2999);
  // The left clip ends at 2999 and this one starts at 2000, so the crossfade is 2000 to 2999.
  TTestClip* right = Montage().AddClip(0, 2000, 5999);
  Montage().AddClip(1, 2800, 3999); // overlaps the right clip, but on another track
  Options().m_range = O::kRangeCrossfade;

  Montage().MoveCursor(2500);
  IMontageClip* from = nullptr;
  EXPECT_EQ(Range(&from), TFrameRange(2000, 2999));
  EXPECT_EQ(from, left);
  // Outside the overlap nothing, unless the focused clip has a crossfade.
  Montage().MoveCursor(3500);
  // At 3500 the right clip and the clip on track 1 both lie under the cursor, but clips on
  // different tracks make no crossfade, so the whole montage is the answer.
  EXPECT_EQ(Range(), kWhole);
  Montage().focusedClip = right;
  EXPECT_EQ(Range(), TFrameRange(2000, 2999));

  // The picked crossfade edges count wherever the cursor is.
  Montage().focusedClip = nullptr;
  Montage().MoveCursor(50000);
  // Picking the left clip's end and the right clip's start notes their ids as fade-out and fade-in
  // and turns the search from the cursor off. That is why the range is found with the cursor at
  // 50000.
  C::SelectClipEdge(Bar(), left, C::kClipEdgeSideEnd);
  C::SelectClipEdge(Bar(), right, C::kClipEdgeSideStart);
  EXPECT_EQ(State().fadeOutClipId, left->id);
  EXPECT_EQ(State().fadeInClipId, right->id);
  EXPECT_FALSE(State().rangeSearch);
  EXPECT_EQ(Range(), TFrameRange(2000, 2999));
  // A user's cursor move searches from the cursor again.
  C::AutoSelectAtCursor(Bar(), &Montage());
  EXPECT_EQ(Range(), kWhole);
}

TEST_F(TransportMontage, ClipsOnTheFocusedTrackAndTheFocusedClipComeFirst)
{
  // The four clips cover the same frames, so their order in the list can come only from the track,
  // the focus and the order of adding.
  TTestClip* a = Montage().AddClip(0, 0, 9999);
  TTestClip* b = Montage().AddClip(1, 0, 9999);
  TTestClip* c = Montage().AddClip(0, 0, 9999);
  TTestClip* d = Montage().AddClip(1, 0, 9999);
  Montage().MoveCursor(100);
  Montage().focusedTrack = 1;
  // On the focused track the clip added later leads, d before b; the clips of the other track
  // follow in the order they were added, a before c.
  EXPECT_EQ(C::CollectClipsAtCursor(Montage()), (QList<IMontageClip*>{d, b, a, c}));
  Montage().focusedClip = c;
  // The focused clip goes to the front although its track is not the focused one; the others keep
  // their order.
  EXPECT_EQ(C::CollectClipsAtCursor(Montage()), (QList<IMontageClip*>{c, d, b, a}));
}

// --- anchors -------------------------------------------------------------------

TEST_F(TransportMontage, EnvelopePointAnchorSkipsThePointAtTheCursorAndPrefersTheLaterOnATie)
{
  TTestClip* clip = Montage().AddClip(0, 0, 9999);
  clip->selectedPoints = {1000, 2000, 3000};
  Montage().focusedClip = clip;
  Options().m_anchor = O::kAnchorEnvelopePoint;
  const struct
  {
    frame_t cursor;
    // At 2000 the point under the cursor is skipped, and 1000 and 3000 are equally far, so the
    // later wins. At 2500 the tie between 2000 and 3000 goes to 3000, while at 2400 the nearer
    // 2000 is taken.
    frame_t expected;
  } cases[] = {{2000, 3000}, {1900, 2000}, {2400, 2000}, {2500, 3000}, {500, 1000}, {3500, 3000}};
  for (const auto& c : cases) {
    Montage().MoveCursor(c.cursor);
    EXPECT_EQ(Anchor(), c.expected) << "cursor " << c.cursor;
  }
  // Without a focused clip the cached anchor stands in.
  Montage().focusedClip = nullptr;
  State().cachedAnchor = 42;
  EXPECT_EQ(Anchor(), 42);
}

TEST_F(TransportMontage, ClipAnchorsAreTheFocusedClipsStartAndTheFrameAfterItsEnd)
{
  TTestClip* clip = Montage().AddClip(0, 1000, 4999);
  Montage().SetSelection(200, 299, false);
  const struct
  {
    int anchor;
    bool focused;
    // The clip's last frame is 4999, so its end anchor is 5000; the selection ends at 299 and
    // anchors at 300. The clip anchors need a focused clip and otherwise give the cached 7, but
    // the selection's end does not.
    frame_t expected;
  } cases[] = {{O::kAnchorClipStart, true, 1000},
               {O::kAnchorClipEnd, true, 5000},
               {O::kAnchorClipStart, false, 7},
               {O::kAnchorClipEnd, false, 7},
               {O::kAnchorSelectionEnd, false, 300}};
  State().cachedAnchor = 7;
  for (const auto& c : cases) {
    Montage().focusedClip = c.focused ? clip : nullptr;
    Options().m_anchor = c.anchor;
    EXPECT_EQ(Anchor(), c.expected) << c.anchor << " focused " << c.focused;
  }
}

// --- solo track ------------------------------------------------------------------

TEST_F(TransportMontage, GuidedRequestsCarryTheSoloTrackOnlyWhileAScopeIsCurrent)
{
  TTestClip* clip = Montage().AddClip(2, 1000, 4999);
  Montage().focusedClip = clip;
  // The clip is on track 2 and the focus on track 3, so the index in a request tells which of the
  // two it was taken from. -1 stands for no solo track.
  Montage().focusedTrack = 3;
  Options().m_autoSolo = true;
  Options().m_range = O::kRangeClip;
  EXPECT_EQ(Build(C::kOriginRange).trackIndex, -1) << "no edit in progress";

  // Stays current until the end of the test, so the requests below are built during an edit.
  TAutoReplayScope scope(&Bar(), EReplayAnchor::kClipStart | EReplayAnchor::kClipEnd, EReplayRange::kClip,
                         EReplayRange::kClip);
  EXPECT_EQ(Build(C::kOriginRange).trackIndex, 2) << "the clip's track";
  Options().m_range = O::kRangeSelection;
  Montage().SetSelection(100, 199, false);
  EXPECT_EQ(Build(C::kOriginRange).trackIndex, 3) << "the selection plays on the focused track";
  Options().m_anchor = O::kAnchorCursor;
  EXPECT_EQ(Build(C::kOriginFromAnchor).trackIndex, 2) << "no track of its own: the focused clip's";
  Montage().focusedClip = nullptr;
  EXPECT_EQ(Build(C::kOriginUntilAnchor).trackIndex, 3) << "then the focused track";
  Options().m_autoSolo = false;
  // The scope is still current here: with the option off, no track is set even during an edit.
  EXPECT_EQ(Build(C::kOriginRange).trackIndex, -1);
}

TEST_F(TransportMontage, ThePlayCommandsHandTheActiveMontageItsClipToPlayAlone)
{
  Montage().focusedClip = Montage().AddClip(2, 1000, 4999);
  Options().m_autoSolo = true;
  Options().m_range = O::kRangeClip;
  Options().m_anchor = O::kAnchorClipEnd;
  TAutoReplayScope scope(&Bar(), EReplayAnchor::kClipStart | EReplayAnchor::kClipEnd, EReplayRange::kClip,
                         EReplayRange::kClip);
  Bar()._PlayRange();
  // An ASSERT, because back() on an empty vector would be undefined if the command had started
  // nothing.
  ASSERT_EQ(Starts().ranges.size(), 1u);
  EXPECT_EQ(Starts().ranges.back().start, 1000);
  EXPECT_EQ(Starts().ranges.back().end, 5000);
  EXPECT_EQ(Starts().ranges.back().trackIndex, 2);
  Bar()._PlayFromAnchor();
  ASSERT_EQ(Starts().ranges.size(), 2u);
  // The clip's end anchor, 4999 + 1. The record also keeps the origin the command used.
  EXPECT_EQ(Starts().ranges.back().start, 5000);
  EXPECT_EQ(Starts().ranges.back().anchorKind, C::kOriginFromAnchor);
  EXPECT_EQ(Starts().ranges.back().trackIndex, 2);
}

// --- picks -----------------------------------------------------------------------

TEST_F(TransportMontage, PickedFadePointsChooseTheirFadeAndPlayItAwayFromTheCursor)
{
  TTestClip* first = Montage().AddClip(0, 1000, 4999);
  first->fadeIn = 500;
  TTestClip* second = Montage().AddClip(1, 8000, 11999);
  second->fadeOut = 1000;
  Options().m_autoSelectRange = true;
  Options().m_autoSelectAnchor = true;
  // Beyond both clips, so the ranges below can only come from the picked points and not from the
  // cursor.
  Montage().MoveCursor(20000);

  // The position 200 counts from the clip's start, so the anchor checked below is 1000 + 200 =
  // 1200. The fade-in range is 1000 to 1000 + 500.
  C::SelectEnvelopePoint(Bar(), first, 200, C::kFadeInPoint);
  EXPECT_EQ(Options().m_range, O::kRangeFadeIn);
  EXPECT_EQ(Options().m_anchor, O::kAnchorEnvelopePoint);
  TPlayRange request = Build(C::kOriginRange);
  EXPECT_EQ(request.start, 1000);
  EXPECT_EQ(request.end, 1500);
  EXPECT_EQ(m_view->hints.rangeStart, 1000);
  // The picked point, in montage time, anchors while its clip is focused.
  Montage().focusedClip = first;
  EXPECT_EQ(Anchor(), 1200);

  C::SelectEnvelopePoint(Bar(), second, 900, C::kFadeOutPoint);
  EXPECT_EQ(Options().m_range, O::kRangeFadeOut);
  // Picking a fade-out drops the clip noted for the fade-in; 0 means no clip.
  EXPECT_EQ(State().fadeInClipId, 0);
  request = Build(C::kOriginRange);
  // The clip ends before 12000 and its fade-out is 1000 long, so it starts at 11000.
  EXPECT_EQ(request.start, 11000);
  EXPECT_EQ(request.end, 12000);

  // Another envelope's point, or an edit that may choose no range, leaves the range.
  C::SelectEnvelopePoint(Bar(), first, 300, C::kOtherEnvelopePoint);
  EXPECT_EQ(Options().m_range, O::kRangeFadeOut);
  // The scope allows the envelope point as anchor but holds empty sets of ranges, so even a
  // fade-in point leaves the range alone.
  TAutoReplayScope scope(&Bar(), EReplayAnchor::kEnvelopePoint, TReplayRanges(), TReplayRanges());
  C::SelectEnvelopePoint(Bar(), first, 300, C::kFadeInPoint);
  EXPECT_EQ(Options().m_range, O::kRangeFadeOut);
}

TEST_F(TransportMontage, CrossfadeSidesAndResizedEdgesAreCodedOppositely)
{
  TTestClip* clip = Montage().AddClip(0, 1000, 4999);
  Montage().focusedClip = clip;
  Options().m_autoSelectAnchor = true;
  const struct
  {
    bool resize; // ClipResized, else SelectClipEdge
    int code;
    int anchor;
  } cases[] = {
      {false, C::kClipEdgeSideEnd, O::kAnchorClipEnd},
      {false, C::kClipEdgeSideStart, O::kAnchorClipStart},
      {true, C::kClipResizeStart, O::kAnchorClipStart},
      {true, C::kClipResizeEnd, O::kAnchorClipEnd},
  };
  for (const auto& c : cases) {
    // Put back for each row, so that the anchor found afterwards is the choice of this one call.
    Options().m_anchor = O::kAnchorCursor;
    if (c.resize)
      C::ClipResized(Bar(), &Montage(), clip, c.code);
    else
      C::SelectClipEdge(Bar(), clip, c.code);
    EXPECT_EQ(Options().m_anchor, c.anchor) << (c.resize ? "resize " : "edge ") << c.code;
  }
  // The last row left the clip's end as the anchor, hence 4999 + 1.
  EXPECT_EQ(Anchor(), 5000);
  // Only the focused clip's edges choose an anchor.
  Montage().focusedClip = nullptr;
  Options().m_anchor = O::kAnchorCursor;
  C::SelectClipEdge(Bar(), clip, C::kClipEdgeSideEnd);
  EXPECT_EQ(Options().m_anchor, O::kAnchorCursor);
}

TEST_F(TransportMontage, MovedAndActivatedClipsChooseTheClipRangeUnlessASelectionPlays)
{
  TTestClip* clip = Montage().AddClip(0, 1000, 4999);
  Montage().focusedClip = clip;
  Options().m_autoSelectRange = true;
  {
    TAutoReplayScope scope(&Bar(), EReplayAnchor::kClipStart | EReplayAnchor::kClipEnd, EReplayRange::kClip,
                           EReplayRange::kClip);
    C::ClipMoved(Bar(), &Montage(), clip);
    EXPECT_EQ(Options().m_range, O::kRangeClip);
    EXPECT_FALSE(State().rangeSearch);
    Montage().SetSelection(0, 99, false);
    // With a selection present and its range in use, a moved clip no longer switches the range to
    // the clip.
    Options().m_range = O::kRangeSelection;
    C::ClipMoved(Bar(), &Montage(), clip);
    EXPECT_EQ(Options().m_range, O::kRangeSelection);
  }
  // The block above has ended the scope and the selection is gone, so activating the clip is free
  // to choose the clip range outside an edit too.
  Montage().ClearSelection();
  Options().m_range = O::kRangeNone;
  Bar()._ActiveClip(&Montage());
  EXPECT_EQ(Options().m_range, O::kRangeClip);

  // Without automatic ranges the hints are sent again; without a focused clip nothing.
  Options().m_autoSelectRange = false;
  Options().m_range = O::kRangeNone;
  // Hints are counted against this baseline, since earlier steps may have sent some. The call with
  // a focused clip adds two, the one without adds none.
  const int calls = m_view->hintCalls;
  Bar()._ActiveClip(&Montage());
  EXPECT_EQ(Options().m_range, O::kRangeNone);
  EXPECT_EQ(m_view->hintCalls, calls + 2);
  Montage().focusedClip = nullptr;
  Bar()._ActiveClip(&Montage());
  EXPECT_EQ(m_view->hintCalls, calls + 2);
}

TEST_F(TransportMontage, CursorMovesInAMontageChooseNoSelectionEdgeButTheFocusedClip)
{
  Montage().focusedClip = Montage().AddClip(0, 1000, 4999);
  Options().m_autoSelectAnchor = true;
  Options().m_autoSelectRange = true;
  Montage().SetSelection(2000, 2999, false);
  // The cursor is exactly on the selection's start, yet the anchor stays the cursor; the range
  // does become the selection.
  Montage().MoveCursor(2000);
  C::AutoSelectAtCursor(Bar(), &Montage());
  EXPECT_EQ(Options().m_anchor, O::kAnchorCursor);
  EXPECT_EQ(Options().m_range, O::kRangeSelection);

  Montage().ClearSelection();
  // Reset before each move, so that a clip range found later was chosen by that move.
  Options().m_range = O::kRangeNone;
  Montage().MoveCursor(3000);
  C::AutoSelectAtCursor(Bar(), &Montage());
  EXPECT_EQ(Options().m_range, O::kRangeClip);
  // Away from every clip the default range is still the focused clip.
  Options().m_range = O::kRangeNone;
  Montage().MoveCursor(9000);
  C::AutoSelectAtCursor(Bar(), &Montage());
  EXPECT_EQ(Options().m_range, O::kRangeClip);
  Montage().focusedClip = nullptr;
  Options().m_range = O::kRangeNone;
  C::AutoSelectAtCursor(Bar(), &Montage());
  EXPECT_EQ(Options().m_range, O::kRangeNone);
}

TEST_F(TransportMontage, NudgeTargetsChooseKindsQuietly)
{
  // The baseline for the last check: none of the choices below may send hints to the view.
  const int calls = m_view->hintCalls;
  C::SetAnchorIfAutoSelect(Bar(), O::kAnchorClipStart);
  EXPECT_EQ(Options().m_anchor, O::kAnchorCursor) << "automatic anchors are off";
  Options().m_autoSelectAnchor = true;
  C::SetAnchorIfAutoSelect(Bar(), O::kAnchorClipStart);
  EXPECT_EQ(Options().m_anchor, O::kAnchorClipStart);

  Options().m_autoSelectRange = true;
  Montage().SetSelection(0, 99, false);
  Options().m_range = O::kRangeSelection;
  // The selection exists and its range is in use, so the fade-in is refused; once the selection is
  // cleared, the same call goes through.
  C::SetRangeIfAutoSelect(Bar(), &Montage(), O::kRangeFadeIn);
  EXPECT_EQ(Options().m_range, O::kRangeSelection) << "the selection in use stays";
  Montage().ClearSelection();
  C::SetRangeIfAutoSelect(Bar(), &Montage(), O::kRangeFadeIn);
  EXPECT_EQ(Options().m_range, O::kRangeFadeIn);
  {
    // The edit allows the clip range and no other, so the crossfade is refused even though
    // automatic ranges are on.
    TAutoReplayScope scope(&Bar(), EReplayAnchor::kClipStart | EReplayAnchor::kClipEnd, EReplayRange::kClip,
                           TReplayRanges());
    C::SetRangeIfAutoSelect(Bar(), &Montage(), O::kRangeCrossfade);
    EXPECT_EQ(Options().m_range, O::kRangeFadeIn) << "not a kind of the edit";
  }
  EXPECT_EQ(m_view->hintCalls, calls);
}

// --- navigation ------------------------------------------------------------------

TEST_F(TransportMontage, NavigationVisitsClipEdgesAndEnvelopePointsBothWays)
{
  Montage().AddClip(0, 1000, 1999);
  Montage().AddClip(1, 1500, 3999);
  TTestClip* focused = Montage().AddClip(2, 6000, 7999);
  // These points are in montage time: the clip starts at 6000, and the stops expected below are
  // 6500 and 7000 unchanged. The positions given to SelectEnvelopePoint count from the clip's
  // start instead.
  focused->selectedPoints = {6500, 7000};
  Montage().focusedClip = focused;
  const struct
  {
    // Kinds are bits that can be combined; the stops of both kinds are then merged in order of
    // time. An end stop is the frame after the clip, such as 1999 + 1 = 2000.
    int kinds;
    std::vector<frame_t> targets;
  } cases[] = {
      {O::kAnchorClipStart, {1000, 1500, 6000}},
      {O::kAnchorClipEnd, {2000, 4000, 8000}},
      {O::kAnchorClipStart | O::kAnchorClipEnd, {1000, 1500, 2000, 4000, 6000, 8000}},
      {O::kAnchorEnvelopePoint, {6500, 7000}},
  };
  for (const auto& c : cases) {
    Options().m_navigation = c.kinds;
    Options().m_cycle = false;
    // Ahead of the first target, so the first step forward must land on it.
    Montage().MoveCursor(0);
    for (frame_t target : c.targets) {
      Bar()._NextAnchor();
      EXPECT_EQ(Montage().GetCursor(), target) << "kinds " << c.kinds;
    }
    Bar()._NextAnchor();
    EXPECT_EQ(Montage().GetCursor(), c.targets.back()) << "kinds " << c.kinds << ": nothing after the last";
    // Starts at the last target but one, because the cursor already stands on the last.
    for (auto t = c.targets.rbegin() + 1; t != c.targets.rend(); ++t) {
      Bar()._PrevAnchor();
      EXPECT_EQ(Montage().GetCursor(), *t) << "kinds " << c.kinds;
    }
    Bar()._PrevAnchor();
    EXPECT_EQ(Montage().GetCursor(), c.targets.front())
        << "kinds " << c.kinds << ": nothing before the first";
    // The cursor is on the first target here, so one step back wraps to the last and one step
    // forward wraps to the first again.
    Options().m_cycle = true;
    Bar()._PrevAnchor();
    EXPECT_EQ(Montage().GetCursor(), c.targets.back()) << "kinds " << c.kinds << ": wrapped to the last";
    Bar()._NextAnchor();
    EXPECT_EQ(Montage().GetCursor(), c.targets.front()) << "kinds " << c.kinds << ": wrapped to the first";
  }
}
