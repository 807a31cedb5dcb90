#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "gui/appkit/AutoScrollSuppression.h"
#include "gui/appkit/TStatusBarLabel.h"
#include "gui/montage/tests/MontageFixtures.h"
#include "gui/themes/DisplayThemes.h"
#include "gui/viewbase/TMontageViewOptions.h"
#include "gui/waveview/TWaveViewAnswer.h"
#include "gui/waveview/WaveMouseSupport.h"
#include "model/audio/AudioObjectHooks.h"
#include "model/montage/MontageGlobalSettings.h"
#include "model/montage/TMontageSignaler.h"
#include "model/montage/TMontageViewDelayedMemento.h"

#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(TMontageView, ClosingAndReopeningShowsTheRangeAndTracksOfTheClosedView)
{
  TMontageFixture f;
  f.AddTracks(8);
  f.AddClip(f.AddWave(44100 * 60), 0, 44100 * 60, 0);
  {
    // The inner block ends this view's life, and closing is what leaves the range and tracks with
    // the montage for the second view.
    auto view = ShowView(f.montage);
    view->GetTrackLayout().SetVisibleTracks(2, 3, -1);
    view->GetTrackArea()->SetVisibleRange(TFrameRange(44100 * 10, 44100 * 20));
  }
  EXPECT_EQ(f.montage.GetAttachedView(), nullptr);
  auto view = ShowView(f.montage);
  const TFrameRange shown = view->GetTrackArea()->VisibleFrameRange();
  // The range needs only be near what was asked: within 441 frames (10 ms) at the start and 882
  // (20 ms) at the end. The tracks must match exactly.
  EXPECT_NEAR(double(shown.first), 44100.0 * 10, 44100 / 100);
  EXPECT_NEAR(double(shown.last), 44100.0 * 20, 44100 / 50);
  EXPECT_EQ(view->GetTrackLayout().first, 2);
  EXPECT_EQ(view->GetTrackLayout().count, 3);
}

TEST(TMontageView, TheMontageFileTakesTheOpenViewsRangeAndTracksAndTheNextViewShowsThem)
{
  TMontageFixture f;
  f.AddTracks(8);
  f.AddClip(f.AddWave(44100 * 60), 0, 44100 * 60, 0);
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Test");
  TMontageViewDelayedMemento shown;
  {
    auto view = ShowView(f.montage);
    view->GetTrackLayout().SetVisibleTracks(1, 4, -1);
    view->GetTrackArea()->SetVisibleRange(TFrameRange(44100 * 30, 44100 * 40));
    // Read back from the view rather than copied from the request, because the view may settle on
    // a slightly different range and the comparison below is exact.
    shown.visibleFrames = view->GetTrackArea()->VisibleFrameRange();
    // Has to run while the view is open: the section describes what that view shows now.
    WriteViewMementoSection(f.montage, out);
  }
  // A memento of the closed view is kept, then replaced by the file's.
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  ReadViewMementoSection(f.montage, in);
  ASSERT_TRUE(StoredViewMemento(f.montage));
  EXPECT_EQ(StoredViewMemento(f.montage)->visibleFrames, shown.visibleFrames);
  EXPECT_EQ(StoredViewMemento(f.montage)->firstTrack, 1);
  EXPECT_EQ(StoredViewMemento(f.montage)->trackCount, 4);
  auto view = ShowView(f.montage);
  // A memento serves one opening only. The new view consumes it, so a later view cannot start from
  // an outdated one.
  EXPECT_EQ(StoredViewMemento(f.montage), nullptr) << "the view took it";
  EXPECT_NEAR(double(view->GetTrackArea()->VisibleFrameRange().first), 44100.0 * 30, 44100 / 100);
  EXPECT_EQ(view->GetTrackLayout().first, 1);
  EXPECT_EQ(view->GetTrackLayout().count, 4);
}

TEST(TMontageView, ARememberedRangeShorterThanATenthOfASecondShowsTheWholeMontage)
{
  TMontageFixture f;
  f.AddTracks(2);
  f.AddClip(f.AddWave(44100 * 60), 0, 44100 * 60, 0);
  TMontageViewDelayedMemento tiny;
  // With both ends counted this is 1000 to 5408, or 4409 frames, one less than the 4410 of a tenth
  // of a second.
  tiny.visibleFrames = TFrameRange(1000, 1000 + 44100 / 10 - 2);
  StoreViewMemento(f.montage, &tiny);
  auto view = ShowView(f.montage);
  const TFrameRange whole = view->GetTrackArea()->VisibleFrameRange();
  // The view may show more than the clip but not less, so the bounds are one-sided around frames 0
  // to 2645999.
  EXPECT_LE(whole.first, 0);
  EXPECT_GE(whole.last, 44100 * 60 - 1);
}

