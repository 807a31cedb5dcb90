/*
 * Checks that clip gestures become undoable steps with the right text, merging and limits. A
 * gesture changes the clips first; the test captures their old state beforehand and hands it to
 * the submitting function, which compares it with the present state and records the difference.
 * Undo therefore depends on the capture being made before the first change. The later tests cover
 * the helpers a drag uses on its way: clamping shifts and edge moves, collecting the clips that
 * may move, and switching their magnetism.
 */
#include "model/montage/ClipMoveOperations.h"
#include "model/audio/TVoidMedia.h"
#include "model/montage/ClipGestures.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/tests/ChangeRecorder.h"
#include "model/montage/tests/MontageGestureFixture.h"

namespace {

// A plays 0 to 999 and B 2000 to 2999 on track 0, both with fades of 100 frames; C plays 500 to
// 1499 on track 1 and is placed without fade lengths.
struct ClipMoves : MontageGestureFixture
{
  ClipMoves()
  {
    a = Place("A", 0, 0, 1000, 100, 100);
    b = Place("B", 0, 2000, 1000, 100, 100);
    c = Place("C", 1, 500, 1000);
  }
  TClip* a;
  TClip* b;
  TClip* c;
};

} // namespace

TEST_F(ClipMoves, AMoveUndoesAndRedoesAndIsDescribedByWhatChanged)
{
  // The text depends on two things: whether one clip or several are in the list, and whether
  // track, position or both differ from the captured state. B also starts on track 0, so track 1
  // is a change for both clips.
  struct TRow
  {
    bool both;
    frame_t shift;
    int track;
    const char* text;
  } const rows[] = {
      {false, 0, 1, "Change track of clip \"A\""},
      {false, 300, 1, "Move clip \"A\" (Track and Position)"},
      {false, 300, 0, "Change position of clip \"A\""},
      {true, 0, 1, "Change track of several clips"},
      {true, 300, 1, "Move several clips (Track and Position)"},
      {true, 300, 0, "Change position of several clips"},
  };
  for (const TRow& row : rows) {
    const QByteArray before = WrittenClips();
    // Captured before MoveTo, because the positions hold the state that undo goes back to.
    TClipPositionList positions{TClipPosition(*a)};
    if (row.both)
      positions.emplace_back(*b);
    for (const TClipPosition& position : positions)
      MoveTo(*position.clip, position.start + row.shift, row.track);
    const QByteArray after = WrittenClips();
    TChangeRecorder changes(montage);
    ASSERT_TRUE(WasDone(MoveClips(montage, positions, nullptr, -1, false))) << row.text;
    EXPECT_EQ(changes.Count(EMontageChange::kClipsMovedOrResized), 1);
    EXPECT_EQ(LastUndoName(), QStringLiteral("Move clips"));
    EXPECT_EQ(LastUndoText(), QString::fromUtf8(row.text));
    EXPECT_EQ(WrittenClips(), after) << "the first execution changes nothing";
    // Leaves the move redone, so the undo below is what returns the clips to the start for the
    // next row.
    ExpectUndoAndRedo(before, after);
    ASSERT_TRUE(montage.UndoOperation());
    EXPECT_EQ(WrittenClips(), before);
  }
}

TEST_F(ClipMoves, AGestureThatChangedNothingRecordsNothing)
{
  const int steps = montage.GetNumUndoableOperations();
  // The captured positions still match the clips. That counts as a success with its own value, not
  // as an error, and leaves the history as it was.
  EXPECT_EQ(MoveClips(montage, {TClipPosition(*a), TClipPosition(*b)}, nullptr, -1, false).Value(),
            ESubmitted::kNothingToChange);
  TClipEditStateList states{TClipEditState(*a)};
  // A resize that went out and came back to the ranges it started with.
  a->SetPosition(TFrameRange(0, 999));
  EXPECT_EQ(ResizeClips(montage, states, std::nullopt, false, false).Value(), ESubmitted::kNothingToChange);
  EXPECT_EQ(montage.GetNumUndoableOperations(), steps);
}

