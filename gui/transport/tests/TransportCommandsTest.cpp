/*
 * Runs the transport's real commands on an active test document and checks the requests they
 * build, the cursor moves they make and the options they change. A test sets options, selection,
 * markers and cursor, then calls a slot of the bar, a registry command or TTransportCommands
 * directly. Starts of playback are noted in a recorder and not played. The state kept per bar
 * carries a cached range and anchor, the open replay scope and a pending restore from one call to
 * the next, so the order of calls within a test matters.
 */
#include "engine/processing/TPlaybackSignaler.h"
#include "engine/processing/tests/TestDocumentPlaybackStarts.h"
#include "foundation/core/TManualClock.h"
#include "framework/appkit/tests/FailureBoxExpectations.h"
#include "framework/shell/AppHooks.h"
#include "gui/appkit/KeyboardState.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TLabelWithPixmapBackground.h"
#include "gui/commands/ShellCommandTables.h"
#include "gui/transport/TAutoReplayScope.h"
#include "gui/transport/TDocumentTransportAnswer.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportCommands.h"
#include "gui/transport/TTransportConfig.h"
#include "gui/transport/TTransportState.h"
#include "gui/transport/TTransportToolButton.h"
#include "gui/transport/TransportSettings.h"
#include "gui/transport/Ui_TransportBar.h"
#include "gui/transport/ViewAutoReplay.h"
#include "gui/transport/tests/TransportTestDocument.h"
#include "gui/transport/tests/TransportTestGlobals.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "model/audio/TMarker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

#include <memory>

namespace {

using C = TTransportCommands;

// Holds one bar set to audio files and one active document with a view. The document can be
// exchanged during a test, while the bar, its options and its state stay.
class TransportCommands : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_globals.emplace(m_registry);
    // Built without the third argument that the bar's own tests use for their counters, so slots
    // and clicks reach the real commands.
    m_bar = std::make_unique<TTransportBar>(nullptr, &m_registry);
    m_bar->SetUp(nullptr);
    m_bar->ConfigureForDocType(TTransportBar::kDocWave);
    // Sixty seconds at 44100 Hz are 2646000 frames, the last of them number 2645999.
    UseDocument(44100 * 60, 44100);
  }
  void TearDown() override
  {
    // Taken apart from user to used: the active mark and the view go before their document, and
    // the bar goes before the globals that hold its options.
    m_active.reset();
    m_view.reset();
    m_document.reset();
    m_bar.reset();
    m_globals.reset();
  }

  // Exchanges the active document. The old mark and view are dropped first, because both were made
  // from the pointer to the old document. Selection, markers and cursor start afresh, but a range
  // or anchor cached in State() stays.
  void UseDocument(frame_t length, int rate)
  {
    m_active.reset();
    m_view.reset();
    m_document = std::make_unique<TTestDocument>(&m_factory, length, rate);
    m_view = std::make_unique<TTestView>(m_document.get());
    m_active = std::make_unique<TActiveTestDocument>(m_document.get());
  }

  TTransportBar& Bar() { return *m_bar; }
  // Asked from the bar at each call, so it follows a change of the document kind; after SetUp() it
  // is the audio files' set.
  TTransportConfig& Options() { return *m_bar->CurrentOptions(); }
  TTestDocument& Document() { return *m_document; }
  TTransportState& State() { return TTransportState::Of(*m_bar); }
  TRecordedDocumentStarts& Starts() { return m_starts; }

  // Builds the request of a guided command without starting it. A refusal is recorded as a failure
  // and a default request comes back, so the test runs on. As a side effect the range or anchor
  // found is cached in State(), as with a real command.
  TPlayRange Build(EPlayAnchor origin)
  {
    TPlayRange request;
    EXPECT_TRUE(C::GetCommandPlayRange(Bar(), origin, m_document.get(), request));
    return request;
  }

  TActionRegistry m_registry{QStringLiteral("TransportCommandsTest")};
  std::optional<TTransportTestGlobals> m_globals;
  // The play commands' starts, noted instead of played.
  TRecordedDocumentStarts m_starts;
  TTestDocFactory m_factory;
  std::unique_ptr<TTransportBar> m_bar;
  std::unique_ptr<TTestDocument> m_document;
  std::unique_ptr<TTestView> m_view;
  std::unique_ptr<TActiveTestDocument> m_active;
};

// --- the range and the anchor ------------------------------------------------

TEST_F(TransportCommands, RangeOfTheSelectionFallsBackToTheCachedRangeThenTheWholeFile)
{
  Options().m_range = TTransportConfig::kRangeClip; // no clips in an audio file
  // A TFrameRange includes its last frame, so the whole file ends one below its length.
  EXPECT_EQ(C::ComputePlaybackRange(Bar(), &Document()), TFrameRange(0, 44100 * 60 - 1));
  State().cachedRange = {100, 199};
  EXPECT_EQ(C::ComputePlaybackRange(Bar(), &Document()), TFrameRange(100, 199));

  // The selection gives a range of its own, so the cached 100 to 199 is passed over.
  Options().m_range = TTransportConfig::kRangeSelection;
  Document().SetSelection(2000, 2999, false);
  EXPECT_EQ(C::ComputePlaybackRange(Bar(), &Document()), TFrameRange(2000, 2999));
}

