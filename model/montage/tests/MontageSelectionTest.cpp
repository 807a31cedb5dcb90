/*
 * Checks how clicks, modifiers and selection by id change the set of selected clips, and which
 * changes the montage posts along the way. A recorder attached to the montage collects the posts
 * in order, and the tests compare that record with the state of the clips. It is already listening
 * while the fixture places its clips, so a test has to clear the record or pick out the kinds it
 * wants.
 */
#include "model/montage/TMontage.h"

#include "model/montage/tests/ChangeRecorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct MontageSelection : ::testing::Test
{
  MontageSelection() : montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString())
  {
    montage.CreateTrack(1, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
    // Four clips of 500 frames start at 0, 1000, 2000 and 3000 on track 0. The clip on track 1
    // shares the time of the first, so a selection that spills over to another track shows up.
    for (int i = 0; i < 4; ++i)
      clips.push_back(Place(0, 1000 * i));
    other = Place(1, 0);
  }
  TClip* Place(int track, frame_t start)
  {
    auto* clip = new TClip(&montage);
    clip->SetSourceRange(TFrameRange(0, 499));
    montage.PlaceClip(clip, nullptr, start, track, false, false);
    return clip;
  }
  // Lists only the clips of track 0, in order; the clip on the other track has to be checked by
  // itself.
  QList<int> Selected() const
  {
    QList<int> indexes;
    for (int i = 0; i < int(clips.size()); ++i)
      if (clips[size_t(i)]->IsSelected())
        indexes << i;
    return indexes;
  }
  TMontage montage;
  std::vector<TClip*> clips;
  TClip* other;
  TChangeRecorder codes{montage};
};

} // namespace

TEST_F(MontageSelection, ClicksWithAndWithoutModifiers)
{
  TMontageSelection& selection = montage.Selection();
  selection.SelectClip(clips[1], false, false, false);
  EXPECT_EQ(Selected(), QList<int>({1}));
  // Drops what the fixture and the first click posted, so an empty record speaks for the second
  // click alone.
  codes.changes.clear();
  selection.SelectClip(clips[1], false, false, false); // already selected: nothing
  EXPECT_TRUE(codes.changes.empty());

  selection.SelectClip(clips[3], false, true, false); // add
  EXPECT_EQ(Selected(), QList<int>({1, 3}));
  selection.SelectClip(clips[3], false, true, false); // add on a selected clip: only it goes
  EXPECT_EQ(Selected(), QList<int>({1}));

  // A plain click first reduces the selection to clip 0, which makes it the start of the
  // extension.
  selection.SelectClip(clips[0], false, false, false);
  selection.SelectClip(clips[2], false, false, true); // extend from the first selected to it
  EXPECT_EQ(Selected(), QList<int>({0, 1, 2}));
  EXPECT_FALSE(other->IsSelected());

  selection.SelectClip(other, false, true, true); // add and extend on an unselected clip: all
  EXPECT_EQ(Selected(), QList<int>({0, 1, 2, 3}));
  EXPECT_TRUE(other->IsSelected());
  selection.SelectClip(other, false, true, true); // on a selected clip: none
  EXPECT_TRUE(Selected().isEmpty());
  EXPECT_EQ(selection.GetSelectionCount(-1), 0);
}

TEST_F(MontageSelection, EachChangedClipIsReportedThenTheChangeOnce)
{
  TMontageSelection& selection = montage.Selection();
  selection.SelectClipsById({clips[0]->GetId(), clips[1]->GetId(), clips[2]->GetId()});
  std::vector<EMontageChange> selectionChanges;
  std::vector<TClip*> reported;
  for (const TPostedChange& posted : codes.changes)
    if (posted.change == EMontageChange::kClipSelection ||
        posted.change == EMontageChange::kClipSelectedState) {
      selectionChanges.push_back(posted.change);
      // The closing kClipSelection post names no clip, so three clips are gathered from four
      // posts.
      if (posted.clip)
        reported.push_back(posted.clip);
    }
  EXPECT_EQ(selectionChanges, (std::vector<EMontageChange>{
                                  EMontageChange::kClipSelectedState, EMontageChange::kClipSelectedState,
                                  EMontageChange::kClipSelectedState, EMontageChange::kClipSelection}));
  EXPECT_EQ(reported, (std::vector<TClip*>{clips[0], clips[1], clips[2]}));
  // A track number counts that track only, -1 the whole montage.
  EXPECT_EQ(selection.GetSelectionCount(0), 3);
  clips[0]->Deselect();
  EXPECT_EQ(selection.GetSelectionCount(-1), 2);
}

TEST_F(MontageSelection, ActivatingTheSameClipTwicePostsTheSecondTimeUnchanged)
{
  montage.SetActiveClip(clips[2], false);
  montage.SetActiveClip(clips[2], false);
  std::vector<bool> changed;
  for (const TPostedChange& posted : codes.changes)
    if (posted.change == EMontageChange::kActiveClip) {
      EXPECT_EQ(posted.clip, clips[2]);
      changed.push_back(posted.flag);
    }
  // Activating again still posts, with the flag false, whereas a repeated plain click on a
  // selected clip posts nothing.
  EXPECT_EQ(changed, std::vector<bool>({true, false}));
}