TEST_F(ClipMoves, NudgesOfTheSameClipsMergeIntoOneStepThatUndoesToTheFirstState)
{
  const QByteArray before = WrittenClips();
  for (int nudge = 1; nudge <= 3; ++nudge) {
    // Taken anew for each nudge, so the second list already holds A at 44. The merged step must
    // keep the start from the first list, or undo would stop one nudge short of the beginning.
    TClipPositionList positions{TClipPosition(*a), TClipPosition(*c)};
    MoveTo(*a, a->GetClipStart() + 44, 0);
    MoveTo(*c, c->GetClipStart() + 44, 1);
    ASSERT_TRUE(WasDone(MoveClips(montage, std::move(positions), nullptr, -1, true)));
  }
  EXPECT_EQ(montage.GetNumUndoableOperations(), 1);
  // Three nudges of 44 frames each, from 0.
  EXPECT_EQ(a->GetClipStart(), 132);
  // Another set of clips, or a move without merge, is a step of its own.
  TClipPositionList other{TClipPosition(*b)};
  MoveTo(*b, 2100, 0);
  // Merging is asked for here, but the step before it holds A and C, not B, so a second step is
  // recorded.
  ASSERT_TRUE(WasDone(MoveClips(montage, std::move(other), nullptr, -1, true)));
  TClipPositionList again{TClipPosition(*b)};
  MoveTo(*b, 2200, 0);
  // The same clip as in the step before, but without merging: the third step.
  ASSERT_TRUE(WasDone(MoveClips(montage, std::move(again), nullptr, -1, false)));
  EXPECT_EQ(montage.GetNumUndoableOperations(), 3);
  ASSERT_TRUE(montage.UndoOperation(3));
  EXPECT_EQ(WrittenClips(), before);
}

TEST_F(ClipMoves, AMoveWithASlidSourceGivesTheSourceBackOnUndo)
{
  const QByteArray before = WrittenClips();
  TClipPositionList positions{TClipPosition(*a)};
  MoveTo(*a, 200, 0);
  a->SetSourceRange(TFrameRange(50, 1049));
  const QByteArray after = WrittenClips();
  // Besides the positions, the call names the clip whose source was slid and the source start it
  // had before, 0. The other moves pass a null clip and -1 instead.
  ASSERT_TRUE(WasDone(MoveClips(montage, std::move(positions), a, 0, false)));
  ExpectUndoAndRedo(before, after);
}

TEST_F(ClipMoves, AResizeIsDescribedByItsNewRangesAndUndoesInOneStepWithItsMerges)
{
  const QByteArray before = WrittenClips();
  // Both trims count from the untouched clip, not from each other: the second pass leaves the
  // source at 250 to 999 and the clip at 2250 to 2999.
  for (frame_t trim : {100, 250}) {
    // The edit state is captured before the ranges and the fades change; the second pass captures
    // the clip as already trimmed by 100.
    TClipEditStateList states{TClipEditState(*b)};
    // The start edge moves right: the source start and the position follow.
    b->SetSourceRange(TFrameRange(trim, 999));
    b->SetPosition(TFrameRange(2000 + trim, 2999));
    // The fades are fitted to the new length before the step is submitted, so the written state
    // after it includes them. The flag is true here, where the start edge moved, and false in the
    // test where the end edge moves.
    ClipFades::ResizeEnvelopes(*b, true);
    ASSERT_TRUE(WasDone(ResizeClips(montage, states, std::nullopt, false, true)));
  }
  EXPECT_EQ(montage.GetNumUndoableOperations(), 1);
  EXPECT_EQ(LastUndoName(), QStringLiteral("Resize clip"));
  // The merged step describes the last ranges, 2250 and 250, not those of the first trim.
  EXPECT_EQ(LastUndoText(),
            QStringLiteral("Resize clip \"B\". New range in Audio Montage: [%1 / %2]. New range in "
                           "source: [%3 / %4]")
                .arg(MontageQueries::FormatTime(montage, 2250, true),
                     MontageQueries::FormatTime(montage, 2999, true),
                     MontageQueries::FormatTime(montage, 250, false),
                     MontageQueries::FormatTime(montage, 999, false)));
  const QByteArray after = WrittenClips();
  ExpectUndoAndRedo(before, after);
  ASSERT_TRUE(montage.UndoOperation());
  // One undo passes over both trims: the source range and the fade-in length are those from before
  // the first.
  EXPECT_EQ(b->GetSourceRange(), TFrameRange(0, 999));
  EXPECT_EQ(ClipFades::GetFadeInLength(*b), 100);
}

TEST_F(ClipMoves, AResizeThatPushesOtherClipsTakesTheirPositionsAlong)
{
  const QByteArray before = WrittenClips();
  TClipEditStateList states{TClipEditState(*a)};
  // B's old position travels with the resize of A, so that a single undo returns both. A grows
  // from 1000 to 1500 frames and B moves by the same 500, from 2000 to 2500.
  TClipPositionList pushed{TClipPosition(*b)};
  a->SetSourceRange(TFrameRange(0, 1499));
  a->SetPosition(TFrameRange(0, 1499));
  ClipFades::ResizeEnvelopes(*a, false);
  MoveTo(*b, 2500, 0);
  const QByteArray after = WrittenClips();
  ASSERT_TRUE(
      WasDone(ResizeClips(montage, states, std::move(pushed), false, false, QStringLiteral("Ripple"))));
  // The context is the last argument of the call above.
  EXPECT_EQ(montage.FirstUndoableOperation()->GetContext(), QStringLiteral("Ripple"));
  ExpectUndoAndRedo(before, after);
}

