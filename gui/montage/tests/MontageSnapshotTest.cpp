/*
 * Exercises the view's own undo history and the snapshots of view state behind it. Changes to
 * zoom, scroll position and cursor are made between BeginUpdate and EndUpdate, or under an
 * UpdateGuard that pairs the two, and a bracket that changed something leaves one step. Tests
 * compare step counts with a count taken after setup, since setup may record steps of its own.
 * Snapshots are also taken and applied directly, which bypasses the history.
 */
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "gui/montage/MontageViewSnapshots.h"
#include "gui/montage/TOp_ApplyAudioMontageSnapshot.h"
#include "gui/montage/tests/MontageFixtures.h"

#include "gui/appkit/QtThumbWheel.h"

#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// Four clips of 4 seconds start at 0, 5, 10 and 15 seconds on tracks 0 to 3; tracks 4 and 5 stay
// empty. The view is a member of the derived struct, so it is destroyed before the montage in the
// base.
struct TViewed : TMontageFixture
{
  std::unique_ptr<TMontageView> view;
  TViewed()
  {
    AddTracks(6);
    TWave& source = AddWave(44100 * 30);
    for (int i = 0; i < 4; ++i)
      AddClip(source, 44100 * 5 * i, 44100 * 4, i);
    view = ShowView(montage);
  }
  TTrackArea& Area() { return *view->GetTrackArea(); }
  int Steps() const { return view->GetNumUndoableOperations(); }
};

} // namespace

TEST(TMontageSnapshot, KeepsOnlyTheFirstSelectedTrackAndRestoresTracksBeyondTheMaskAsSelected)
{
  TViewed v;
  // Tops the montage up to 70 tracks in all, not 70 more. The mask has 64 bits, for tracks 0 to
  // 63, so 64 to 69 have no bit in it.
  v.AddTracks(70);
  v.montage.GetTrack(2)->SetInTimeSelection(true);
  v.montage.GetTrack(4)->SetInTimeSelection(true);
  v.montage.SetSelection(100, 200, false);
  const TMontageSnapshot taken = TakeViewSnapshot(*v.view, true, TMontageSnapshot::kWholeState);
  EXPECT_EQ(taken.trackMask, quint64(1) << 2);
  // Track 4 was selected when the snapshot was taken but is not in the mask, so applying it clears
  // that track. Tracks 64 and 69 were not selected before and become so.
  ApplyViewSnapshot(taken, *v.view, TMontageSnapshot::kSelection);
  EXPECT_TRUE(v.montage.GetTrack(2)->IsInTimeSelection());
  EXPECT_FALSE(v.montage.GetTrack(4)->IsInTimeSelection());
  EXPECT_TRUE(v.montage.GetTrack(64)->IsInTimeSelection());
  EXPECT_TRUE(v.montage.GetTrack(69)->IsInTimeSelection());
}

TEST(MontageViewUndo, AZoomStepUndoesToTheRangeBeforeAndRedoesAnyNumberOfTimes)
{
  TViewed v;
  const TFrameRange whole = v.Area().VisibleFrameRange();
  const int before = v.Steps();
  {
    // The inner scope matters: the step is recorded when the guard is destroyed, before the counts
    // below are read.
    TMontageView::UpdateGuard guard(v.view.get());
    v.Area().SetZoom(44100, 0, 10.0);
  }
  const TFrameRange zoomed = v.Area().VisibleFrameRange();
  ASSERT_NE(zoomed, whole);
  ASSERT_EQ(v.Steps(), before + 1);
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(v.view->UndoOperation());
    EXPECT_EQ(v.Area().VisibleFrameRange(), whole);
    ASSERT_TRUE(v.view->RedoOperation());
    EXPECT_EQ(v.Area().VisibleFrameRange(), zoomed);
  }
  // Nothing of it was recorded as a montage edit.
  EXPECT_EQ(v.montage.GetNumUndoableOperations(), 0);
}

TEST(MontageViewUndo, BracketsNestAndOnlyTheOutermostRecordsAChange)
{
  TViewed v;
  const int before = v.Steps();
  {
    TMontageView::UpdateGuard unchanged(v.view.get());
  }
  EXPECT_EQ(v.Steps(), before);
  v.view->BeginUpdate();
  v.view->BeginUpdate();
  v.view->BeginUpdate();
  v.Area().ScrollTo(44100);
  v.view->EndUpdate();
  v.view->EndUpdate();
  // Two of three brackets are closed, so the scroll is still pending. The cursor move joins it,
  // and the last EndUpdate records both as one step, which a single undo takes back.
  EXPECT_EQ(v.Steps(), before);
  v.montage.SetCursor(500, false, false);
  v.view->EndUpdate();
  EXPECT_EQ(v.Steps(), before + 1);
  ASSERT_TRUE(v.view->UndoOperation());
  EXPECT_EQ(v.Area().FirstVisibleFrame(), 0);
  EXPECT_EQ(v.montage.GetCursor(), 0);
  EXPECT_FALSE(v.view->IsUpdating());
}

