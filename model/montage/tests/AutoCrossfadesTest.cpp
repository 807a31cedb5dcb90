/*
 * Drives crossfade gestures on two clips that share a track and checks the resulting positions,
 * source ranges, fades and undo steps. A drag changes the clips live: the clip is moved, a
 * TCrossfadeSession links its partners, and the session then adapts fades and edges, leaving
 * mementos on the clips. The operation submitted afterwards turns these live changes into one undo
 * step, so positions or edit states must be captured before the first change. Snapshots of the
 * written clips show whether undo and redo restore the state exactly.
 */
#include "model/montage/ClipMoveOperations.h"
#include "model/montage/CrossfadeOperations.h"
#include "model/montage/MontageGlobalSettings.h"
#include "model/montage/TCrossfadeMemento.h"
#include "model/montage/TCrossfadeSession.h"
#include "model/montage/tests/MontageGestureFixture.h"

namespace {

// R plays 0 ... 1999 with a fade-out of 500; Q, 2000 frames with a fade-in
// of 300, lies apart at 3000 until a gesture drags it.
struct AutoCrossfades : MontageGestureFixture
{
  AutoCrossfades()
  {
    r = Place("R", 0, 0, 2000, 0, 500);
    q = Place("Q", 0, 3000, 2000, 300, 0);
  }
  void SetMode(int mode) { montage.Options().crossfadeModeOverride = mode; }
  // One mouse step of the gesture: Q goes to start, its partners are linked
  // anew and the crossfades follow.
  void DragStep(TCrossfadeSession& session, frame_t start)
  {
    MoveTo(*q, start, 0);
    // The links of the previous step go first, because the new start may overlap another clip or
    // none. The update comes last, as it works on the links just made.
    session.ClearPartners();
    (void)session.LinkCrossfadePartners(*q, kCrossfadeAnyClip, nullptr, true, true);
    (void)session.UpdateAutoCrossfades(false, 0, nullptr, false);
  }
  TClip* r;
  TClip* q;
};

} // namespace

TEST_F(AutoCrossfades, AnOverlapFadesAndTrimsThePartnersAsTheModeSaysAndUndoesInOneStep)
{
  struct TRow
  {
    int mode;
    // Both ends of a range are included, so 0 to 1999 is 2000 frames.
    TFrameRange rPosition, qPosition, qSource;
    frame_t rFadeOut, qFadeIn;
  } const rows[] = {
      {kNoAutoCrossfade, {0, 1999}, {1000, 2999}, {0, 1999}, 500, 300},
      // The overlap is the crossfade.
      {kCrossfadeFreeOverlap, {0, 1999}, {1000, 2999}, {0, 1999}, 1000, 1000},
      // R's fade-out limits the overlap to 500: Q loses 500 frames at its start.
      {kCrossfadeFadeOutConstraint, {0, 1999}, {1500, 2999}, {500, 1999}, 500, 500},
      // Q's fade-in limits it to 300: R loses its end from 1300 on.
      {kCrossfadeFadeInConstraint, {0, 1299}, {1000, 2999}, {0, 1999}, 300, 300},
  };
  // Each row needs the clips where the constructor put them; the second undo at the end of the
  // loop body brings them back there.
  for (const TRow& row : rows) {
    SetMode(row.mode);
    const QByteArray before = WrittenClips();
    // The position is taken before the drag, since the operation is told where Q came from and
    // finds where it is now in the clip itself.
    TClipPositionList positions{TClipPosition(*q)};
    {
      // The session ends before the move is submitted; what it did stays on the clips until the
      // operation takes it over.
      TCrossfadeSession session(montage);
      DragStep(session, 1000);
    }
    // Dragged to 1000, Q overlaps R on 1000 to 1999. A fade-out of 500 leaves 1500 to 1999 of
    // that, so Q starts at 1500; a fade-in of 300 leaves 1000 to 1299, so R ends at 1299.
    EXPECT_EQ(r->GetPosition(), row.rPosition) << row.mode;
    EXPECT_EQ(q->GetPosition(), row.qPosition) << row.mode;
    EXPECT_EQ(q->GetSourceRange(), row.qSource) << row.mode;
    // R can lose frames only at its end here, so comparing the lengths of source and position is
    // enough.
    EXPECT_EQ(r->GetSourceRange().Length(), row.rPosition.Length()) << row.mode;
    EXPECT_EQ(ClipFades::GetFadeOutLength(*r), row.rFadeOut) << row.mode;
    EXPECT_EQ(ClipFades::GetFadeInLength(*q), row.qFadeIn) << row.mode;
    EXPECT_EQ(q->GetFadeInRange(), TFrameRange(row.qPosition.first, row.qPosition.first + row.qFadeIn - 1));
    const QByteArray after = WrittenClips();
    ASSERT_TRUE(WasDone(MoveClips(montage, std::move(positions), nullptr, -1, false))) << row.mode;
    EXPECT_EQ(r->GetCrossfadeMemento(), nullptr) << "the step took the memento over";
    ExpectUndoAndRedo(before, after);
    // The helper leaves the step redone, so it takes one more undo to get back to the start.
    ASSERT_TRUE(montage.UndoOperation());
    EXPECT_EQ(WrittenClips(), before) << row.mode;
  }
}