TEST_F(TransportCommands, MarkedRegionNeedsTheCursorBeforeItsEndMarker)
{
  Options().m_range = TTransportConfig::kRangeMarkers;
  Document().AddMarker(1000, kMarkerRegionStart);
  Document().AddMarker(5000, kMarkerRegionEnd);
  Document().MoveCursor(3000);
  // The region stops one frame before its end marker: the marker at 5000 gives 4999.
  EXPECT_EQ(C::ComputePlaybackRange(Bar(), &Document()), TFrameRange(1000, 4999));
  // On the end marker the cursor is no longer inside: the whole file.
  Document().MoveCursor(5000);
  EXPECT_EQ(C::ComputePlaybackRange(Bar(), &Document()), TFrameRange(0, 44100 * 60 - 1));

  Options().m_anchor = TTransportConfig::kAnchorRegionEnd;
  // The cursor is still on the end marker, outside the region, and nothing is cached yet, which
  // leaves -1 for no anchor.
  EXPECT_EQ(C::ResolveAnchor(Bar(), &Document()), -1);
  State().cachedAnchor = 777;
  EXPECT_EQ(C::ResolveAnchor(Bar(), &Document()), 777);
  // One frame earlier the cursor is inside again, and the region's own marker wins over the cached
  // 777.
  Document().MoveCursor(4999);
  EXPECT_EQ(C::ResolveAnchor(Bar(), &Document()), 5000);
  Options().m_anchor = TTransportConfig::kAnchorRegionStart;
  EXPECT_EQ(C::ResolveAnchor(Bar(), &Document()), 1000);
}

TEST_F(TransportCommands, AnchorsOfTheSelectionAndTheMarkers)
{
  Document().SetSelection(500, 999, false);
  Document().MoveCursor(3000);
  // The end of the selection 500 to 999 is the frame behind it, 1000. Clip start and marker find
  // nothing and give -1, while a kind the resolver does not know, 12345, falls back to the cursor
  // at 3000.
  const struct
  {
    int kind;
    frame_t expected;
  } cases[] = {{TTransportConfig::kAnchorCursor, 3000},
               {TTransportConfig::kAnchorStartOfFile, 0},
               {TTransportConfig::kAnchorSelectionStart, 500},
               {TTransportConfig::kAnchorSelectionEnd, 1000},
               {TTransportConfig::kAnchorClipStart, -1},
               {TTransportConfig::kAnchorAnyMarker, -1},
               {12345, 3000}};
  for (const auto& c : cases) {
    Options().m_anchor = c.kind;
    EXPECT_EQ(C::ResolveAnchor(Bar(), &Document()), c.expected) << c.kind;
  }
  // The nearest visible marker; a picked marker while it is dragged.
  Options().m_anchor = TTransportConfig::kAnchorAnyMarker;
  // With the cursor at 3000 this marker is 200 frames away and the one at 4000 is 1000 away, so
  // this one is the nearest.
  TMarker* near = Document().AddMarker(2800, kMarkerGeneric);
  Document().AddMarker(4000, kMarkerGeneric);
  EXPECT_EQ(C::ResolveAnchor(Bar(), &Document()), 2800);
  // While the marker is picked, the position given here, 2900, replaces its stored one. Passing -1
  // ends that, and the anchor is back at 2800.
  C::SelectMarkerAt(Bar(), &Document(), near->GetUniqueId(), 2900);
  EXPECT_EQ(C::ResolveAnchor(Bar(), &Document()), 2900);
  C::SelectMarkerAt(Bar(), &Document(), near->GetUniqueId(), -1);
  EXPECT_EQ(C::ResolveAnchor(Bar(), &Document()), 2800);
}

// The error pair answers through its end marker alone: the start at 100 gives no range kind, the
// end at 200 gives markers. The region start at 300 has no partner and gives none.
TEST_F(TransportCommands, MarkerPlayRangeModeNeedsAPairedRangeType)
{
  TMarker* error = Document().AddMarker(100, kMarkerErrorStart);
  TMarker* errorEnd = Document().AddMarker(200, kMarkerErrorEnd);
  TMarker* loneRegion = Document().AddMarker(300, kMarkerRegionStart);
  EXPECT_EQ(C::GetMarkerPlayRangeMode(&Document(), error), TReplayRanges());
  EXPECT_EQ(C::GetMarkerPlayRangeMode(&Document(), errorEnd), TReplayRanges(EReplayRange::kMarkers));
  EXPECT_EQ(C::GetMarkerPlayRangeMode(&Document(), loneRegion), TReplayRanges());
}

