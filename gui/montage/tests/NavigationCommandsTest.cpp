#include "gui/montage/TMontageNavigationCommands.h"
#include "gui/montage/tests/MontageCommandFixture.h"
#include "model/montage/TClip.h"

#include <cmath>

namespace {

class NavigationCommands : public MontageCommands
{
protected:
  void SetUp() override
  {
    MontageCommands::SetUp();
    TWave& wave = f.AddWave(kRate * 4);
    a = f.AddClip(wave, kRate, kRate, 0);
    b = f.AddClip(wave, 3 * kRate, kRate, 1, 0, kRate / 200);
    Settle();
  }
  TTrackArea& Area() { return *view->GetTrackArea(); }
  double Zoom() { return Area().GetZoom().m_samplesPerPixel; }
  static constexpr frame_t kRate = TMontageFixture::kRate;
  TClip* a = nullptr;
  TClip* b = nullptr;
};

} // namespace

TEST(ZoomPresets, EachPresetFitsItsDurationIntoTheWidth)
{
  EXPECT_DOUBLE_EQ(TMontageNavigationCommands::PresetZoom(2, 48000, 960), 100);
  EXPECT_DOUBLE_EQ(TMontageNavigationCommands::PresetZoom(0.02, 48000, 960), 1);
  EXPECT_DOUBLE_EQ(TMontageNavigationCommands::PresetZoom(2, 48000, 0), 0);
}

TEST_F(NavigationCommands, ZoomCommandsSetTheZoomAndOneToOneRecordsNothingWhenAlreadyThere)
{
  const double before = Zoom();
  Run("ActZoom_10SEC");
  EXPECT_NEAR(Zoom(), 10.0 * kRate / Area().width(), 1);
  Run("ActZoom1_1");
  EXPECT_EQ(Zoom(), 1);
  const int steps = view->GetNumUndoableOperations();
  Run("ActZoom1_1");
  EXPECT_EQ(view->GetNumUndoableOperations(), steps) << "no view step when already 1:1";
  Run("ActZoomMicroscope");
  EXPECT_DOUBLE_EQ(Zoom(), 1.0 / 32);
  // One page of the zoom wheel out: 1/32 x 2^(6/30) = 1/27.85, snapped out
  // to whole pixels per sample.
  Run("ActZoomOutAudio");
  EXPECT_DOUBLE_EQ(Zoom(), 1.0 / 27);
  // The view's history takes the zooms back: a run of the commands' zooms
  // is one step, the wheel's step one more.
  Run("ActNavigateBackwards");
  EXPECT_NEAR(Zoom(), 1.0 / 32, 0.002);
  Run("ActNavigateBackwards");
  EXPECT_DOUBLE_EQ(Zoom(), before);
  Run("ActNavigateForwards");
  Run("ActNavigateForwards");
  EXPECT_DOUBLE_EQ(Zoom(), 1.0 / 27);
}

TEST_F(NavigationCommands, FadeZoomsShowATenthOfASecondWithoutAFadeAndAHundredthAtLeast)
{
  FocusAt(kRate * 3 / 2, 0);
  Run("ActZoomClipFadeIn");
  // A tenth of a second from the start, widened by a fifth on each side.
  const frame_t d = kRate / 10, widen = (d + 1) / 5;
  EXPECT_NEAR(double(Area().FirstVisibleFrame()), double(kRate - widen), double(Zoom()));
  // Whole samples per pixel, rounded up so that the range fits.
  EXPECT_EQ(Zoom(), std::ceil(double(d + 2 * widen + 1) / Area().width()));
  EXPECT_EQ(view->GetTrackLayout().count, 1) << "only the clip's track";

  FocusAt(kRate * 7 / 2, 1);
  Run("ActZoomClipFadeOut");
  // The 5 ms fade shows a hundredth: fewer frames than pixels, so whole
  // pixels per sample, and the range's end stays in view.
  const frame_t h = kRate / 100;
  EXPECT_EQ(Zoom(), 1);
  EXPECT_EQ(Area().FirstVisibleFrame(), b->GetClipEnd() - h - (h + 1) / 5);
  EXPECT_GE(Area().LastVisibleFrame(), b->GetClipEnd());
}

TEST_F(NavigationCommands, TrackCommandsStopAtOneAndAtAllTracks)
{
  f.AddTracks(3);
  view->GetTrackLayout().SetVisibleTracks(0, 3, -1);
  EXPECT_FALSE(State("ActShowMoreTracks").enabled) << "all tracks shown";
  Run("ActShowLessTracks");
  Run("ActShowLessTracks");
  EXPECT_EQ(view->GetTrackLayout().count, 1);
  EXPECT_FALSE(State("ActShowLessTracks").enabled) << "one visible track";
  EXPECT_TRUE(State("ActShowMoreTracks").enabled);

  f.montage.SetFocusedTrack(0);
  EXPECT_FALSE(State("ActFocusOnPrevTrack").enabled);
  Run("ActFocusOnNextTrack");
  EXPECT_EQ(f.montage.GetFocusedTrack(), 1);
  EXPECT_GE(view->GetTrackLayout().RowOfTrack(1), 0) << "the focused track is scrolled into view";
  Run("ActFocusOnNextTrack");
  EXPECT_FALSE(State("ActFocusOnNextTrack").enabled);
}

TEST_F(NavigationCommands, ClipEdgesMoveTheCursorAndNothingPastTheLast)
{
  f.montage.SetCursor(kRate * 3 / 2, false, true);
  Run("ActMoveCursorToNextClip");
  EXPECT_EQ(f.montage.GetCursor(), a->GetClipEnd() + 1) << "inside a clip: to its end + 1";
  Run("ActMoveCursorToNextClip");
  EXPECT_EQ(f.montage.GetCursor(), b->GetClipStart());
  Run("ActMoveCursorToNextClip");
  const frame_t last = f.montage.GetCursor();
  EXPECT_EQ(last, b->GetClipEnd() + 1);
  Run("ActMoveCursorToNextClip");
  EXPECT_EQ(f.montage.GetCursor(), last) << "past the last clip nothing happens";
  Run("ActMoveCursorToPrevClip");
  EXPECT_EQ(f.montage.GetCursor(), b->GetClipStart());
  Run("ActMoveCursorToStart");
  EXPECT_EQ(f.montage.GetCursor(), 0);
  EXPECT_FALSE(State("ActMoveCursorToStart").enabled);
}

TEST_F(NavigationCommands, TheGridIsTheMontagesOption)
{
  f.montage.Options().showGrid = false;
  Run("ActMonShowGrid");
  EXPECT_TRUE(f.montage.GetOptions().showGrid);
  EXPECT_EQ(State("ActMonShowGrid"), (TCommandState{true, true}));
}