TEST_F(ClipMoves, ASlideUndoesToTheOldSourceStartKeepingTheLengthAndSlidesMerge)
{
  const QByteArray before = WrittenClips();
  // Fade lengths and their reference range are read before the source moves, since the operation
  // can no longer get the old values from the clip once it has been slid.
  const TClipFadeData fades{a->GetFadeInLength(), a->GetFadeOutLength(), a->GetFadeReferenceRange()};
  a->SetSourceRange(TFrameRange(300, 1299));
  a->SetFadeReferenceRange(a->GetSourceRange());
  ASSERT_TRUE(WasDone(TOp_SlideClipSource::Submit(montage, *a, 0, 300, fades)));
  EXPECT_EQ(LastUndoName(), QStringLiteral("Slide audio source in clip"));
  EXPECT_EQ(LastUndoText(), QStringLiteral("Move origin of clip \"A\" from %1 to %2 (in the source file)")
                                .arg(MontageQueries::FormatTime(montage, 0, false),
                                     MontageQueries::FormatTime(montage, 300, false)));
  // The second slide captures the state that the first one left, with the reference range at 300
  // to 1299. After merging, undo must use the data of the first slide, which is why the range is
  // expected back at 0 to 999.
  const TClipFadeData slid{a->GetFadeInLength(), a->GetFadeOutLength(), a->GetFadeReferenceRange()};
  a->SetSourceRange(TFrameRange(400, 1399));
  ASSERT_TRUE(WasDone(TOp_SlideClipSource::Submit(montage, *a, 300, 400, slid)));
  EXPECT_EQ(montage.GetNumUndoableOperations(), 1);
  const QByteArray after = WrittenClips();
  // Starts listening after both slides, so the two notifications counted below come from the undo
  // and the redo.
  TChangeRecorder changes(montage);
  ExpectUndoAndRedo(before, after);
  EXPECT_EQ(changes.Count(EMontageChange::kClipSourceSlid), 2);
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(a->GetSourceRange(), TFrameRange(0, 999));
  EXPECT_EQ(a->GetFadeReferenceRange(), TFrameRange(0, 999));
}

TEST_F(ClipMoves, AClipDeletedMeanwhileIsSkippedByUndo)
{
  TClipPositionList positions{TClipPosition(*a), TClipPosition(*b)};
  MoveTo(*a, 100, 0);
  MoveTo(*b, 2100, 0);
  ASSERT_TRUE(WasDone(MoveClips(montage, std::move(positions), nullptr, -1, false)));
  // B goes away without a step of its own, so the next undo still belongs to the move. It has to
  // pass over B and yet bring A back from 100 to 0.
  ASSERT_TRUE(montage.DetachClip(b, false, false));
  b->DeleteSelf();
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(a->GetClipStart(), 0);
}