TEST_F(AutoCrossfades, AClipWithoutTheAutomaticFadeInKeepsItsFadeWhileItsPartnerFollowsTheOverlap)
{
  SetMode(kCrossfadeFreeOverlap);
  // The flag belongs to one edge of one clip: Q's fade-in stays at 300 while R's fade-out still
  // grows from 500 to the overlap of 1000.
  q->SetFlags(q->GetFlags() & ~TClip::kAutoFadeIn);
  TCrossfadeSession session(montage);
  DragStep(session, 1000);
  EXPECT_EQ(ClipFades::GetFadeInLength(*q), 300);
  EXPECT_EQ(ClipFades::GetFadeOutLength(*r), 1000);
}

TEST_F(AutoCrossfades, MovingAwayFromThePartnerInTheSameGestureGivesBackFadesAndEnvelopes)
{
  SetMode(kCrossfadeFadeOutConstraint);
  const QByteArray before = WrittenClips();
  TClipPositionList positions{TClipPosition(*q)};
  TCrossfadeSession session(montage);
  DragStep(session, 1000);
  // Without a trimmed start here, its return further down would prove nothing.
  ASSERT_EQ(q->GetSourceRange().first, 500);
  DragStep(session, 2500); // 2500 overlaps nothing
  EXPECT_EQ(q->GetSourceRange(), TFrameRange(0, 1999)) << "the trimmed start comes back";
  EXPECT_EQ(ClipFades::GetFadeInLength(*q), 300);
  EXPECT_EQ(ClipFades::GetFadeOutLength(*r), 500);
  // At 2500 the position alone still differs from the snapshot, so Q goes home before the two are
  // compared.
  MoveTo(*q, 3000, 0);
  EXPECT_EQ(WrittenClips(), before);
  // The mementos still make it a step: the crossfades came and went.
  EXPECT_TRUE(WasDone(MoveClips(montage, std::move(positions), nullptr, -1, false)));
}

TEST_F(AutoCrossfades, NeighboursAreFoundOnTheTrackOrTheFocusedOneAndByTheSelection)
{
  TClip* other = Place("T", 1, 1500, 1000);
  TClip* previous = nullptr;
  TClip* next = nullptr;
  MoveTo(*q, 1000, 0);
  EXPECT_TRUE(FindCrossfadeNeighbours(montage, kCrossfadeFreeOverlap, *q, kCrossfadeAnyClip, false, &previous,
                                      &next, nullptr));
  EXPECT_EQ(previous, r);
  EXPECT_EQ(next, nullptr);
  // No clip was selected, so a search among selected clips finds no partner although R still
  // overlaps.
  EXPECT_FALSE(FindCrossfadeNeighbours(montage, kCrossfadeFreeOverlap, *q, kCrossfadeSelectedClips, false,
                                       &previous, &next, nullptr));
  montage.SetFocusedTrack(1);
  // T now spans 2500 to 3499 and reaches past Q's end at 2999, which makes it a next partner. At
  // 1500 to 2499 it lay wholly inside Q.
  MoveTo(*other, 2500, 1);
  EXPECT_TRUE(FindCrossfadeNeighbours(montage, kCrossfadeFreeOverlap, *q, kCrossfadeUnselectedClips, true,
                                      &previous, &next, nullptr));
  EXPECT_EQ(next, other);
  // A clip that covers the dragged one entirely is no partner of a free overlap.
  MoveTo(*q, 100, 0);
  // Q shrinks to 100 frames inside R's 0 to 1999, so neither edge of R lies within Q.
  q->SetPosition(TFrameRange(100, 199));
  EXPECT_FALSE(FindCrossfadeNeighbours(montage, kCrossfadeFreeOverlap, *q, kCrossfadeAnyClip, false,
                                       &previous, &next, nullptr));
  // The fade-in constraint takes one starting at the same frame as previous.
  MoveTo(*q, 0, 0);
  EXPECT_TRUE(FindCrossfadeNeighbours(montage, kCrossfadeFadeInConstraint, *q, kCrossfadeAnyClip, false,
                                      &previous, &next, nullptr));
  EXPECT_EQ(previous, r);
}

