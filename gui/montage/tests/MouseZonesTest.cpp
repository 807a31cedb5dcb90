#include "gui/montage/tests/MontageFixtures.h"

#include <gtest/gtest.h>

namespace {

// A stereo clip at frames 1000 to 5999 on the first track of two, shown
// at 10 frames a pixel: its columns are 100 to 599.
struct TZones : TMontageFixture
{
  std::unique_ptr<TMontageView> view;
  TClip* clip = nullptr;
  TZones()
  {
    AddTracks(2);
    TWave& source = AddWave(44100);
    clip = AddClip(source, 1000, 5000, 0);
    AddClip(source, 5000, 3000, 0); // overlaps the first from 5000 to 5999
    view = ShowView(montage);
    Area().SetZoom(0, 0, 10.0);
    Area().RebuildClipViews();
  }
  TTrackArea& Area() { return *view->GetTrackArea(); }
  const QRect& Row(int r) { return view->GetTrackLayout().rows[size_t(r)].rect; }
  TMouseZone At(int x, int y, Qt::KeyboardModifiers keys = Qt::NoModifier)
  {
    return Area().GetMouseZone(QPoint(x, y), false, keys);
  }
};

} // namespace

TEST(MouseZones, EachPartOfAClipStartsItsAction)
{
  TZones z;
  z.montage.SetCursor(0, false, false);
  const QRect row = z.Row(0);
  const int upper = row.top() + row.height() / 4 + 2, lower = row.bottom() - row.height() / 4 - 2;
  const struct
  {
    int x, y;
    EClipZoneAction action;
  } cases[] = {
      {300, row.top() + 2, EClipZoneAction::kCopyClips}, // the name band
      {300, upper, EClipZoneAction::kMoveClips},         // the upper channel
      {300, lower, EClipZoneAction::kMoveClips},         // the lower channel
      {100, upper, EClipZoneAction::kResizeStartAudioStays},
      {102, lower, EClipZoneAction::kResizeStartAudioStays},
      {797, upper, EClipZoneAction::kResizeEndAudioStays}, // the second clip's end
  };
  for (const auto& c : cases) {
    const TMouseZone zone = z.At(c.x, c.y);
    EXPECT_EQ(zone.kind, EMouseZoneKind::kClip) << c.x << "," << c.y;
    EXPECT_EQ(zone.action, c.action) << c.x << "," << c.y;
  }
  // The first clip's end edge lies under the second clip's body: an edge
  // wins over a body.
  EXPECT_EQ(z.At(599, upper).action, EClipZoneAction::kResizeEndAudioStays);
  EXPECT_EQ(z.At(300, upper).clip->clip, z.clip);
}

TEST(MouseZones, TheCursorSplitsAndWithShiftIsDragged)
{
  TZones z;
  z.montage.SetCursor(3000, false, false); // column 300
  const QRect row = z.Row(0);
  const int upper = row.top() + row.height() / 4 + 2;
  // Near the cursor the name band splits (the montage's "czo" bit 1).
  EXPECT_EQ(z.At(304, row.top() + 2).action, EClipZoneAction::kSplitAtCursor);
  EXPECT_EQ(z.At(305, row.top() + 2).action, EClipZoneAction::kCopyClips);
  for (const auto& [x, dragged] :
       {std::pair{299, true}, std::pair{303, true}, std::pair{298, false}, std::pair{304, false}})
    EXPECT_EQ(z.At(x, upper, Qt::ShiftModifier).action == EClipZoneAction::kDragCursor, dragged) << x;
}

TEST(MouseZones, ModifiersOfferCrossfadesEnvelopeRubberBandsAndZoom)
{
  TZones z;
  const QRect row = z.Row(0);
  const int upper = row.top() + row.height() / 4 + 2;
  EXPECT_EQ(z.At(550, upper, Qt::ControlModifier).action, EClipZoneAction::kMoveCrossfade);
  EXPECT_EQ(z.At(550, upper, Qt::ShiftModifier).action, EClipZoneAction::kResizeCrossfade);
  EXPECT_NE(z.At(550, upper, Qt::ControlModifier | Qt::ShiftModifier).action,
            EClipZoneAction::kMoveCrossfade);
  EXPECT_EQ(z.At(300, upper, Qt::AltModifier).action, EClipZoneAction::kRubberEnvelopePoints);
  EXPECT_EQ(z.At(100, upper, Qt::AltModifier).action, EClipZoneAction::kResizeStartAudioStays);
  // Empty places: time selection, or zoom with Control.
  EXPECT_EQ(z.At(900, upper).kind, EMouseZoneKind::kEmptyPlace);
  EXPECT_EQ(z.At(900, upper, Qt::ControlModifier).kind, EMouseZoneKind::kZoom);
  EXPECT_EQ(z.At(900, upper, Qt::ControlModifier | Qt::ShiftModifier).kind, EMouseZoneKind::kNowhere);
  // Above the rows: the marker band and the ruler.
  EXPECT_EQ(z.At(300, 2).kind, EMouseZoneKind::kMarkerBand);
  EXPECT_EQ(z.At(300, z.Area().MarkerBandHeight() + 2).kind, EMouseZoneKind::kTimeRuler);
}

TEST(MouseZones, TheSelectionEdgesOfAParticipatingTrackAreZones)
{
  TZones z;
  z.montage.GetTrack(1)->SetInTimeSelection(true);
  z.montage.SetSelection(2000, 2999, false); // columns 200 to 299
  const int y = z.Row(1).center().y();
  EXPECT_EQ(z.At(193, y).kind, EMouseZoneKind::kSelectionStart);
  EXPECT_EQ(z.At(192, y).kind, EMouseZoneKind::kEmptyPlace);
  EXPECT_EQ(z.At(305, y).kind, EMouseZoneKind::kSelectionEnd);
  EXPECT_EQ(z.At(250, y, Qt::ControlModifier | Qt::ShiftModifier).kind, EMouseZoneKind::kSlideSelection);
  // The first track takes no part: its clip body is a clip zone there.
  EXPECT_EQ(z.At(200, z.Row(0).center().y()).kind, EMouseZoneKind::kClip);
  // A folded track is one zone.
  z.montage.GetTrack(1)->SetFolded(true);
  z.view->GetTrackLayout().SetVisibleTracks(0, 2, -1);
  z.Area().SetNeedsLayout();
  EXPECT_EQ(z.At(250, z.Row(1).center().y()).kind, EMouseZoneKind::kFoldedTrack);
}
