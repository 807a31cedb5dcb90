/*
 * Copies a list of stereo clips into a montage by pasting, by inserting files and by laying the
 * list out in a montage of its own. The source clips are never placed in the fixture's montage
 * themselves; what counts is their spacing, 0, 1 and 3 tracks and 0, 200 and 100 frames from the
 * first. The expected tracks, positions and ripple distances follow from that spacing. The tests
 * free the clips through the lists that hold them.
 */
#include "model/montage/ClipInsertOperations.h"

#include "model/montage/ClipPasting.h"
#include "model/montage/MontageFromAudio.h"
#include "model/montage/tests/MontageGestureFixture.h"
#include "model/montage/tests/OperationRows.h"

#include <gtest/gtest.h>

namespace {

// Six stereo tracks; the clips to copy lie on tracks 2, 3 and 5 of another
// list, as a clipboard holds them.
struct ClipCopy : MontageGestureFixture
{
  ClipCopy()
  {
    for (int track = 2; track < 6; ++track)
      montage.CreateTrack(track, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
    // The clips cover 100 to 199, 300 to 399 and 200 to 299, so the group runs from 100 to 399.
    for (const auto& [track, start] : {std::pair{2, 100}, {3, 300}, {5, 200}}) {
      auto* clip = new TClip(&montage);
      clip->SetSourceRange(TFrameRange(0, 99));
      clip->SetPosition(TFrameRange(start, start + 99));
      clip->SetTrackIndex(track);
      clip->SetChannelSet(TChannelSet(2, 3));
      source.Append(clip);
    }
  }
  // Both lists are emptied by hand: the source clips were never placed, and the montage holds the
  // copies.
  ~ClipCopy() override
  {
    source.DeleteAll();
    montage.Clips().DeleteAll();
  }
  QList<int> TracksOf(const QList<TClip*>& clips) const
  {
    QList<int> tracks;
    for (const TClip* clip : clips)
      tracks << clip->GetTrackIndex();
    return tracks;
  }

  TClipList source;
};

} // namespace

TEST_F(ClipCopy, TheTargetTrackIsTriedFirstThenTheFirstPlacementThatCoversIt)
{
  struct TCase
  {
    int target;
    bool found;
    int offset; // of the lowest source track
  };
  // Target 1 fits at once (1, 2, 4); target 5 does not (6 and 8 are missing),
  // 0 and 1 fit without a clip on 5, 2 covers it (2, 3, 5).
  const TCase cases[] = {{1, true, 1}, {5, true, 2}, {0, true, 0}};
  for (const TCase& test : cases) {
    // Starts at a value that is no valid offset, so a search that leaves it untouched is noticed.
    int offset = -1;
    // The 2 is the lowest source track. An offset of 1 therefore puts the clips of tracks 2, 3 and
    // 5 on 1, 2 and 4.
    EXPECT_EQ(FindCopyTrackOffset(montage, source, 2, test.target, offset), test.found) << test.target;
    EXPECT_EQ(offset, test.offset) << test.target;
  }
  // A mono list finds no mono track at all.
  for (TClip* clip : source)
    clip->SetChannelSet(TChannelSet(1, 1));
  int offset = -1;
  QString failure;
  EXPECT_FALSE(FindCopyTrackOffset(montage, source, 2, 1, offset, &failure));
  EXPECT_TRUE(failure.startsWith("You are trying to copy 3 clips placed on 3 tracks."))
      << failure.toStdString();
  EXPECT_FALSE(FindCopyTrackOffset(montage, TClipList(), 0, 1, offset));
}

TEST_F(ClipCopy, CopiesLandAtThePositionPushTheirTracksAndBecomeTheSelection)
{
  TClip* onOne = Place("one", 1, 5000, 100); // receives a copy: pushed
  TClip* onThree = Place("three", 3, 5000, 100);
  TClip* onFive = Place("five", 5, 4000, 100); // receives a copy, starts before: stays
  TClip* before = Place("before", 4, 100, 100);
  // Selected beforehand, so the check below also shows that pasting clears an earlier selection.
  onFive->Select();
  QList<TClip*> copies;
  CheckOperationRow(montage, {"ripple by track",
                              [&] {
                                // The paste source only points at the list, which stays intact and
                                // is pasted a second time below.
                                TPasteSource pasted;
                                pasted.clips = &source;
                                TResult<TClip*> first =
                                    PasteClipAt(montage, pasted, 4500, 1, kPasteMixRippleTrack);
                                return first && first.Value();
                              },
                              QStringLiteral("Paste-mix clip"),
                              [&] {
                                // Emptied first, so that the check gives the same result however
                                // often it runs.
                                copies.clear();
                                for (TClip* clip : montage.Clips())
                                  if (clip->IsSelected())
                                    copies << clip;
                                ASSERT_EQ(copies.size(), 3) << "the copies alone are selected";
                                EXPECT_EQ(TracksOf(copies), (QList<int>{1, 2, 4}));
                                // The group's first frame, 100, lands on 4500; the clips from 300
                                // and 200 keep their distances of 200 and 100.
                                EXPECT_EQ(copies[0]->GetClipStart(), 4500);
                                EXPECT_EQ(copies[1]->GetClipStart(), 4700);
                                EXPECT_EQ(copies[2]->GetClipStart(), 4600);
                                // The copied group is 300 frames long.
                                EXPECT_EQ(onOne->GetClipStart(), 5300);
                                EXPECT_EQ(onThree->GetClipStart(), 5000) << "no copy on track 3";
                                // It starts at 4000, ahead of the paste position, so neither
                                // ripple mode moves it.
                                EXPECT_EQ(onFive->GetClipStart(), 4000);
                                EXPECT_EQ(before->GetClipStart(), 100);
                              }});
  // Over all tracks every later clip moves.
  ASSERT_TRUE(montage.UndoOperation());
  TPasteSource pasted;
  pasted.clips = &source;
  ASSERT_TRUE(PasteClipAt(montage, pasted, 4500, 1, kPasteMixRippleAll));
  EXPECT_EQ(onThree->GetClipStart(), 5300);
  EXPECT_EQ(onFive->GetClipStart(), 4000);
}

TEST_F(ClipCopy, InsertFilesIsOneStepUnderItsOwnName)
{
  // Clips made from files lie on the track they are meant for.
  ASSERT_TRUE(WasDone(TOp_InsertFiles::Submit(montage, source, true, 0, 2, ERippleMode::kOff, false)));
  // The tracks 2, 3 and 5 are kept as they are, whereas pasting shifts them to fit the target.
  EXPECT_EQ(TracksOf({montage.Clips().At(0), montage.Clips().At(1), montage.Clips().At(2)}),
            (QList<int>{2, 3, 5}));
  EXPECT_EQ(LastUndoName(), QStringLiteral("Insert file(s)"));
  EXPECT_EQ(montage.Clips().Count(), 3);
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(montage.Clips().Count(), 0);
}

TEST_F(ClipCopy, AClipListIsLaidOutInAMontageOfItsOwnCutToALength)
{
  TResult<std::unique_ptr<TMontage>> made =
      CreateMontageFromClipList(TSamplePattern(0x8105, 2, true, 44100), source, 150);
  ASSERT_TRUE(made.IsOk());
  // This refers to the pointer inside the result, so the result has to live as long as the
  // reference is used.
  const std::unique_ptr<TMontage>& laid = made.Value();
  // Tracks 2 to 5 become 0 to 3; the ones without a clip in between are kept so that the spacing
  // survives.
  EXPECT_EQ(laid->GetTrackCount(), 4) << "the clips' tracks from the first";
  QStringList layout;
  for (const TClip* clip : laid->Clips())
    layout << QStringLiteral("%1-%2/%3")
                  .arg(clip->GetClipStart())
                  .arg(clip->GetClipEnd())
                  .arg(clip->GetTrackIndex());
  // Sorting makes the comparison independent of the order in the clip list.
  layout.sort();
  // The clip that started at 200 (relative) is gone, the one at 100 ends at 149.
  EXPECT_EQ(layout, (QStringList{"0-99/0", "100-149/3"}));
  EXPECT_EQ(laid->GetNumUndoableOperations(), 0);
  // The new montage's clips are deleted before the montage itself goes out of scope.
  laid->Clips().DeleteAll();
}