TEST_F(TransportCommands, AMarkerDragReplaysTheRegionItBoundsAndTheFirstAnswerHolds)
{
  Document().AddMarker(100, kMarkerErrorStart);
  TMarker* errorEnd = Document().AddMarker(200, kMarkerErrorEnd);
  TMarker* lone = Document().AddMarker(300, kMarkerRegionStart);
  const struct
  {
    TMarker* marker;
    TReplayRanges rangeKinds;
  } cases[] = {{errorEnd, EReplayRange::kMarkers}, {lone, {}}};
  for (const auto& c : cases) {
    // New in each pass, so the scope it holds is released before the next pass asks for one.
    TAutoReplayRequest request;
    request.anchorKinds = kMarkerMoveAnchors;
    request.document = &Document();
    request.marker = c.marker;
    // Opens a scope, hands it to the request and enters it in the bar's state. The anchor kinds
    // are taken from the request, while the range kinds depend on the marker.
    TViewAutoReplay::Answer(Bar(), request);
    ASSERT_TRUE(request.scope);
    ASSERT_TRUE(State().scope);
    EXPECT_EQ(State().scope->anchorKinds, kMarkerMoveAnchors);
    EXPECT_EQ(State().scope->rangeKinds, c.rangeKinds);
    const IAutoReplayScope* first = request.scope.get();
    TViewAutoReplay::Answer(Bar(), request);
    EXPECT_EQ(request.scope.get(), first) << "an answered request keeps its scope";
  }
}

TEST_F(TransportCommands, HintsReachTheViewWithTheirRolls)
{
  Options().m_range = TTransportConfig::kRangeSelection;
  Options().m_preRoll = true;
  Options().m_preRollTime = kRollShort;
  Document().SetSelection(100, 199, false);
  Bar()._BroadcastPlaybackHints();
  EXPECT_EQ(m_view->hints.rangeStart, 100);
  EXPECT_EQ(m_view->hints.rangeEnd, 199);
  // The short pre-roll is one second, 44100 frames at this rate. The post-roll is not switched on,
  // so its hint is 0.
  EXPECT_EQ(m_view->hints.rangePreRoll, 44100);
  EXPECT_EQ(m_view->hints.rangePostRoll, 0);
  EXPECT_EQ(m_view->hints.anchor, 0); // the cursor
  // One pre-roll switch serves both hints, so the anchor gets the same 44100 frames as the range.
  EXPECT_EQ(m_view->hints.anchorPreRoll, 44100);
}

TEST_F(TransportCommands, AutomaticChoiceFollowsTheCursor)
{
  Options().m_autoSelectAnchor = true;
  Options().m_autoSelectRange = true;
  Document().SetSelection(1000, 1999, false);
  // The selection's last frame is 1999 and its end anchor lies one behind, at 2000, so the cursor
  // stands exactly on that anchor.
  Document().MoveCursor(2000);
  C::AutoSelectAtCursor(Bar(), &Document());
  EXPECT_EQ(Options().m_anchor, TTransportConfig::kAnchorSelectionEnd);
  EXPECT_EQ(Options().m_range, TTransportConfig::kRangeSelection);

  Document().ClearSelection();
  Document().AddMarker(3000, kMarkerRegionStart);
  Document().AddMarker(4000, kMarkerRegionEnd);
  Document().MoveCursor(3000);
  // Cleared so that the marker range found next cannot be a leftover of the selection step.
  Options().m_range = 0;
  C::AutoSelectAtCursor(Bar(), &Document());
  EXPECT_EQ(Options().m_anchor, TTransportConfig::kAnchorAnyMarker);
  EXPECT_EQ(Options().m_range, TTransportConfig::kRangeMarkers);

  // A program's cursor move changes nothing while an anchor kind is chosen.
  Options().m_anchor = TTransportConfig::kAnchorAnyMarker;
  Options().m_range = 0;
  Document().MoveCursor(100);
  // Both automatic choices are still switched on, so the unchanged options come from the kind of
  // move, marked by false, and not from the settings.
  Bar()._NewCursorPosition(&Document(), false);
  EXPECT_EQ(Options().m_anchor, TTransportConfig::kAnchorAnyMarker);
  EXPECT_EQ(Options().m_range, 0);
}

TEST_F(TransportCommands, SelectionEditInAScopeClearsItsExtraRangeKinds)
{
  Options().m_autoSelectRange = true;
  // The scope needs a name: it is entered in the bar by its constructor, and a temporary would be
  // gone before the edit below.
  TAutoReplayScope scope(&Bar(), kSelectionEditAnchors, kSelectionEditRanges, EReplayRange::kMarkers);
  C::SelectionEdited(Bar(), &Document());
  EXPECT_EQ(Options().m_range, TTransportConfig::kRangeSelection);
  // The marker kind passed as an extra above is used up by the edit, and the search for a range is
  // over with it.
  EXPECT_EQ(scope.extraRangeKinds, 0);
  EXPECT_FALSE(State().rangeSearch);
}

// --- the guided requests ---------------------------------------------------------

