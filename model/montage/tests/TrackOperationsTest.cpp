/*
 * Runs the track commands against a real three-track montage and checks the result, the undo text
 * and the state after undo and redo. The fixture is built anew for every test and keeps the
 * pointers of its clips, one per track, so that a test can ask which track each has ended up on.
 * WasDone tells whether a submitted command took effect; where it did not, the undo count must
 * stay the same.
 */
#include "model/montage/TrackOperations.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

namespace {

struct TrackOperations : ::testing::Test
{
  // The montage starts with one track, so adding at index 1 and 2 gives three. Only the last is
  // named by hand; the others keep default names, which the move test relies on.
  TrackOperations() : montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString())
  {
    montage.CreateTrack(1, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
    montage.CreateTrack(2, 1, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
    montage.GetTrack(2)->SetName(QStringLiteral("Voice"));
    for (int track = 0; track < 3; ++track)
      clips.push_back(Place(track, 1000 * track));
  }
  TClip* Place(int track, frame_t start)
  {
    auto* clip = new TClip(&montage);
    clip->SetSourceRange(TFrameRange(0, 499));
    montage.PlaceClip(clip, nullptr, start, track, false, false);
    return clip;
  }
  QStringList Names() const
  {
    QStringList names;
    for (int i = 0; i < montage.GetTrackCount(); ++i)
      names << montage.GetTrack(i)->GetName();
    return names;
  }
  // Lists the tracks in the order the clips were placed, not in track order: {2, 0, 1} says that
  // the clip placed on track 0 is now on track 2.
  QList<int> ClipTracks() const
  {
    QList<int> tracks;
    for (const TClip* clip : clips)
      tracks << clip->GetTrackIndex();
    return tracks;
  }
  QString LastUndoText() const { return montage.FirstUndoableOperation()->GetDetailedDescription(); }
  TMontage montage;
  std::vector<TClip*> clips;
};

} // namespace

TEST_F(TrackOperations, AGainChangeUndoesAndRedoesAndOneAppliedByItsCallerIsLeftToIt)
{
  ASSERT_TRUE(
      WasDone(TOp_ChangeTrackValue::Submit(montage, TOp_ChangeTrackValue::EValue::kGain, 1, false, 0.5)));
  EXPECT_FLOAT_EQ(montage.GetTrack(1)->GetGain(), 0.5f);
  EXPECT_EQ(LastUndoText(), QStringLiteral("Track 1"));
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_FLOAT_EQ(montage.GetTrack(1)->GetGain(), 1.0f);
  ASSERT_TRUE(montage.RedoOperation());
  EXPECT_FLOAT_EQ(montage.GetTrack(1)->GetGain(), 0.5f);

  // The remote control's way: the caller records the value before, then sets the new one.
  ASSERT_TRUE(
      WasDone(TOp_ChangeTrackValue::Submit(montage, TOp_ChangeTrackValue::EValue::kPan, 0, true, 1.0)));
  // With the flag true, Submit recorded 1.0 as the value before, so undo has to give 1.0 and not
  // the 0.25 set here.
  montage.GetTrack(0)->ExchangePan(0.25f);
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_FLOAT_EQ(montage.GetTrack(0)->GetPan(), 1.0f);
}

TEST_F(TrackOperations, TheRoutingModeAlreadySetIsNotRecorded)
{
  const int before = montage.GetNumUndoableOperations();
  EXPECT_FALSE(WasDone(TOp_ChangeTrackMode::Submit(montage, 1, 0)));
  EXPECT_EQ(montage.GetNumUndoableOperations(), before);
  // Mode 1 on track 2 routes it into the track before it, so the count on track 1 rises and has to
  // fall again on undo.
  ASSERT_TRUE(WasDone(TOp_ChangeTrackMode::Submit(montage, 2, 1)));
  EXPECT_EQ(montage.GetTrack(1)->GetRoutedInCount(), 1);
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(montage.GetTrack(2)->GetRoutingMode(), 0);
  EXPECT_EQ(montage.GetTrack(1)->GetRoutedInCount(), 0);
}

TEST_F(TrackOperations, ADeletedTrackComesBackWithItsNameChainPairLinkAndClips)
{
  montage.GetTrack(1)->SetName(QStringLiteral("Drums"));
  montage.GetTrack(1)->SetPairLink(4);
  montage.GetTrack(1)->Slots().EnsureSlotCount(2);
  // The text counts from 1, so index 1 reads as #2. While the track is gone, the test reads only
  // clips[2]; after undo ClipTracks reads clips[1] again, so undo has to bring back the same clip
  // object.
  ASSERT_TRUE(WasDone(TOp_DeleteTrack::Submit(montage, 1)));
  EXPECT_EQ(LastUndoText(), QStringLiteral("Remove track #2"));
  EXPECT_EQ(Names(), QStringList({"Track 1", "Voice"}));
  EXPECT_EQ(montage.Clips().Count(), 2);
  EXPECT_EQ(clips[2]->GetTrackIndex(), 1) << "the clips below move up";
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(Names(), QStringList({"Track 1", "Drums", "Voice"}));
  EXPECT_EQ(montage.GetTrack(1)->GetPairLink(), 4);
  EXPECT_EQ(montage.GetTrack(1)->Slots().Count(), 2);
  EXPECT_EQ(montage.Clips().Count(), 3);
  EXPECT_EQ(ClipTracks(), QList<int>({0, 1, 2}));
  ASSERT_TRUE(montage.RedoOperation());
  EXPECT_EQ(montage.GetTrackCount(), 2);
}

TEST_F(TrackOperations, AMovedTrackTakesItsClipsAlongAndDefaultNamesFollowThePositions)
{
  ASSERT_TRUE(WasDone(TOp_MoveTrack::Submit(montage, 0, 2)));
  EXPECT_EQ(LastUndoText(), QStringLiteral("Move track #1 to position #3"));
  // The former Track 2 is now first and called Track 1, and the moved track is called Track 3;
  // Voice, a name set by hand, stays.
  EXPECT_EQ(Names(), QStringList({"Track 1", "Voice", "Track 3"}));
  EXPECT_EQ(ClipTracks(), QList<int>({2, 0, 1}));
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(Names(), QStringList({"Track 1", "Track 2", "Voice"}));
  EXPECT_EQ(ClipTracks(), QList<int>({0, 1, 2}));
}

TEST_F(TrackOperations, InsertingAndRenamingAreUndoneAndDescribed)
{
  struct TRow
  {
    int channels;
    EMediaType type;
    const char* text;
  } const rows[] = {{1, EMediaType::kAudio, "Insert mono track at position #1"},
                    {2, EMediaType::kAudio, "Insert stereo track at position #1"},
                    {2, EMediaType::kPicture, "Insert picture track at position #1"},
                    {2, EMediaType::kVideo, ""}};
  // Each row is undone before the next, so every insertion starts from three tracks; inserting at
  // 0 shifts each clip down by one track.
  for (const TRow& row : rows) {
    ASSERT_TRUE(WasDone(
        TOp_InsertNewTrack::Submit(montage, 0, row.channels, row.type, TAudioTrack::kDefaultDispatch)));
    EXPECT_EQ(LastUndoText(), QString::fromLatin1(row.text));
    EXPECT_EQ(montage.GetTrackCount(), 4);
    EXPECT_EQ(ClipTracks(), QList<int>({1, 2, 3}));
    ASSERT_TRUE(montage.UndoOperation());
    EXPECT_EQ(montage.GetTrackCount(), 3);
    EXPECT_EQ(ClipTracks(), QList<int>({0, 1, 2}));
  }
  ASSERT_TRUE(WasDone(TOp_RenameTrack::Submit(montage, 0, QStringLiteral("Intro"))));
  EXPECT_EQ(montage.GetTrack(0)->GetName(), QStringLiteral("Intro"));
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(montage.GetTrack(0)->GetName(), QStringLiteral("Track 1"));
}

TEST_F(TrackOperations, MasterGainChangesMergeIntoOneStepAndTheSameValueIsNoStep)
{
  const int before = montage.GetNumUndoableOperations();
  EXPECT_FALSE(WasDone(montage.ChangeGeneralGain(1.0f)));
  EXPECT_EQ(montage.GetNumUndoableOperations(), before);
  // Three changes give one step: undo goes back to the gain before the first, 1.0, and redo to the
  // last, 0.5.
  for (float gain : {0.9f, 0.7f, 0.5f})
    ASSERT_TRUE(WasDone(montage.ChangeGeneralGain(gain)));
  EXPECT_EQ(montage.GetNumUndoableOperations(), before + 1);
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_FLOAT_EQ(montage.OutputTrack().GetGain(), 1.0f);
  ASSERT_TRUE(montage.RedoOperation());
  EXPECT_FLOAT_EQ(montage.OutputTrack().GetGain(), 0.5f);

  // Position changes merge among themselves but not with the gain step, hence the second step. The
  // middle 0 still counts as a change, since 1 was set just before it.
  for (int position : {1, 0, 1})
    ASSERT_TRUE(WasDone(montage.ChangeGeneralGainPrePost(position)));
  EXPECT_EQ(montage.GetNumUndoableOperations(), before + 2);
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(montage.GetProperties().masterGainPosition, 0);
}