TEST_F(AutoCrossfades, PartnersLinkOnceAndALinkAcrossTracksIsReported)
{
  SetMode(kCrossfadeFreeOverlap);
  // With this setting on, linking also considers the focused track, where T at 2500 to 3499
  // overlaps Q's end.
  MontageSettings().interTrackCrossfading = true;
  TClip* other = Place("T", 1, 2500, 1000);
  montage.SetFocusedTrack(1);
  // The session is made before Q moves, and the saved position checked below is the one Q had
  // then, 3000 to 4999.
  TCrossfadeSession session(montage);
  MoveTo(*q, 1000, 0);
  EXPECT_TRUE(session.LinkCrossfadePartners(*q, kCrossfadeAnyClip, nullptr, true, true));
  // A link can be read from both sides: R is before Q, and Q is after R.
  EXPECT_EQ(session.GetPreviousPartner(*q), r);
  EXPECT_EQ(session.GetNextPartner(*r), q);
  EXPECT_EQ(session.GetNextPartner(*q), other);
  ASSERT_NE(session.GetSavedPosition(*q), nullptr);
  EXPECT_EQ(*session.GetSavedPosition(*q), TFrameRange(3000, 4999));
  // The setting does not belong to the fixture, so it is put back for the tests that run later.
  MontageSettings().interTrackCrossfading = false;
}

TEST_F(AutoCrossfades, ACrossfadeEditUndoesBothClipsInOneStepAndNudgesOfOnePairMerge)
{
  SetMode(kCrossfadeFreeOverlap);
  MoveTo(*q, 1500, 0);
  const QByteArray before = WrittenClips();
  EXPECT_FALSE(WasDone(TOp_XFadeClip::Submit(montage, TClipEditState(*r), TClipEditState(*q), false)))
      << "nothing changed, nothing recorded";
  for (int nudge = 1; nudge <= 3; ++nudge) {
    // Both states are captured anew in each pass, before the edit; the merged step must still undo
    // to the state before the first pass.
    const TClipEditState first(*r);
    const TClipEditState second(*q);
    // The nudge moves the crossfade 100 frames to the left.
    r->SetSourceRange(TFrameRange(0, r->GetSourceRange().last - 100));
    // R loses 100 frames in source and position alike, which keeps the two ranges equally long.
    r->SetPosition(TFrameRange(0, r->GetClipEnd() - 100));
    ClipFades::ResizeEnvelopes(*r, false);
    // Q's end stays while its start moves left, so its source needs 100 frames more. After three
    // nudges R is 0 to 1699, Q is 1200 to 3499 with source 0 to 2299, and the overlap is still 500
    // frames wide.
    q->SetPosition(TFrameRange(q->GetClipStart() - 100, q->GetClipEnd()));
    q->SetSourceRange(TFrameRange(0, q->GetSourceRange().last + 100));
    // Envelopes are resized once the ranges are set; the flag is true for Q, whose start moved,
    // and false for R, whose end did.
    ClipFades::ResizeEnvelopes(*q, true);
    ASSERT_TRUE(WasDone(TOp_XFadeClip::Submit(montage, first, second, true)));
  }
  EXPECT_EQ(montage.GetNumUndoableOperations(), 1);
  EXPECT_EQ(LastUndoName(), QStringLiteral("Crossfade clips"));
  EXPECT_EQ(LastUndoText(), QStringLiteral("Crossfade clips \"R\" and \"Q\""));
  const QByteArray after = WrittenClips();
  ExpectUndoAndRedo(before, after);
  // Another pair starts a step of its own.
  TClip* third = Place("S", 0, 6000, 1000);
  const TClipEditState first(*q);
  const TClipEditState second(*third);
  MoveTo(*third, 4500, 0);
  // Merging is allowed here too, but the pair is Q and S instead of R and Q, so a second step is
  // recorded.
  ASSERT_TRUE(WasDone(TOp_XFadeClip::Submit(montage, first, second, true)));
  EXPECT_EQ(montage.GetNumUndoableOperations(), 2);
}