TEST_F(TransportCommands, RangeRequestsCarryRollsSkipAndLoops)
{
  Options().m_range = TTransportConfig::kRangeSelection;
  Document().SetSelection(0, 999, false);
  Options().m_preRoll = true;
  Options().m_preRollTime = kRollShort;
  TPlayRange r = Build(C::kOriginRange);
  EXPECT_EQ(r.startMode, kPlayStartExplicit);
  EXPECT_EQ(r.start, 0);
  // A request's end is the frame behind the last one played, so a selection up to 999 gives 1000.
  // The cached range checked below keeps 999.
  EXPECT_EQ(r.end, 1000);
  EXPECT_EQ(r.preRoll, 44100);
  EXPECT_EQ(r.postRoll, 0);
  EXPECT_EQ(r.endMode, kPlayEndFile);
  EXPECT_EQ(r.anchorKind, C::kOriginRange);
  EXPECT_EQ(State().cachedRange, TFrameRange(0, 999));

  Options().m_postRoll = true;
  Options().m_skip = true;
  r = Build(C::kOriginRange);
  EXPECT_EQ(r.skipMode, kPlaySkipExplicit);
  // With post-roll and skip switched on, the end of the range becomes binding, where the plain
  // request above asked for the end of the file.
  EXPECT_EQ(r.endMode, kPlayEndExplicit);
  Options().m_loop = true;
  EXPECT_EQ(Build(C::kOriginRange).endMode, kPlayLoopComputed);

  // Looping replaces the explicit end in both cases, but its mode depends on skip: computed while
  // skip is on, explicit once it is off.
  Options().m_skip = false;
  Options().m_loopCount = 3;
  r = Build(C::kOriginRange);
  EXPECT_EQ(r.endMode, kPlayLoopExplicit);
  // The request counts repeats after the first pass, so playing 3 times is 2 loops. The option's 0
  // means continuous play and is turned into the endless value, not into -1.
  EXPECT_EQ(r.loopCount, 2);
  Options().m_loopCount = 0;
  EXPECT_EQ(Build(C::kOriginRange).loopCount, TPlayRange::kEndlessLoops);
}

TEST_F(TransportCommands, FromAnchorPlaysToTheEndOrAroundTheAnchor)
{
  // A rate other than the fixture's shows that roll times are converted with the document's own
  // rate.
  UseDocument(48000 * 60, 48000);
  Options().m_anchor = TTransportConfig::kAnchorCursor;
  Document().MoveCursor(96000);
  TPlayRange r = Build(C::kOriginFromAnchor);
  EXPECT_EQ(r.start, 96000);
  // An end of 0 together with kPlayEndFile sets no limit: playback runs from the anchor to the end
  // of the file.
  EXPECT_EQ(r.end, 0);
  EXPECT_EQ(r.endMode, kPlayEndFile);

  Options().m_postRoll = true;
  Options().m_postRollTime = kRollMedium;
  r = Build(C::kOriginFromAnchor);
  // The end is the anchor itself, and playing beyond it is left to the post-roll: the medium one
  // of 3 s gives 3 * 48000 = 144000 frames.
  EXPECT_EQ(r.end, 96000);
  EXPECT_EQ(r.postRoll, 144000);
  EXPECT_EQ(r.endMode, kPlayEndExplicit);
}

TEST_F(TransportCommands, UntilAnchorStartsByItsRuleOrder)
{
  Options().m_anchor = TTransportConfig::kAnchorSelectionStart;
  Document().SetSelection(20 * 44100, 30 * 44100, false);
  Document().MoveCursor(10 * 44100);
  // The cursor at 10 s lies before the anchor at 20 s, so playback runs from one to the other.
  TPlayRange r = Build(C::kOriginUntilAnchor);
  EXPECT_EQ(r.start, 10 * 44100);
  EXPECT_EQ(r.end, 20 * 44100);
  EXPECT_EQ(State().cachedAnchor, 20 * 44100);

  // The pre-roll comes before the cursor rule: start and end both become the anchor at 20 s, and
  // the 3 s heard are the pre-roll alone.
  Options().m_preRoll = true;
  Options().m_preRollForTo = true;
  r = Build(C::kOriginUntilAnchor);
  EXPECT_EQ(r.start, 20 * 44100);
  EXPECT_EQ(r.preRoll, 3 * 44100);

  Options().m_preRoll = false;
  // From 35 s the anchor cannot be reached by playing forward, so the start is set 3 s ahead of
  // it, 20 - 3 = 17 s. Those seconds are already in the start, which is why the pre-roll stays 0.
  Document().MoveCursor(35 * 44100);
  r = Build(C::kOriginUntilAnchor);
  EXPECT_EQ(r.start, 17 * 44100);
  EXPECT_EQ(r.preRoll, 0);
  EXPECT_EQ(r.end, 20 * 44100);

  TPlayRange untouched;
  EXPECT_FALSE(C::GetCommandPlayRange(Bar(), EPlayAnchor::kNone, &Document(), untouched))
      << "no guided command";
  // A refused command leaves the caller's request exactly as it was.
  EXPECT_EQ(untouched, TPlayRange());
}

TEST_F(TransportCommands, PlayCommandsStartTheDocumentOrReportTheMissingAnchor)
{
  Options().m_range = TTransportConfig::kRangeSelection;
  Document().SetSelection(100, 199, false);
  Bar()._PlayRange();
  ASSERT_EQ(Starts().ranges.size(), 1u);
  EXPECT_EQ(Starts().ranges[0].start, 100);

  Options().m_anchor = TTransportConfig::kAnchorAnyMarker; // no markers, nothing cached
  Bar()._PlayFromAnchor();
  // No anchor can be resolved, so nothing is started and the count stays at the one range played
  // before.
  EXPECT_EQ(Starts().ranges.size(), 1u);
}

