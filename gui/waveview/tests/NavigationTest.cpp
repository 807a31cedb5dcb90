/*
 * Checks the navigation history of the wave view and the state it is made of. Scrolls, zooms and
 * cursor moves on the main control become undoable steps, each built on snapshots of the control,
 * and update guards gather several changes into one step. The later tests leave the view aside and
 * check how snapshots and frame ranges are copied, written and read back.
 */
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "gui/waveview/TOp_ApplyWaveControlSnapshot.h"
#include "gui/waveview/tests/WaveViewFixtures.h"
#include "model/audio/FrameRangeState.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct TNavigation : ::testing::Test
{
  // One channel of 5,292,000 frames, long enough for the farthest window used here, which starts
  // at 882000.
  TViewHarness h{1, 44100 * 120};
  TWaveControl& control = h.Main();
  TWaveScene& scene = h.Scene();
  void SetUp() override
  {
    // Fixes the starting view at sample 0, then clears the history, since setting the range may
    // itself leave a step. Tests rely on Steps() counting from 0.
    control.SetVisibleRange(TFrameRange(0, 44099), 0, false, false);
    control.CleanupHistory(true);
  }
  int Steps() const { return control.GetNumUndoableOperations(); }
};

} // namespace

TEST_F(TNavigation, EachScrollIsAStepThatUndoGoesBackThrough)
{
  QSignalSpy spy(&control, &TWaveControl::SignalNavigationEvent);
  control.ScrollToPosition(441000, true);
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(spy.count(), 1);
  control._ActNavigateBackwards(nullptr);
  EXPECT_EQ(scene.GetFirstVisible(), 0);
  control._ActNavigateForwards(nullptr);
  EXPECT_EQ(scene.GetFirstVisible(), 441000);
  // One event for the scroll and one each for going back and forwards.
  EXPECT_EQ(spy.count(), 3);
}

TEST_F(TNavigation, GoingBackToTheSamePlaceInOneGuardRecordsNothing)
{
  {
    // A step is judged when the guard closes, by comparing the view with that at its opening. Both
    // are at 0 here, so the way over 441000 leaves no trace.
    TWaveControlUpdateGuard guard(&control, false, true);
    control.ScrollToPosition(441000, true);
    control.ScrollToPosition(0, true);
  }
  EXPECT_EQ(Steps(), 0);
}

TEST_F(TNavigation, NestedGuardsGatherOneStep)
{
  {
    TWaveControlUpdateGuard outer(&control, true, false);
    {
      TWaveControlUpdateGuard inner(&control, false, true);
      control.ScrollToPosition(441000, true);
    }
    // The inner guard has closed but must not submit the step while the outer one is open.
    EXPECT_TRUE(control.HasPendingNavigation()); // submitted when the outer guard closes
    control.ScrollToPosition(882000, true);
  }
  EXPECT_EQ(Steps(), 1);
  // One step back skips 441000 and lands at 0, the view before the outer guard.
  control._ActNavigateBackwards(nullptr);
  EXPECT_EQ(scene.GetFirstVisible(), 0);
}

TEST_F(TNavigation, TheSecondaryControlAndAppliedSnapshotsRecordNothing)
{
  // Only the main control keeps a history; the secondary one scrolls without adding to its own.
  TWaveControl& secondary = h.Secondary();
  secondary.ScrollToPosition(441000, true);
  EXPECT_EQ(secondary.GetNumUndoableOperations(), 0);
  TWaveControlSnapshot snapshot(control, true, 0);
  snapshot.m_visibleRange = TFrameRange(882000, 882000 + 44099);
  TOp_ApplyWaveControlSnapshot step(&control, snapshot);
  // Set by hand, in place of ComputeChanges, to say which part of the snapshot Do applies.
  step.m_changes = TOp_ApplyWaveControlSnapshot::kVisibleRange;
  EXPECT_TRUE(step.Do()); // shows it without a step
  EXPECT_EQ(scene.GetFirstVisible(), 882000);
  EXPECT_EQ(Steps(), 0);
}