TEST(TMontageView, RowsShareTheHeightByChannelsAndFoldedTracksKeepTheirRow)
{
  TMontageFixture f;
  f.AddTracks(3);
  f.montage.GetTrack(1)->SetChannelCount(1);
  auto view = ShowView(f.montage, QSize(1000, 700));
  TTrackLayout& layout = view->GetTrackLayout();
  // True from the call or three rows already there will do, since the freshly opened view may show
  // all the tracks without any change.
  ASSERT_TRUE(layout.SetVisibleTracks(0, 3, -1) || layout.rows.size() == 3);
  ASSERT_EQ(layout.rows.size(), 3u);
  const int stereo = layout.rows[0].rect.height(), mono = layout.rows[1].rect.height();
  // Heights are whole pixels, hence the tolerance of 2. The rows weigh 2, 1 and 2 channels, so 500
  // pixels would split into 200, 100 and 200.
  EXPECT_NEAR(stereo, 2 * mono, 2);
  EXPECT_EQ(layout.rows[0].rect.top(), layout.top);
  // QRect's bottom() is top + height - 1, the last pixel inside. Adding 1 therefore means rows
  // touch without gap or overlap, and the last row ends exactly on the available height.
  for (size_t r = 1; r < layout.rows.size(); ++r)
    EXPECT_EQ(layout.rows[r].rect.top(), layout.rows[r - 1].rect.bottom() + 1);
  EXPECT_EQ(layout.rows.back().rect.bottom(), layout.top + layout.availableHeight - 1);
  // A folded track leaves the sharing and takes a fixed height. The layout is asked again
  // afterwards, and the other two divide the rest by the same 2 to 1 rule.
  f.montage.GetTrack(0)->SetFolded(true);
  layout.SetVisibleTracks(0, 3, -1);
  EXPECT_EQ(layout.rows[0].rect.height(), TTrackLayout::kFoldedRowHeight);
  EXPECT_NEAR(layout.rows[2].rect.height(), 2 * layout.rows[1].rect.height(), 2);
  // A track that must show pulls the block to it.
  layout.SetVisibleTracks(0, 1, 2);
  // The block was asked to start at track 0 with one row, but track 2 had to show, so the row
  // moves there. Rows are indexed by position, not by track, and a track without a row gives -1.
  ASSERT_EQ(layout.rows.size(), 1u);
  EXPECT_EQ(layout.rows[0].track, 2);
  EXPECT_EQ(layout.RowOfTrack(0), -1);
}

TEST(TMontageView, TheSignalerRelaysTheActiveMontageViewOnly)
{
  TMontageFixture f;
  f.AddTracks(2);
  f.AddClip(f.AddWave(44100 * 10), 0, 44100 * 10, 0);
  auto view = ShowView(f.montage);
  TMontageSignaler& signaler = TMontageSignaler::Instance();
  // Both spies listen before the view is activated, so the counts also prove that activating sends
  // one activation and no range.
  QSignalSpy ranges(&signaler, &TMontageSignaler::SignalNewVisibleRange);
  QSignalSpy activations(&signaler, &TMontageSignaler::SignalNewActiveMontage);
  ASSERT_TRUE(signaler.SetActiveView(view.get()));
  EXPECT_FALSE(signaler.SetActiveView(view.get())); // again: nothing changes
  EXPECT_EQ(activations.count(), 1);
  view->GetTrackArea()->ScrollTo(1000);
  EXPECT_EQ(ranges.count(), 1);
  // Another kind of view takes over: nothing more arrives.
  TWave& wave = f.AddWave(1000);
  std::unique_ptr<TView> waveView(CreateWaveView(wave, nullptr));
  signaler.SetActiveView(waveView.get());
  EXPECT_EQ(signaler.GetActiveMontage(), nullptr);
  view->GetTrackArea()->ScrollTo(2000);
  EXPECT_EQ(ranges.count(), 1);
  // The signaler outlives this test while both views end with it, so neither may stay behind as
  // the active one.
  signaler.SetActiveView(nullptr);
}