TEST_F(TransportCommands, ReplayStateArmsInAScopeAndEndsWithIt)
{
  // Time moves by Advance() alone, so 99 ms and then 1 ms pin the wait to the millisecond without
  // sleeping.
  TManualClock clock;
  Options().m_autoReplay = true;
  auto scope = std::make_unique<TAutoReplayScope>(&Bar(), kSelectionEditAnchors, kSelectionEditRanges,
                                                  TReplayRanges());
  // With automatic replay on, opening the scope arms the state; the guided command that follows
  // turns it into replaying the range.
  EXPECT_EQ(State().replayState, TTransportState::kReplayArmed);
  Bar()._PlayRange();
  EXPECT_EQ(State().replayState, TTransportState::kReplayRange);
  // Each end of playback replays after the short wait of 100 ms.
  Bar()._PlayStopEvent(false);
  EXPECT_TRUE(State().replayTimer.IsActive());
  clock.Advance(99);
  EXPECT_EQ(Starts().ranges.size(), 1u);
  clock.Advance(1);
  EXPECT_EQ(Starts().ranges.size(), 2u);
  EXPECT_EQ(State().replayState, TTransportState::kReplayRange);
  // Ends the replay while the scope object still exists, so its later destruction meets a scope
  // that has already been stopped.
  scope->Stop();
  EXPECT_EQ(State().replayState, TTransportState::kReplayIdle);
  EXPECT_EQ(State().scope, nullptr);
  scope.reset();
  // Without a scope a guided command leaves the state idle.
  Bar()._PlayRange();
  EXPECT_EQ(State().replayState, TTransportState::kReplayIdle);
}

TEST_F(TransportCommands, AViewsEditOpensAScopeThatTellsWhetherTheSelectionPlays)
{
  EXPECT_EQ(TViewAutoReplay::BeginOn(nullptr, kSelectionEditAnchors, kSelectionEditRanges), nullptr)
      << "no transport bar";
  Options().m_autoReplay = true;
  Options().m_range = TTransportConfig::kRangeSelection;
  std::unique_ptr<IAutoReplayScope> scope =
      TViewAutoReplay::BeginOn(&Bar(), kSelectionEditAnchors, kSelectionEditRanges);
  ASSERT_TRUE(scope);
  ASSERT_TRUE(State().scope);
  EXPECT_EQ(State().scope->anchorKinds, kSelectionEditAnchors);
  EXPECT_EQ(State().scope->rangeKinds, kSelectionEditRanges);
  EXPECT_EQ(State().replayState, TTransportState::kReplayArmed);
  // The answer is worked out from the options at the time of the call: with the same scope open,
  // changing the range kind to markers turns it to false.
  EXPECT_TRUE(scope->PlaysSelectionRange());
  Options().m_range = TTransportConfig::kRangeMarkers;
  EXPECT_FALSE(scope->PlaysSelectionRange());
  scope->Stop();
  EXPECT_EQ(State().scope, nullptr);
  EXPECT_EQ(State().replayState, TTransportState::kReplayIdle);
  scope.reset();
}

TEST_F(TransportCommands, PresetThatPlaysRestoresTheOptionsAfterPlaybackStops)
{
  TManualClock clock;
  Options().m_loopCount = 5;
  // Takes the snapshot with a loop count of 5. The options written next play the part of the
  // loaded preset, and _PresetUpdated() closes the load.
  Bar()._AboutToLoadPreset();
  Options().m_loopCount = 2;
  Options().m_actionOnSelect = TTransportConfig::kPlayRegion;
  Options().m_restoreOnStop = true;
  // The preset's select action starts playback at once, and its restore option marks the snapshot
  // as due once playback has stopped.
  Bar()._PresetUpdated(TAbstractPreset::EType(0), 65);
  EXPECT_EQ(Starts().ranges.size(), 1u);
  EXPECT_TRUE(State().restorePending);
  // A second load while the restore is pending keeps the first snapshot.
  Bar()._AboutToLoadPreset();
  Bar()._PlayStopEvent(false);
  // 200 ms after playback stopped.
  clock.Advance(199);
  EXPECT_TRUE(State().restorePending);
  EXPECT_EQ(Options().m_loopCount, 2);
  clock.Advance(1);
  EXPECT_FALSE(State().restorePending);
  // The count is 5 and not 2: at the second load the options already held the preset's values, and
  // a new snapshot would have kept those.
  EXPECT_EQ(Options().m_loopCount, 5);
}

TEST_F(TransportCommands, ModifierRollStepIsTheMediumWithoutKeys)
{
  double seconds = 0;
  // Without a key the step is the medium one, 3 s, which makes 3 * 44100 = 132300 frames. The
  // seconds come back through the pointer.
  EXPECT_EQ(C::GetModifierRollStep(44100, &seconds), 3 * 44100);
  EXPECT_DOUBLE_EQ(seconds, 3.0);
  EXPECT_EQ(C::GetAveragePostRollStep(48000), 3 * 48000);
}