TEST(ClipGestureLimits, ShiftsAndEdgeMovesStayWithinTheMontageAndTheSource)
{
  TMontage montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString());
  auto* clip = new TClip(&montage);
  clip->SetSourceRange(TFrameRange(1000, 4999));
  montage.PlaceClip(clip, nullptr, 2000, 0, false, false);
  auto* other = new TClip(&montage);
  other->SetSourceRange(TFrameRange(0, 999));
  montage.PlaceClip(other, nullptr, 50, 0, false, false);

  TClipPositionList positions{TClipPosition(*clip), TClipPosition(*other)};
  // With starts at 100 and 50 the earlier clip sets the limit: a shift of -80 is cut to -50, which
  // puts that clip at 0. The result tells whether the shift had to be changed.
  positions[0].start = 100;
  frame_t shift = -80;
  EXPECT_TRUE(ClampShift(positions, shift));
  EXPECT_EQ(shift, -50);
  shift = 30;
  EXPECT_FALSE(ClampShift(positions, shift));
  EXPECT_EQ(shift, 30);

  // 882 frames at 44.1 kHz, or the source when it is shorter.
  EXPECT_EQ(GetMinimumClipLength(*clip), 882);
  EXPECT_EQ(GetMinimumClipLength(*other), 882);
  auto* tiny = new TClip(&montage);
  tiny->SetSourceRange(TFrameRange(0, 99));
  montage.PlaceClip(tiny, nullptr, 9000, 0, false, false);
  EXPECT_EQ(GetMinimumClipLength(*tiny), 100);

  // The clip plays 1000 ... 4999 at 2000 ... 5999; its medium has no known
  // length, so the source cannot grow past 4999.
  const TClipEditState state(*clip);
  struct TRow
  {
    // The two flags are independent: kEdgeMoveEnd picks the clip's end edge instead of its start,
    // kEdgeMoveSourceEnd the source's end instead of its start. With 0, the start of the clip and
    // the start of its source move together.
    int mode;
    frame_t delta;
    frame_t clamped;
    bool changed;
  } const rows[] = {
      {0, -500, -500, false},                                  // start edge left: source start 500
      {0, -1500, -1000, true},                                 // the source starts at 0
      {0, -5000, -1000, true},                                 // not before the montage start either
      {0, 3500, 3118, true},                                   // keeps 882 frames
      {kEdgeMoveEnd, 200, 200, false},                         // end edge right, source start back
      {kEdgeMoveEnd, 1200, 1000, true},                        // the source starts at 0
      {kEdgeMoveEnd | kEdgeMoveSourceEnd, 100, 0, true},       // the source end is the medium's end
      {kEdgeMoveEnd | kEdgeMoveSourceEnd, -3500, -3118, true}, // keeps 882 frames
      {kEdgeMoveSourceEnd, 300, 300, false},                   // start edge right, source end back
  };
  // The clip is 4000 frames long and must keep 882, so an edge can move inwards by at most 3118.
  // Outwards, the source start at 1000 allows 1000 frames; this is tighter than the 2000 frames
  // between the clip and the montage start.
  for (const TRow& row : rows) {
    frame_t delta = row.delta;
    EXPECT_EQ(ClampEdgeMove(row.mode, state, GetMinimumClipLength(*clip), delta), row.changed)
        << row.mode << " " << row.delta;
    EXPECT_EQ(delta, row.clamped) << row.mode << " " << row.delta;
  }
}

TEST(ClipGestureLimits, TheSourceEndCanGrowToTheEndOfTheMediumAtTheMontagesRate)
{
  // 10000 frames at 22.05 kHz are 20000 at the montage's 44.1 kHz.
  struct TMedium : TVoidMedia
  {
    TMedium() : TVoidMedia(TSamplePattern(0x8105, 2, true, 22050)) {}
    bool IsSharedMedia() const override { return true; }
    // Counted at the medium's own rate, unlike the clip's source range, which counts at the
    // montage's rate.
    frame_t GetMediaLength() const override { return 10000; }
  } medium;
  // Declared after the medium and so destroyed before it, while the medium its clip refers to
  // still exists.
  TMontage montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString());
  auto* clip = new TClip(&montage);
  clip->MediaReference().SetMedia(&medium);
  clip->SetSourceRange(TFrameRange(1000, 4999));
  montage.PlaceClip(clip, nullptr, 2000, 0, false, false);
  EXPECT_EQ(GetMediumLastFrame(*clip), 19999);
  const TClipEditState state(*clip);
  frame_t delta = 20000;
  EXPECT_TRUE(ClampEdgeMove(kEdgeMoveEnd | kEdgeMoveSourceEnd, state, GetMinimumClipLength(*clip), delta));
  // The source end may go from 4999 to 19999, the last frame of the medium, which leaves 15000 of
  // the 20000 frames asked for.
  EXPECT_EQ(delta, 15000);
}

TEST_F(ClipMoves, OnlyClipsThatAreNeitherLockedNorTimeLockedMove)
{
  a->SetFlags(a->GetFlags() | TClip::kLocked);
  c->SetFlags(c->GetFlags() | TClip::kTimeLocked);
  // The flag restricts the list to selected clips. A is locked and C time-locked, so B is left
  // here, and with the flag set the list stays empty until B is selected.
  TClipPositionList all = CollectClipPositions(montage, false);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all.front().clip, b);
  EXPECT_TRUE(CollectClipPositions(montage, true).empty());
  b->Select();
  EXPECT_EQ(CollectClipPositions(montage, true).size(), 1u);
}

TEST_F(ClipMoves, ADraggedSelectionDoesNotAttractItself)
{
  EXPECT_TRUE(IsClipMagnetic(*a));
  a->Select();
  // Switches magnetism off for the selected clips as well as on for the others; the call with true
  // further down makes A magnetic again although it is still selected.
  SetUnselectedClipsMagnetic(montage);
  EXPECT_FALSE(IsClipMagnetic(*a));
  EXPECT_TRUE(IsClipMagnetic(*b));
  SetAllClipsMagnetic(montage, true);
  EXPECT_TRUE(IsClipMagnetic(*a));
}