TEST(TMontageView, TheZoomIndicatorAndTheMousePositionFollowTheTrackArea)
{
  TMontageFixture f;
  f.AddTracks(2);
  f.AddClip(f.AddWave(44100 * 10), 0, 44100 * 10, 0);
  auto view = ShowView(f.montage);
  TTrackArea& area = *view->GetTrackArea();
  // One frame per pixel from frame 0 on, so the mouse at x = 441 below stands on frame 441.
  area.SetZoom(0, 0, 1.0);
  EXPECT_EQ(view->ZoomButton()->text(), area.GetZoom().GetZoomText());
  QMouseEvent move(QEvent::MouseMove, QPointF(441, 60), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&area, &move);
  EXPECT_EQ(view->PositionLabel()->text(), f.montage.GetRulerFormat().FormatPosition(441, true));
  // The range indicator: the length a rendering writes (to the last clip's
  // end, not the time kept after it), then the selection's.
  f.AddClip(*f.waves.front(), 44100 * 20, 44100, 1);
  // The second clip starts at 20 s and lasts 1 s, ending at 21 s. The montage's own length must be
  // greater, or the next check could not tell the two apart.
  ASSERT_GT(f.montage.GetLength(), 44100 * 21);
  EXPECT_EQ(view->RangeButton()->text(), f.montage.GetRulerFormat().FormatLength(44100 * 21));
  // Both ends belong to the selection: 199 - 100 + 1 = 100 frames.
  f.montage.SetSelection(100, 199, false);
  EXPECT_EQ(view->RangeButton()->text(), f.montage.GetRulerFormat().FormatLength(100));
}

namespace {

// The engine as far as the view asks it: whether the montage plays and where.
struct TPlayingAt : IAudioPlaybackHook
{
  bool playing = false;
  frame_t position = 0;
  // The document asked about is ignored, so every montage gets the same answer.
  bool IsPlayingDocument(const TAudioObject&) const override { return playing; }
  frame_t GetPlaybackPosition(const TAudioObject&, int) const override { return position; }
};

} // namespace

TEST(TMontageView, FollowsPlaybackPageByPageAndDrawsThePlaybackCursor)
{
  // Declared before the hook that points to it, and the view after both: locals end in reverse
  // order, so the view is gone before the hook, and the hook before the engine.
  TPlayingAt engine;
  TScopedHook<THook<IAudioPlaybackHook>> hook(g_audioPlaybackHook, &engine);
  TMontageFixture f;
  f.AddTracks(2);
  f.AddClip(f.AddWave(44100 * 60), 0, 44100 * 60, 0);
  auto view = ShowView(f.montage);
  TTrackArea& area = *view->GetTrackArea();
  area.SetZoom(0, 0, 100.0);
  // Counted after the zoom, so the later comparison shows that turning the page for playback adds
  // no undo step.
  const int steps = view->GetNumUndoableOperations();
  engine.playing = true;
  engine.position = 44100 * 30;
  view->PlaybackStateChanged();
  EXPECT_EQ(area.FirstVisibleFrame(), 44100 * 30); // the page turned to the playing position
  EXPECT_EQ(view->GetNumUndoableOperations(), steps);
  // Inside the page the view stays, and the playback cursor moves.
  engine.position += 100 * 200;
  view->FollowPlayback();
  EXPECT_EQ(area.FirstVisibleFrame(), 44100 * 30);
  const QImage shown = area.grab().toImage();
  EXPECT_EQ(shown.pixelColor(200, view->GetTrackLayout().rows[0].rect.top() + 5),
            MontageColorSet().playbackCursor);
  // Stopped, the poll goes to sleep after a while and the view stays.
  engine.playing = false;
  // Stopping does not end the following at once. It takes a run of idle polls, made here by
  // calling the poll directly.
  EXPECT_TRUE(view->IsFollowingPlayback());
  for (int i = 0; i < TMontageView::kIdlePollsBeforeSleep; ++i)
    view->FollowPlayback();
  EXPECT_FALSE(view->IsFollowingPlayback());
  EXPECT_EQ(area.FirstVisibleFrame(), 44100 * 30);
}