// The rolls a play command hands the document: the pre-roll by the keys
// held then, the medium post-roll, each only when the options ask for it.
TEST_F(TransportCommands, RollTimesFollowTheOptionsAndTheKeysHeld)
{
  using O = EPlayRangeOption;
  // Shift asks for the long pre-roll, Alt for the short one, and no key for the medium. The keys
  // leave the post-roll alone: it is medium with Shift held too.
  const struct
  {
    EPlayRangeOptions options;
    Qt::KeyboardModifiers keys;
    int preRollIndex; // -1: none
    bool postRoll;
  } cases[] = {
      {O::kRangeOnly, Qt::NoModifier, -1, false},
      {O::kPreRoll, Qt::NoModifier, kRollMedium, false},
      {O::kPreRoll | O::kPostRoll, Qt::ShiftModifier, kRollLong, true},
      {O::kPreRoll, Qt::AltModifier, kRollShort, false},
      {O::kPostRoll, Qt::ShiftModifier, -1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.options) << " keys " << int(c.keys));
    // Simulates the held keys for one pass; its destructor ends that before the next case.
    const TScopedKeyboardModifiers held(c.keys);
    const TRollTimes rolls = C::RollTimesFor(c.options);
    EXPECT_EQ(rolls.preRollMs, c.preRollIndex < 0 ? 0 : RollTimeTable[c.preRollIndex]);
    // The table holds the three pre-roll times first and the post-roll times from index 3 on,
    // hence the offset.
    EXPECT_EQ(rolls.postRollMs, c.postRoll ? RollTimeTable[3 + kRollMedium] : 0);
  }
}

// --- navigation ------------------------------------------------------------------

TEST_F(TransportCommands, NextAndPreviousMarkerWithAndWithoutWrap)
{
  Options().m_navigation = TTransportConfig::kAnchorAnyMarker;
  Document().AddMarker(1000, kMarkerGeneric);
  Document().AddMarker(5000, kMarkerGeneric);
  Document().MoveCursor(5000);
  Bar()._NextAnchor();
  // There is no marker behind 5000, so the end of the document is the last stop. A further step
  // stays there until wrapping is switched on, and then leads to 0.
  EXPECT_EQ(Document().GetCursor(), Document().GetExtent());
  EXPECT_EQ(m_view->scrolledTo, Document().GetExtent());
  Bar()._NextAnchor();
  EXPECT_EQ(Document().GetCursor(), Document().GetExtent());
  Options().m_cycle = true;
  Bar()._NextAnchor();
  EXPECT_EQ(Document().GetCursor(), 0);

  // Position 0 is not above 0: nothing before it, unless wrapping.
  Options().m_cycle = false;
  Bar()._PrevAnchor();
  EXPECT_EQ(Document().GetCursor(), 0);
  Options().m_cycle = true;
  Bar()._PrevAnchor();
  // Wrapping backwards from 0 leads to the document's end first and not to the last marker; 5000
  // is reached by the step after that.
  EXPECT_EQ(Document().GetCursor(), Document().GetExtent());
  Bar()._PrevAnchor();
  EXPECT_EQ(Document().GetCursor(), 5000);
}

// A document's remote controller steps through the anchors of the main
// window's bar, as its buttons do.
TEST_F(TransportCommands, TheControllersAnchorStepsGoThroughTheMainBar)
{
  InstallTransportAnswers();
  // The answers are installed first and then told which bar to use; without a bar, as shown at the
  // end, a controller step does nothing.
  TDocumentTransportAnswer::SetMainBar(&Bar());
  Options().m_navigation = TTransportConfig::kAnchorAnyMarker;
  Document().AddMarker(1000, kMarkerGeneric);
  Document().AddMarker(5000, kMarkerGeneric);
  Document().MoveCursor(3000);
  Document().ApplyControllerDelta(QStringLiteral("GotoNextAnchor"), 1, 0);
  EXPECT_EQ(Document().GetCursor(), 5000);
  Document().ApplyControllerDelta(QStringLiteral("GotoPrevAnchor"), 1, 0);
  // The step back starts from 5000, and the cursor's earlier place at 3000 is no marker, so 1000
  // is next.
  EXPECT_EQ(Document().GetCursor(), 1000);
  // The bar is withdrawn here because the fixture destroys it after the test, while this pointer
  // is not the fixture's.
  TDocumentTransportAnswer::SetMainBar(nullptr);
  Document().ApplyControllerDelta(QStringLiteral("GotoNextAnchor"), 1, 0);
  EXPECT_EQ(Document().GetCursor(), 1000) << "without a main bar nothing moves";
  RemoveTransportAnswers();
}

// Needs neither bar nor document and so does without the fixture. The helper receives the
// functions that install and remove the answers.
TEST(TransportAnswers, PlaybackFailuresAreShownOnTheMainThread)
{
  ExpectThreadFailuresShownWhileInstalled(TPlaybackSignaler::Instance(), "The device stopped.",
                                          &InstallTransportAnswers, &RemoveTransportAnswers);
}