TEST(MontageViewUndo, ClosingThePendingStepCommitsItAndOpensANewOne)
{
  TViewed v;
  const int before = v.Steps();
  v.view->BeginUpdate();
  v.Area().ScrollTo(1000);
  // Passing true commits the pending scroll as a step at once and starts a new one for the zoom.
  // The nesting still grows, so two EndUpdate calls must follow.
  v.view->BeginUpdate(true);
  EXPECT_EQ(v.Steps(), before + 1);
  v.view->SetVerticalZoom(3.0f);
  v.view->EndUpdate();
  EXPECT_EQ(v.Steps(), before + 2);
  v.view->EndUpdate(); // nothing pending any more
  EXPECT_EQ(v.Steps(), before + 2);
  // Takes back the zoom alone: the scroll to 1000 belongs to the step before.
  ASSERT_TRUE(v.view->UndoOperation());
  EXPECT_EQ(v.view->GetVerticalZoom(), 1.0f);
  EXPECT_EQ(v.Area().FirstVisibleFrame(), 1000);
}

TEST(MontageViewUndo, StepsOfTheSameKindMergeIntoOneThatLeadsBackToTheFirstState)
{
  TViewed v;
  v.Area().SetZoom(0, 0, 100.0);
  const int before = v.Steps();
  for (frame_t first : {1000, 2000, 3000}) {
    // The third argument lets a step merge with the one before it if both are of the same kind.
    // Three scrolls therefore count as one, and its undo leads to frame 0, not to 2000.
    TMontageView::UpdateGuard guard(v.view.get(), false, true);
    v.Area().ScrollTo(first);
  }
  EXPECT_EQ(v.Steps(), before + 1);
  ASSERT_TRUE(v.view->UndoOperation());
  EXPECT_EQ(v.Area().FirstVisibleFrame(), 0);
  // A cursor move is of another kind: its own step.
  {
    TMontageView::UpdateGuard guard(v.view.get(), false, true);
    v.montage.SetCursor(77, false, false);
  }
  {
    TMontageView::UpdateGuard guard(v.view.get(), false, true);
    v.Area().ScrollTo(500);
  }
  // The undo brought the count back to its start. The cursor move adds one step, and the scroll
  // after it adds another because the step before it is of a different kind.
  EXPECT_EQ(v.Steps(), before + 2);
}

TEST(MontageViewUndo, TheUserScrollingAndZoomingRecordSteps)
{
  TViewed v;
  const TFrameRange whole = v.Area().VisibleFrameRange();
  const int before = v.Steps();
  auto* zoom = v.view->findChild<QtThumbWheel*>(QStringLiteral("m_horzZoom"));
  ASSERT_TRUE(zoom);
  zoom->setValue(zoom->value() + 40);
  EXPECT_EQ(v.Steps(), before + 1);
  // Scrolling changes the visible range as the zoom did: the two steps
  // become one.
  auto* scroll = v.view->findChild<QScrollBar*>(QStringLiteral("m_horzScrollBar"));
  scroll->setValue(scroll->maximum() / 2);
  EXPECT_GT(v.Area().FirstVisibleFrame(), 0);
  EXPECT_EQ(v.Steps(), before + 1);
  ASSERT_TRUE(v.view->UndoOperation());
  EXPECT_EQ(v.Area().VisibleFrameRange(), whole);
  // The controls follow the undone state without recording it again.
  EXPECT_EQ(scroll->value(), 0);
  EXPECT_EQ(v.Steps(), before);
}

TEST(MontageViewUndo, ApplyingASnapshotSelectsItsClipsAndFocusesItsClip)
{
  TViewed v;
  QList<qint32> ids;
  for (const TClip* clip : v.montage.Clips())
    ids.append(clip->GetId());
  TMontageSnapshot snapshot = TakeViewSnapshot(*v.view, true, TMontageSnapshot::kWholeState);
  // The last id belongs to no clip and must be skipped, so two clips end up selected.
  snapshot.selectedClips = {ids[1], ids[3], 99999};
  snapshot.focusedClip = ids[3];
  const int before = v.Steps();
  ApplyViewSnapshot(snapshot, *v.view, TMontageSnapshot::kClips);
  EXPECT_EQ(v.Steps(), before); // applying records nothing
  int selected = 0;
  for (const TClip* clip : v.montage.Clips())
    selected += clip->IsSelected();
  EXPECT_EQ(selected, 2);
  ASSERT_TRUE(v.montage.GetActiveClip());
  EXPECT_EQ(v.montage.GetActiveClip()->GetId(), ids[3]);
}
