#include "gui/montage/TMagneticAction.h"
#include "gui/montage/tests/MontageFixtures.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// A view at 1 frame a pixel, so that columns are frames.
struct TSnapping : TMontageFixture
{
  std::unique_ptr<TMontageView> view;
  TClip* clip = nullptr;
  TSnapping()
  {
    AddTracks(2);
    clip = AddClip(AddWave(44100), 200, 100, 0); // frames 200 to 299
    view = ShowView(montage);
    Area().SetZoom(0, 0, 1.0);
    Area().RebuildClipViews();
  }
  TTrackArea& Area() { return *view->GetTrackArea(); }
  TMagnetArray& Magnets() { return Area().Magnets(); }
  const TMontageMagnet* Find(int dragged, int x, int track = -1, const void* excluded = nullptr)
  {
    return Magnets().FindMagnet2({dragged, x}, {}, excluded, track, -1).magnet;
  }
};

} // namespace

TEST(MagneticSnapping, AMagnetCatchesFromFourPixelsButNotFromFive)
{
  TSnapping s;
  for (const auto& [x, caught] :
       {std::pair{196, true}, std::pair{204, true}, std::pair{195, false}, std::pair{205, false}}) {
    const TMontageMagnet* magnet = s.Find(TMagnetArray::kLeftClipEdge, x);
    EXPECT_EQ(magnet != nullptr, caught) << x;
    if (magnet) {
      EXPECT_EQ(magnet->kind, TMagnetArray::kLeftClipEdge);
      EXPECT_EQ(magnet->position, 200);
    }
  }
  // The right edge magnet is the frame after the clip's last one.
  const TMontageMagnet* end = s.Find(TMagnetArray::kLeftClipEdge, 299);
  ASSERT_TRUE(end);
  EXPECT_EQ(end->kind, TMagnetArray::kRightClipEdge);
  EXPECT_EQ(end->position, 300);
}

TEST(MagneticSnapping, WhatEachDraggedKindMaySnapTo)
{
  TSnapping s;
  s.montage.SetCursor(0, false, false);
  s.montage.SetSelection(100, 149, false);
  s.Magnets().Refresh(TAbstractMagnetArray::kCursor | TAbstractMagnetArray::kLeftSelectionEdge |
                          TAbstractMagnetArray::kRightSelectionEdge | TMagnetArray::kMontageStart,
                      false, nullptr);
  // The start of the montage and the cursor share column 0: a magnet as
  // near as the best so far starts the final group, so the later (the
  // cursor) wins, while a farther one after it joins its group.
  const TMontageMagnet* start = s.Find(TMagnetArray::kLeftClipEdge, 1);
  ASSERT_TRUE(start);
  EXPECT_EQ(start->kind, TAbstractMagnetArray::kCursor);
  s.Magnets().Add(TMagnetArray::kCuePoint, 2, QRect(QPoint(2, 0), QPoint(3, 10)), nullptr, -1);
  EXPECT_EQ(s.Find(TMagnetArray::kLeftClipEdge, 0)->kind, TMagnetArray::kCuePoint); // farther, higher kind
  s.Magnets().Refresh(TMagnetArray::kCuePoint, false, nullptr);
  // A right clip edge never snaps to the montage's start; the cursor never to itself.
  EXPECT_EQ(s.Find(TMagnetArray::kRightClipEdge, 1)->kind, TAbstractMagnetArray::kCursor);
  EXPECT_EQ(s.Find(TAbstractMagnetArray::kCursor, 1)->kind, TMagnetArray::kMontageStart);
  // The right selection edge magnet is the frame after the selection.
  const TMontageMagnet* right = s.Find(TMagnetArray::kLeftClipEdge, 150);
  ASSERT_TRUE(right);
  EXPECT_EQ(right->kind, TAbstractMagnetArray::kRightSelectionEdge);
  EXPECT_EQ(right->position, 150);
  // A selection edge does not snap to the other edge.
  EXPECT_EQ(s.Find(TAbstractMagnetArray::kLeftSelectionEdge, 150), nullptr);
  // An unknown dragged kind snaps to nothing.
  EXPECT_EQ(s.Find(2048, 200), nullptr);
}