TEST_F(TransportCommands, SelectionEdgesAndFreeSteps)
{
  // This value covers both edges of the selection: from 2500 the next stop is 3000, one behind the
  // last selected frame, and the previous one is 2000.
  Options().m_navigation = 12;
  Document().SetSelection(2000, 2999, false);
  Document().MoveCursor(2500);
  Bar()._NextAnchor();
  EXPECT_EQ(Document().GetCursor(), 3000);
  Document().MoveCursor(2500);
  Bar()._PrevAnchor();
  EXPECT_EQ(Document().GetCursor(), 2000);

  // Without an anchor kind the cursor moves freely by half a second, 22050 frames at this rate.
  Options().m_navigation = 0;
  Document().MoveCursor(10 * 44100);
  Bar()._NextAnchor();
  EXPECT_EQ(Document().GetCursor(), 10 * 44100 + 22050);
  Document().MoveCursor(60 * 44100 - 8820); // 59.8 s of 60 s
  Bar()._NextAnchor();
  // A step of 0.5 s from 59.8 s would pass the end at 60 s. The cursor then stays where it is and
  // is not moved to the end.
  EXPECT_EQ(Document().GetCursor(), 60 * 44100 - 8820);

  Options().m_navigation = TTransportConfig::kAnchorClipStart; // no clips
  Options().m_cycle = true;
  Bar()._NextAnchor();
  Bar()._PrevAnchor();
  // With no clip to go to, even wrapping moves nothing, unlike the marker steps, which stop at
  // both ends of the document.
  EXPECT_EQ(Document().GetCursor(), 60 * 44100 - 8820);
}

// --- the main window's commands --------------------------------------------------

TEST_F(TransportCommands, ChoosingAnAnchorByCommandEndsItsAutomaticChoice)
{
  Options().m_autoSelectAnchor = true;
  ASSERT_TRUE(m_registry.TriggerAction("ActTranspAnchSelEnd"));
  EXPECT_EQ(Options().m_anchor, TTransportConfig::kAnchorSelectionEnd);
  // A choice made by hand switches the automatic one off, since the next cursor move could replace
  // it otherwise.
  EXPECT_FALSE(Options().m_autoSelectAnchor);
  m_registry.UpdateAction("ActTranspAnchSelEnd");
  EXPECT_TRUE(m_registry.Find("ActTranspAnchSelEnd")->isChecked());

  Options().m_autoSelectRange = true;
  ASSERT_TRUE(m_registry.TriggerAction("ActTranspRangeMarkers"));
  EXPECT_EQ(Options().m_range, TTransportConfig::kRangeMarkers);
  EXPECT_FALSE(Options().m_autoSelectRange);
}

TEST_F(TransportCommands, StopIsEnabledOnlyWhilePlaying)
{
  m_registry.UpdateAction("ActStop");
  EXPECT_FALSE(m_registry.Find("ActStop")->isEnabled());
  m_registry.UpdateAction("ActPlayRange");
  EXPECT_TRUE(m_registry.Find("ActPlayRange")->isEnabled());
  // Another active document refreshes it.
  m_registry.Find("ActStop")->setEnabled(true);
  // Stop was enabled by hand just before, so finding it disabled afterwards shows that this signal
  // refreshed it.
  emit m_registry.SignalActiveDocChange(&Document());
  EXPECT_FALSE(m_registry.Find("ActStop")->isEnabled());
}

TEST_F(TransportCommands, PlaybackKeysOfTheMainWindowReachTheBar)
{
  TAction* start = m_registry.Find("ActStartPlayback");
  ASSERT_TRUE(start);
  EXPECT_TRUE(start->shortcuts().contains(QKeySequence(Qt::Key_Return)));
  // A QAction's shortcut works only once the action has been added to a widget, so the bar has to
  // list both actions.
  EXPECT_TRUE(Bar().actions().contains(start));
  EXPECT_TRUE(Bar().actions().contains(m_registry.Find("ActStopPlayback")));
}

TEST_F(TransportCommands, WhatTheViewsDrawIsToggledByCommand)
{
  // The pointers to members let one loop check three commands, each against its own flag.
  const struct
  {
    const char* key;
    bool TWaveViewPreferences::*flag;
  } toggles[] = {{"ActShowPlaybackRange", &TWaveViewPreferences::showPlaybackRange},
                 {"ActShowPlaybackAnchor", &TWaveViewPreferences::showPlaybackAnchor},
                 {"ActShowPlaybackRollTimes", &TWaveViewPreferences::showPlaybackRollTimes}};
  for (const auto& t : toggles) {
    SCOPED_TRACE(t.key);
    TAction* action = m_registry.Find(t.key);
    ASSERT_TRUE(action);
    m_registry.UpdateAction(t.key);
    EXPECT_TRUE(action->isChecked());
    ASSERT_TRUE(m_registry.TriggerAction(t.key));
    EXPECT_FALSE(WaveViewPreferences().*t.flag);
    EXPECT_FALSE(action->isChecked());
    // The preferences outlive the test, so the second trigger also puts the flag back to where it
    // was.
    ASSERT_TRUE(m_registry.TriggerAction(t.key));
    EXPECT_TRUE(WaveViewPreferences().*t.flag);
  }
}

TEST_F(TransportCommands, EveryClickOfAButtonRunsItsCommandOnce)
{
  Ui_TransportBar& f = *Bar().Form();
  Document().SetSelection(1000, 1999, false);
  Options().m_range = TTransportConfig::kRangeSelection;
  f.m_playRangeButton->click();
  ASSERT_EQ(Starts().ranges.size(), 1u);
  f.m_playFromAnchorButton->click();
  f.m_playTillAnchorButton->click();
  // A click that ran its command twice would give more than three starts. The assertion also
  // guards the indexing below.
  ASSERT_EQ(Starts().ranges.size(), 3u);
  EXPECT_EQ(Starts().ranges[0].anchorKind, C::kOriginRange);
  EXPECT_EQ(Starts().ranges[1].anchorKind, C::kOriginFromAnchor);
  EXPECT_EQ(Starts().ranges[2].anchorKind, C::kOriginUntilAnchor);
}