TEST_F(TNavigation, CursorMovesAreStepsOfTheirOwn)
{
  h.document->MoveCursor(1000, true);
  EXPECT_EQ(Steps(), 1);
  // The first step goes back to the state when the view was attached.
  control._ActNavigateBackwards(nullptr);
  EXPECT_EQ(h.document->GetCursor(), control.GetAttachSnapshot().m_cursor);
  // A move while a step is pending belongs to that step.
  {
    TWaveControlUpdateGuard guard(&control, true, false);
    h.document->MoveCursor(5000, true);
    control.ScrollToPosition(44100, true);
  }
  // Going back above took the count to 0, so 1 means that the cursor move and the scroll share a
  // step.
  EXPECT_EQ(Steps(), 1);
}

TEST_F(TNavigation, StepsThatChangedTheVerticalZoomRestoreIt)
{
  control.StepVerticalZoom(2, 2);
  const double zoomed = scene.GetVerticalZoom();
  ASSERT_GT(zoomed, 1.0);
  EXPECT_EQ(Steps(), 1);
  control._ActNavigateBackwards(nullptr);
  // Exact comparison is right here, as the value is restored from a snapshot and not computed
  // back. The wheel must follow, or its next turn would start from a stale position.
  EXPECT_EQ(scene.GetVerticalZoom(), 1.0);
  EXPECT_EQ(control.GetVertZoomWheel()->value(), 0);
  control._ActNavigateForwards(nullptr);
  EXPECT_EQ(scene.GetVerticalZoom(), zoomed);
}

TEST_F(TNavigation, PartialSnapshotsNeverMergeAndReportNoChangeMask)
{
  TWaveControlSnapshot snapshot(control, true, 1);
  snapshot.m_visibleRange = TFrameRange(882000, 882000 + 44099);
  TOp_ApplyWaveControlSnapshot previous(&control, snapshot);
  TOp_ApplyWaveControlSnapshot step(&control, snapshot);
  // Returns true with an empty mask: for a partial snapshot its own flags decide what is restored.
  // The two steps hold the same snapshot, and even so they must not merge.
  EXPECT_TRUE(step.ComputeChanges());
  EXPECT_EQ(step.m_changes, 0);
  EXPECT_FALSE(step.MergeWithPreviousOperation(&previous));
  // A kind-1 snapshot restores only what its flags say.
  snapshot.m_restoreView = false;
  snapshot.m_restoreCursor = true;
  snapshot.m_cursor = 777;
  TOp_ApplyWaveControlSnapshot partial(&control, snapshot);
  partial.Do();
  // The snapshot still holds the range at 882000, but with m_restoreView off the view stays at 0
  // and only the cursor moves.
  EXPECT_EQ(scene.GetFirstVisible(), 0);
  EXPECT_EQ(h.document->GetCursor(), 777);
}

