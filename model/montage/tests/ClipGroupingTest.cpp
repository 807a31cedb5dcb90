#include "model/montage/ClipGrouping.h"

#include "model/montage/tests/MontageGestureFixture.h"
#include "model/montage/tests/NamedMedia.h"

#include <gtest/gtest.h>

namespace {

struct ClipGrouping : MontageGestureFixture
{
  ~ClipGrouping() override { montage.Clips().DeleteAll(); }
  QStringList Selected() const
  {
    QStringList names;
    for (const TClip* clip : montage.Clips())
      if (clip->IsSelected())
        names << clip->GetName();
    return names;
  }
};

} // namespace

TEST_F(ClipGrouping, TouchingClipsJoinTheMoveThroughRepeatedPasses)
{
  TClip* a = Place("A", 0, 0, 100);
  Place("B", 0, 100, 100);  // adjoins A
  Place("C", 0, 150, 100);  // overlaps B
  Place("D", 0, 1000, 100); // apart
  Place("E", 1, 50, 100);   // another track
  a->Select();
  montage.Options().touchingClipGrouping = kGroupOnTrack;
  ExtendSelectionForMove(montage, 0);
  EXPECT_EQ(Selected(), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(RestoreSavedSelection(montage), 2);
  montage.Options().touchingClipGrouping = kGroupAcrossTracks;
  ExtendSelectionForMove(montage, 0);
  EXPECT_EQ(Selected(), (QStringList{"A", "B", "C", "E"}));
}

TEST_F(ClipGrouping, RippleCarriesTheLaterClipsOfTheTrackOrOfAllTracks)
{
  TClip* moved = Place("moved", 1, 1000, 100);
  Place("later", 1, 5000, 100);
  Place("earlier", 1, 0, 100);
  Place("other", 0, 6000, 100);
  TClip* locked = Place("locked", 1, 7000, 100);
  locked->SetFlags(locked->GetFlags() | TClip::kLocked);
  moved->Select();
  bool single = false;
  EXPECT_EQ(ExtendSelectionForMove(montage, 1, &single), 1);
  EXPECT_EQ(Selected(), (QStringList{"moved", "later"}));
  EXPECT_TRUE(single);
  RestoreSavedSelection(montage);
  EXPECT_EQ(ExtendSelectionForMove(montage, 2, &single), 2);
  EXPECT_EQ(Selected(), (QStringList{"moved", "later", "other"}));
  EXPECT_FALSE(single);
}

TEST_F(ClipGrouping, GroupsDropFixedClipsAndLinkedChainsEnd)
{
  TClip* a = Place("A", 0, 0, 100);
  TClip* b = Place("B", 0, 100, 100);
  Place("C", 0, 500, 100);
  ASSERT_EQ(ClipGroups(montage, kGroupOnTrack, -1, false).size(), 2);
  EXPECT_EQ(ClipGroups(montage, kNoGrouping, -1, false).size(), 3);
  b->SetFlags(b->GetFlags() | TClip::kTimeLocked);
  EXPECT_EQ(ClipGroups(montage, kGroupOnTrack, -1, false).size(), 1) << "the group holding B is dropped";

  a->SetSecondId(b->GetId());
  b->SetSecondId(a->GetId());
  EXPECT_EQ(LinkedClipChain(montage, *a), QList<TClip*>{b}) << "two linked clips, no endless loop";
  a->Select();
  ExtendSelectionForMove(montage, 0);
  EXPECT_EQ(Selected(), QStringList{"A"}) << "a fixed clip never comes along";
}

TEST_F(ClipGrouping, OnlyAnEndEdgeResizeSelectsTheRipple)
{
  static TNamedMedia medium(2, 44100, 1000);
  TClip* resized = Place("resized", 0, 0, 100);
  Place("after", 0, 500, 100);
  Place("other track", 1, 500, 100);
  EXPECT_EQ(SelectRippleForResize(montage, 1, *resized, 0x2), -1) << "no medium";
  resized->MediaReference().SetMedia(&medium);
  EXPECT_EQ(SelectRippleForResize(montage, 1, *resized, 0x5), 0) << "a start edge";
  EXPECT_EQ(Selected(), QStringList{"resized"});
  EXPECT_EQ(SelectRippleForResize(montage, 1, *resized, 0xa), 1);
  EXPECT_EQ(Selected(), (QStringList{"resized", "after"}));
  EXPECT_EQ(SelectRippleForResize(montage, 2, *resized, 0xa), 2);
  resized->MediaReference().SetMedia(nullptr);
}