// A range the user changes while a guided command plays is the command's
// again: its playback builds it from the source the command handed down,
// which answers nothing once the bar is gone.
TEST_F(TransportCommands, AGuidedPlayHandsItsPlaybackTheSourceOfItsRange)
{
  Document().SetSelection(1000, 1999, false);
  Options().m_range = TTransportConfig::kRangeSelection;
  Bar().Form()->m_playRangeButton->click();
  ASSERT_EQ(Starts().anchorRanges.size(), 1u);
  ASSERT_TRUE(Starts().anchorRanges[0]);
  // Changed after the start, so the recorded range and the one asked for next must differ.
  Document().SetSelection(3000, 4999, false);
  const std::optional<TPlayRange> again = Starts().anchorRanges[0](Document());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->anchorKind, EPlayAnchor::kRange);
  EXPECT_EQ(*again, Build(C::kOriginRange)) << "the range for the selection as it is now";
  EXPECT_NE(*again, Starts().ranges[0]);
  // The function stays in the recorder after the bar is destroyed, so it has to notice that and
  // return an empty optional.
  m_bar.reset();
  EXPECT_FALSE(Starts().anchorRanges[0](Document()));
}

TEST_F(TransportCommands, TheMasterSectionRebuildsItsChainThroughAPlaybackThatEndsAtOnce)
{
  // Without a document nothing is started; with one there is a single start, marked as a rebuild
  // of the chain.
  C::RequestMasterSectionRearrange(nullptr);
  EXPECT_TRUE(Starts().starts.empty());
  C::RequestMasterSectionRearrange(&Document());
  ASSERT_EQ(Starts().starts.size(), 1u);
  EXPECT_EQ(Starts().starts[0].kind, EPlayKind::kRebuildChain);
}

TEST_F(TransportCommands, RemoteDevicesLearnEveryChangeOfTheLoop)
{
  struct TRemote : IShellRemoteServices
  {
    void NotifyParameterChanged(const QString& prefix, const QString& name, int index) override
    {
      sent << QStringLiteral("%1/%2/%3").arg(prefix, name).arg(index);
    }
    QStringList sent;
  } remote;
  // Declared after the remote, so the hook is taken back before the object it points to is gone.
  TScopedHook<THook<IShellRemoteServices>> installed(g_shellRemoteServices, &remote);

  ASSERT_TRUE(m_registry.TriggerAction("ActLoop"));
  EXPECT_TRUE(Options().m_loop);
  ASSERT_TRUE(m_registry.TriggerAction("ActLoopPlayback"));
  EXPECT_FALSE(Options().m_loop);
  Bar().Form()->m_loopButton->click();
  EXPECT_TRUE(Options().m_loop);
  const QString loop = QStringLiteral("Global/LoopPlayback/0");
  // The loop goes on, off and on again by two different commands and the button, and each way
  // sends exactly one notice.
  EXPECT_EQ(remote.sent, QStringList({loop, loop, loop}));
}

TEST_F(TransportCommands, APresetFileChosenByCommandIsApplied)
{
  const QString name = Options().AbsoluteFileNameFromRelative("ChosenByCommand.dat");
  // The preset's folder need not exist yet; mkpath() also succeeds when it does.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(name).absolutePath()));
  TTransportConfig preset;
  preset.m_loopCount = 4;
  preset.m_skip = true;
  ASSERT_TRUE(preset.SaveWithName(name));
  EXPECT_FALSE(Bar().ApplyPreset(QString())) << "no file named";
  EXPECT_FALSE(Bar().ApplyPreset("Missing.dat"));
  // Both failed attempts must leave the options untouched, so the 4 below comes from the file.
  EXPECT_EQ(Options().m_loopCount, 0);
  EXPECT_TRUE(Bar().ApplyPreset("ChosenByCommand.dat"));
  EXPECT_EQ(Options().m_loopCount, 4);
  EXPECT_TRUE(Options().m_skip);
  // The file lies in the options' own preset folder and would remain there after the test.
  QFile::remove(name);
}

// --- the time display ------------------------------------------------------------

TEST_F(TransportCommands, TimeDisplayShowsTheChosenUnit)
{
  Document().MoveCursor(12345);
  Options().m_timeUnit = k_unitSamples;
  C::UpdateTimeDisplay(Bar());
  EXPECT_EQ(Bar().Form()->m_timeDisplay->text(), C::FormatTransportTime(nullptr, k_unitSamples, 12345));
  EXPECT_TRUE(Bar().Form()->m_timeDisplay->text().contains(QStringLiteral("12345")) ||
              Bar().Form()->m_timeDisplay->text().contains(QStringLiteral("12 345")));
  // Without an active document the text falls back to clock time, although samples are still
  // chosen, and a position of -1 is shown as 0.
  m_active.reset();
  EXPECT_EQ(C::GetTransportTimeText(-1), C::FormatTransportTime(nullptr, k_unitClock, 0));
}

} // namespace