TEST(TMontageView, TheScrollOnPlayModeDecidesHowTheViewFollowsThePlayingPosition)
{
  TPlayingAt engine;
  TScopedHook<THook<IAudioPlaybackHook>> hook(g_audioPlaybackHook, &engine);
  // The mode is a program-wide setting, kept here to be put back at the end.
  const int kept = MontageSettings().scrollOnPlay;
  TMontageFixture f;
  f.AddTracks(1);
  f.AddClip(f.AddWave(44100 * 120), 0, 44100 * 120, 0);
  auto view = ShowView(f.montage);
  TTrackArea& area = *view->GetTrackArea();
  area.SetZoom(0, 0, 100.0);
  // The last visible frame counts too, hence the + 1. The expected positions are built from this
  // length, so the test does not depend on the window's width.
  const frame_t length = area.LastVisibleFrame() - area.FirstVisibleFrame() + 1;
  const frame_t half = length / 2;
  engine.playing = true;
  struct TStep
  {
    frame_t scrolledTo; // the first visible frame before the step
    frame_t playing;
    frame_t shownFrom; // and after it
  };
  struct TRow
  {
    int mode;
    std::vector<TStep> steps;
  };
  // The middle of the 120 s clip, far enough from both ends that neither limits where the view may
  // scroll.
  const frame_t far = 44100 * 60;
  const TRow rows[] = {
      // Steady: the view never moves, the position may leave it.
      {kSteadyView, {{0, far, 0}, {0, length / 3, 0}}},
      // Following: inside the view it stays, outside the page turns.
      {kViewFollowsPlayback, {{0, length / 3, 0}, {0, far, far}, {far, far + 100, far}}},
      // Scrolling: the position stays in the middle, from the start's half
      // on; before it the view stays at the start.
      {kScrollingView,
       {{0, length / 3, 0},
        {0, half + 5000, 5000},
        {0, far, far - half},
        {far, far + 20000, far + 20000 - half}}},
  };
  for (const TRow& row : rows) {
    MontageSettings().scrollOnPlay = row.mode;
    for (const TStep& step : row.steps) {
      SCOPED_TRACE(testing::Message() << "mode " << row.mode << " playing at " << step.playing);
      // Sets the start anew for each step, so no step depends on where the one before left the
      // view.
      area.ScrollTo(step.scrolledTo);
      engine.position = step.playing;
      view->FollowPlayback();
      EXPECT_EQ(area.FirstVisibleFrame(), step.shownFrom);
    }
  }
  // While a gesture runs, not even the scrolling view moves.
  {
    TScrollOnPlaySuspension gesture;
    // The table's last row left the scrolling mode on, which would go to far - half from here.
    // Staying at 0 is therefore the suspension's doing.
    area.ScrollTo(0);
    engine.position = far;
    view->FollowPlayback();
    EXPECT_EQ(area.FirstVisibleFrame(), 0);
  }
  engine.playing = false;
  MontageSettings().scrollOnPlay = kept;
}

// While a command holds a suppression the track area keeps the range it
// shows: scrolling to a position and zooming to a range do nothing, until
// the last of nested suppressions ends.
TEST(TMontageView, ASuppressionKeepsTheTrackAreaWhereItIs)
{
  TMontageFixture f;
  f.AddTracks(2);
  f.AddClip(f.AddWave(44100 * 60), 0, 44100 * 60, 0);
  auto view = ShowView(f.montage);
  TTrackArea& area = *view->GetTrackArea();
  area.SetVisibleRange(TFrameRange(44100 * 10, 44100 * 20));
  const TFrameRange kept = area.VisibleFrameRange();
  // Lies wholly outside the 10 to 20 s shown, so any scroll that got through would change the
  // range.
  const TFrameRange elsewhere(44100 * 40, 44100 * 45);
  {
    const TScopedAutoScrollSuppression outer;
    {
      const TScopedAutoScrollSuppression inner;
      area.ScrollToPosition(elsewhere, 10, false);
    }
    // The inner suppression has ended, but the outer one still holds.
    EXPECT_TRUE(IsAutoScrollSuppressed());
    area.SetVisibleRange(elsewhere);
    area.ScrollToPosition(elsewhere, 0, true);
    EXPECT_EQ(area.VisibleFrameRange(), kept);
  }
  EXPECT_FALSE(IsAutoScrollSuppressed());
  // The counter-check: the same kind of call does move the area once nothing holds it, so the
  // equality above was not just a call without effect.
  area.ScrollToPosition(elsewhere, 0, false);
  EXPECT_NE(area.VisibleFrameRange(), kept);
}
