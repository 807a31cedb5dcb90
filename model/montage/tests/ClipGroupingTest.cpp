/*
 * Checks which other clips come along when clips are moved, rippled, resized at an edge or dragged
 * as a group. The tests place named clips, call a selection or grouping function on the montage,
 * and compare its count and the names of the selected clips, or the positions after the move.
 * Extending a selection saves the one before it, so a test that extends twice restores the saved
 * one in between.
 */
#include "model/montage/ClipGrouping.h"

#include "model/montage/tests/MontageGestureFixture.h"
#include "model/montage/tests/NamedMedia.h"

#include <gtest/gtest.h>

namespace {

struct ClipGrouping : MontageGestureFixture
{
  ~ClipGrouping() override { montage.Clips().DeleteAll(); }
  // Names come in the order of the montage's clip list, not by start time: in the first test E, at
  // 50, is listed after C, at 150.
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
  // A ends at 99 and C starts at 150, so C does not touch A and can join only through B, which
  // reaches from 100 to 199.
  a->Select();
  montage.Options().touchingClipGrouping = kGroupOnTrack;
  ExtendSelectionForMove(montage, ERippleMode::kOff);
  EXPECT_EQ(Selected(), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(RestoreSavedSelection(montage), 2);
  montage.Options().touchingClipGrouping = kGroupAcrossTracks;
  ExtendSelectionForMove(montage, ERippleMode::kOff);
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
  EXPECT_EQ(ExtendSelectionForMove(montage, ERippleMode::kTrack, &single), 1);
  EXPECT_EQ(Selected(), (QStringList{"moved", "later"}));
  EXPECT_TRUE(single);
  // Goes back to "moved" alone, so that the count of 2 below covers both "later" and "other".
  RestoreSavedSelection(montage);
  EXPECT_EQ(ExtendSelectionForMove(montage, ERippleMode::kAllTracks, &single), 2);
  EXPECT_EQ(Selected(), (QStringList{"moved", "later", "other"}));
  EXPECT_FALSE(single);
}

TEST_F(ClipGrouping, GroupsDropFixedClipsAndLinkedChainsEnd)
{
  TClip* a = Place("A", 0, 0, 100);
  TClip* b = Place("B", 0, 100, 100);
  Place("C", 0, 500, 100);
  // A and B adjoin and form one group, C is a group by itself.
  ASSERT_EQ(ClipGroups(montage, kGroupOnTrack, -1, false).size(), 2);
  EXPECT_EQ(ClipGroups(montage, kNoGrouping, -1, false).size(), 3);
  b->SetFlags(b->GetFlags() | TClip::kTimeLocked);
  EXPECT_EQ(ClipGroups(montage, kGroupOnTrack, -1, false).size(), 1) << "the group holding B is dropped";

  // The ids point at each other: from A the chain leads to B and back to A, where it has to stop.
  // The clip it starts from is not part of the result.
  a->SetSecondId(b->GetId());
  b->SetSecondId(a->GetId());
  EXPECT_EQ(LinkedClipChain(montage, *a), QList<TClip*>{b}) << "two linked clips, no endless loop";
  a->Select();
  ExtendSelectionForMove(montage, ERippleMode::kOff);
  EXPECT_EQ(Selected(), QStringList{"A"}) << "a fixed clip never comes along";
}

TEST_F(ClipGrouping, OnlyAnEndEdgeResizeSelectsTheRipple)
{
  static TNamedMedia medium(2, 44100, 1000);
  TClip* resized = Place("resized", 0, 0, 100);
  Place("after", 0, 500, 100);
  Place("other track", 1, 500, 100);
  EXPECT_EQ(SelectRippleForResize(montage, ERippleMode::kTrack, *resized, 0x2), -1) << "no medium";
  resized->MediaReference().SetMedia(&medium);
  EXPECT_EQ(SelectRippleForResize(montage, ERippleMode::kTrack, *resized, 0x5), 0) << "a start edge";
  EXPECT_EQ(Selected(), QStringList{"resized"});
  EXPECT_EQ(SelectRippleForResize(montage, ERippleMode::kTrack, *resized, 0xa), 1);
  EXPECT_EQ(Selected(), (QStringList{"resized", "after"}));
  // Counts both rippled clips, although "after" was already selected by the call before.
  EXPECT_EQ(SelectRippleForResize(montage, ERippleMode::kAllTracks, *resized, 0xa), 2);
  resized->MediaReference().SetMedia(nullptr);
}

TEST_F(ClipGrouping, ALeadClipDraggedBeforeTheGroupSwapsPlacesAndTheRestCloseUp)
{
  TClip* lead = Place("lead", 0, 0, 500);
  TClip* g1 = Place("g1", 0, 1000, 1000);
  TClip* g2 = Place("g2", 0, 2000, 1000);
  TClip* later = Place("later", 0, 5000, 1000);
  g1->Select();
  g2->Select();
  const TGroupMove move = PrepareGroupMove(montage, *lead, 0);
  EXPECT_EQ(move.count, 4);
  EXPECT_EQ(move.classes.value(g1), kMoveGroup);
  EXPECT_EQ(move.classes.value(lead), kMoveBetween);
  EXPECT_EQ(move.classes.value(later), kMoveAfter);
  // The group moves by -1000 to the lead's start, the lead by +2000 to where the group now ends,
  // and "later" by -2500, which also closes the gap of 2000 frames that lay before it.
  ApplyClassOffsets(montage, move);
  EXPECT_EQ(g1->GetPosition(), TFrameRange(0, 999));
  EXPECT_EQ(g2->GetPosition(), TFrameRange(1000, 1999));
  EXPECT_EQ(lead->GetPosition(), TFrameRange(2000, 2499));
  EXPECT_EQ(later->GetPosition(), TFrameRange(2500, 3499));
  // A lead inside the group's span moves no group.
  EXPECT_EQ(PrepareGroupMove(montage, *g2, 0).count, 0);
  EXPECT_TRUE(CanPlaceClipsAtOffset(montage, {g1}, 1));
  EXPECT_FALSE(CanPlaceClipsAtOffset(montage, {g1}, 2)) << "no third track";
}