TEST(TWaveControlSnapshot, RoundTripsInBothStreamsAndDefaultsToKindOne)
{
  TWaveControlSnapshot snapshot;
  // Too large for 32 bits, so a narrowing on the way through either stream would show.
  snapshot.m_cursor = 123456789012LL;
  snapshot.m_cursorChannels = 3;
  snapshot.m_verticalZoom = 2.5;
  snapshot.m_selection = TFrameRange(5, 12);
  snapshot.m_visibleRange = TFrameRange(0, 999);
  snapshot.m_name = "Verse";
  snapshot.m_restoreView = true;
  // m_restoreCursor is left unset on purpose of the check below: a mix of set and unset flags
  // shows if two of them are swapped.
  snapshot.m_restoreSelection = true;
  snapshot.m_kind = 2;
  for (auto mode : {TTaggedStream::kBinaryMode, TTaggedStream::kXmlMode}) {
    TTaggedOutputStream out(mode, "Test");
    snapshot.WriteState(out, "snap");
    TTaggedInputStream in(mode, out.GetAsByteArray());
    TWaveControlSnapshot read;
    ASSERT_TRUE(read.RestoreState(in, "snap"));
    EXPECT_EQ(read.m_cursor, snapshot.m_cursor);
    EXPECT_EQ(read.m_cursorChannels, 3);
    EXPECT_EQ(read.m_verticalZoom, 2.5);
    EXPECT_EQ(read.m_selection, TFrameRange(5, 12));
    EXPECT_EQ(read.m_visibleRange, TFrameRange(0, 999));
    EXPECT_EQ(read.m_name, "Verse");
    EXPECT_TRUE(read.m_restoreView);
    EXPECT_FALSE(read.m_restoreCursor);
    EXPECT_TRUE(read.m_restoreSelection);
    EXPECT_EQ(read.m_kind, 2);
    // The serial belongs to the object and is not restored from the stream.
    EXPECT_NE(read.m_serial, snapshot.m_serial);
    TWaveControlSnapshot missing;
    EXPECT_FALSE(missing.RestoreState(in, "other"));
  }
  // A section without "con" is a partial snapshot.
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Test");
  // Builds the section by hand with nothing but the cursor, stored under "car".
  out.MoveDown("snap");
  out.SetValue(42LL, "car");
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  TWaveControlSnapshot read;
  ASSERT_TRUE(read.RestoreState(in, "snap"));
  EXPECT_EQ(read.m_cursor, 42);
  EXPECT_EQ(read.m_kind, 1);
}

TEST(TWaveControlSnapshot, CopiesTakeNewSerialsAndAssignmentKeepsIt)
{
  TWaveControlSnapshot a;
  TWaveControlSnapshot b(a);
  std::unique_ptr<TWaveControlSnapshot> c(a.Clone());
  EXPECT_GT(b.m_serial, a.m_serial);
  EXPECT_GT(c->m_serial, b.m_serial);
  const int serial = b.m_serial;
  a.m_cursor = 99;
  // Assignment takes over the contents, but b keeps the serial it got when it was constructed.
  b = a;
  EXPECT_EQ(b.m_cursor, 99);
  EXPECT_EQ(b.m_serial, serial);
}

TEST(FrameRangeState, XmlTextsAndBinaryValues)
{
  TTaggedOutputStream out(TTaggedStream::kXmlMode, "Test");
  WriteFrameRangeState(TFrameRange(5, 12), out, "r");
  EXPECT_EQ(TTaggedInputStream(TTaggedStream::kXmlMode, out.GetAsByteArray()).GetValue(QString(), "r"),
            "5,12");
  struct TCase
  {
    const char* text;
    TFrameRange range;
  };
  // A missing second number becomes 0, an empty text gives 0 for both, and a space after the comma
  // is accepted. Each range starts as 99,99, so a value that was not written would show.
  const TCase cases[] = {{"5,12", {5, 12}}, {"7", {7, 0}}, {"", {0, 0}}, {"-3, 40", {-3, 40}}};
  for (const TCase& c : cases) {
    TTaggedOutputStream xml(TTaggedStream::kXmlMode, "Test");
    xml.SetValue(QString::fromLatin1(c.text), "r");
    TTaggedInputStream in(TTaggedStream::kXmlMode, xml.GetAsByteArray());
    TFrameRange range(99, 99);
    RestoreFrameRangeState(range, in, "r");
    EXPECT_EQ(range, c.range) << c.text;
  }
  TTaggedOutputStream binary(TTaggedStream::kBinaryMode, "Test");
  // A negative start and an end of 2 to the power of 40 check the sign and the full 64-bit width.
  WriteFrameRangeState(TFrameRange(-1, qint64(1) << 40), binary, "r");
  TTaggedInputStream in(TTaggedStream::kBinaryMode, binary.GetAsByteArray());
  TFrameRange range;
  RestoreFrameRangeState(range, in, "r");
  EXPECT_EQ(range, TFrameRange(-1, qint64(1) << 40));
  TFrameRange kept(3, 4);
  // A missing key leaves the range alone, unlike an empty text, which sets it to 0,0.
  RestoreFrameRangeState(kept, in, "missing");
  EXPECT_EQ(kept, TFrameRange(3, 4));
}