TEST_F(AutoCrossfades, TheFocusedClipsPartnerIsTheOneThatFadesIntoIt)
{
  EXPECT_EQ(GetFocusedCrossfadePair(montage).second, nullptr);
  MoveTo(*q, 1500, 0);
  montage.SetActiveClip(q, false);
  EXPECT_EQ(GetFocusedCrossfadePair(montage), std::make_pair(r, q));
  MoveTo(*q, 2000, 0); // clips that meet still count
  EXPECT_EQ(GetFocusedCrossfadePair(montage), std::make_pair(r, q));
  // R ends at 1999, so a start of 2001 leaves a gap of one frame and the pair is gone.
  MoveTo(*q, 2001, 0);
  EXPECT_EQ(GetFocusedCrossfadePair(montage).first, nullptr);
}

TEST_F(AutoCrossfades, AResizeStepDropsTheResizedClipsMementoAndKeepsThePartners)
{
  SetMode(kCrossfadeFreeOverlap);
  MoveTo(*q, 2500, 0);
  const QByteArray before = WrittenClips();
  TClipEditStateList states{TClipEditState(*q)};
  {
    TCrossfadeSession session(montage);
    // Q's start edge is dragged left to 1500, reaching into R.
    q->SetPosition(TFrameRange(1500, q->GetClipEnd()));
    // Q now covers 1500 to 4499, 3000 frames, so its source must run from 0 to 2999.
    q->SetSourceRange(TFrameRange(0, q->GetSourceRange().last + 1000));
    ClipFades::ResizeEnvelopes(*q, true);
    (void)session.LinkCrossfadePartners(*q, kCrossfadeAnyClip, nullptr, true, true);
    // Q is named as the clip whose start is being edited; the edge returned is the partner's, here
    // the end of R.
    const TCrossfadeEdge edge = session.UpdateAutoCrossfades(false, kCrossfadeEditsStart, q, false);
    EXPECT_EQ(edge.clip, r);
    EXPECT_EQ(edge.side, TCrossfadeEdge::kEnd);
  }
  // The overlap of 1500 to 1999 is 500 frames, exactly the fade-out R had already.
  EXPECT_EQ(ClipFades::GetFadeOutLength(*r), 500);
  EXPECT_NE(q->GetCrossfadeMemento(), nullptr);
  const QByteArray after = WrittenClips();
  // The state captured before the resize already describes Q as it was, so its memento is not
  // needed for the undo.
  ASSERT_TRUE(WasDone(ResizeClips(montage, states, std::nullopt, false, false)));
  EXPECT_EQ(q->GetCrossfadeMemento(), nullptr);
  ExpectUndoAndRedo(before, after);
}

TEST_F(AutoCrossfades, AClipThatGoesDuringTheGestureTakesItsMementoAlong)
{
  SetMode(kCrossfadeFreeOverlap);
  TCrossfadeSession session(montage);
  DragStep(session, 1000);
  ASSERT_NE(r->GetCrossfadeMemento(), nullptr);
  // Detaching takes R out of the montage without deleting it, which leaves that to the next line.
  ASSERT_TRUE(montage.DetachClip(r, false, false));
  r->DeleteSelf(); // the leak checker sees a memento left behind
  session.ClearPartners();
  // The position passed is the one Q has now, so no movement is left to record and the memento
  // alone makes this a step.
  EXPECT_TRUE(WasDone(MoveClips(montage, {TClipPosition(*q)}, nullptr, -1, false))) << "Q's memento remains";
}