TEST(MagneticSnapping, NothingSnapsWithMagnetismOffOrToAClipBeingDragged)
{
  TSnapping s;
  s.montage.Options().snapping = false;
  EXPECT_EQ(s.Find(TMagnetArray::kLeftClipEdge, 200), nullptr);
  s.montage.Options().snapping = true;
  s.Magnets().SetOwnerActive(s.clip, false);
  EXPECT_EQ(s.Find(TMagnetArray::kLeftClipEdge, 200), nullptr);
  s.Magnets().SetOwnerActive(s.clip, true);
  EXPECT_EQ(s.Find(TMagnetArray::kLeftClipEdge, 200, -1, s.clip), nullptr); // excluded owner
  EXPECT_TRUE(s.Find(TMagnetArray::kLeftClipEdge, 200));
  // Kinds the montage does not enable catch nothing.
  s.montage.Options().magnetTargets &= ~TMagnetArray::kLeftClipEdge;
  EXPECT_EQ(s.Find(TMagnetArray::kLeftClipEdge, 200), nullptr);
}

TEST(MagneticSnapping, OnlyTheFirstFortyNearMagnetsAreWeighed)
{
  TSnapping s;
  for (int i = 0; i < TMagnetArray::kMaxCandidates; ++i)
    s.Magnets().Add(TMagnetArray::kCuePoint, 500, QRect(QPoint(504, 0), QPoint(505, 10)), nullptr, -1);
  s.Magnets().Add(TMagnetArray::kCuePoint, 501, QRect(QPoint(501, 0), QPoint(502, 10)), nullptr, -1);
  const TMagnetHit hit = s.Magnets().FindMagnet2({TMagnetArray::kLeftClipEdge, 501}, {}, nullptr, -1, -1);
  ASSERT_TRUE(hit.magnet);
  EXPECT_EQ(hit.magnet->position, 500); // the nearer 41st is never seen
  EXPECT_EQ(hit.distance, 3);
}

TEST(MagneticSnapping, ATrackMagnetBeatsANearerOneElsewhereAndTheLaterPointWinsTies)
{
  TSnapping s;
  TClip* other = s.AddClip(*s.waves.front(), 203, 100, 1); // starts at 203 on the second track
  s.Area().SetNeedsLayout();
  s.Area().RebuildClipViews();
  // On the second track the second clip's edge is taken although the
  // first's is nearer.
  const TMagnetHit hit = s.Magnets().FindMagnet2({TMagnetArray::kLeftClipEdge, 201}, {}, nullptr, 1, -1);
  ASSERT_TRUE(hit.magnet);
  EXPECT_EQ(hit.magnet->owner, other);
  EXPECT_TRUE(hit.onTrack);
  // Two points at the same distance from magnets of one kind: the later.
  const TMagnetHit tie = s.Magnets().FindMagnet2({TMagnetArray::kLeftClipEdge, 198},
                                                 {TMagnetArray::kLeftClipEdge, 205}, nullptr, -1, -1);
  ASSERT_TRUE(tie.magnet);
  EXPECT_EQ(tie.point, 1);
  EXPECT_EQ(tie.magnet->owner, other);
}

TEST(MagneticSnapping, TheFeedbackNamesTheMagnetOnceAndFollowsThePointer)
{
  TSnapping s;
  TMagneticAction action(&s.Area(), false, true);
  const TMontageMagnet* edge = s.Find(TMagnetArray::kLeftClipEdge, 202);
  const QPoint pointer(202, s.view->GetTrackLayout().rows[0].rect.center().y());
  EXPECT_EQ(action.Show(pointer, edge, 0), 200);
  ASSERT_TRUE(action.Popup());
  EXPECT_EQ(action.Popup()->text(), QStringLiteral("Left Clip Edge"));
  QLabel* first = action.Popup();
  action.Show(pointer + QPoint(1, 0), edge, 0);
  EXPECT_EQ(action.Popup(), first); // the same magnet keeps its popup
  ASSERT_TRUE(s.Area().SnapLine());
  EXPECT_EQ(s.Area().SnapLine()->x(), 200);
  // Without a magnet: the frame under the pointer, the last of its column
  // for orientation 1.
  s.Area().SetZoom(0, 0, 10.0);
  EXPECT_EQ(action.Show(QPoint(30, pointer.y()), nullptr, 0), 300);
  EXPECT_EQ(action.Show(QPoint(30, pointer.y()), nullptr, 1), 309);
  EXPECT_FALSE(action.Popup());
  action.Clear();
  EXPECT_FALSE(s.Area().SnapLine());
}
