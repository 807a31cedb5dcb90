/*
 * Checks operations that change or delete several clips at once: gains, CD texts, muting and
 * deletion. Here the operation itself makes the change when it is submitted, and the tests then
 * compare the clips after undo with their state before. Consecutive CD text edits and consecutive
 * deletions merge into one step, while two mute toggles stay separate. Locked clips are left out
 * of a deletion, which fails only when no other clip is in its list.
 */
#include "model/montage/ClipOperations.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

namespace {

// Three clips of 100 frames at 0, 200 and 400 on track 0. The vector keeps plain pointers for the
// tests to use and deletes nothing.
struct ClipOperations : ::testing::Test
{
  ClipOperations() : montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString())
  {
    for (int i = 0; i < 3; ++i) {
      auto* clip = new TClip(&montage);
      clip->SetSourceRange(TFrameRange(0, 99));
      montage.PlaceClip(clip, nullptr, 200 * i, 0, false, false);
      clips.push_back(clip);
    }
  }
  TMontage montage;
  std::vector<TClip*> clips;
};

} // namespace

TEST_F(ClipOperations, TheMetaNormalizersGainsUndoToTheExactValuesBefore)
{
  clips[0]->SetGain(0.3f);
  clips[1]->SetGain(1.7f);
  ASSERT_TRUE(WasDone(TOp_AdjustMultiGain::Submit(montage, {{clips[0], 0.25f}, {clips[1], 2.0f}})));
  EXPECT_FLOAT_EQ(clips[0]->GetGain(), 0.25f);
  EXPECT_FLOAT_EQ(clips[1]->GetGain(), 2.0f);
  ASSERT_TRUE(montage.UndoOperation());
  // Compared exactly, unlike the values after the change: undo has to give back the stored gain,
  // and a value recomputed from a ratio could differ in its last bits.
  EXPECT_EQ(clips[0]->GetGain(), 0.3f);
  EXPECT_EQ(clips[1]->GetGain(), 1.7f);
  EXPECT_EQ(clips[2]->GetGain(), 1.0f);
}

TEST_F(ClipOperations, TwoCdTextEditsMergeAndUndoToTheTextsBeforeTheFirst)
{
  // Has no clip id set, and its text ends up in the album's data rather than in a clip.
  TCdTextInfo album;
  album.texts[0] = QStringLiteral("Album");
  TCdTextInfo first;
  first.clipId = clips[0]->GetId();
  first.texts[0] = QStringLiteral("One");
  ASSERT_TRUE(WasDone(TOp_ChangeCdText::Submit(montage, {album, first}, true)));
  TCdTextInfo second;
  second.clipId = clips[1]->GetId();
  second.texts[0] = QStringLiteral("Two");
  TCdTextInfo gone;
  gone.clipId = 99999; // no such clip: left out
  gone.texts[0] = QStringLiteral("Nobody");
  // The unknown clip does not make the edit fail; the text for clip 1 is still applied.
  ASSERT_TRUE(WasDone(TOp_ChangeCdText::Submit(montage, {second, gone}, false)));
  EXPECT_EQ(montage.GetNumUndoableOperations(), 1);
  EXPECT_EQ(clips[1]->GetCdTrackInfo().cdText.texts[0], QStringLiteral("Two"));
  EXPECT_FALSE(montage.GetCdData().cdTextEnabled);
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_TRUE(montage.GetCdData().album.texts[0].isEmpty());
  EXPECT_TRUE(clips[0]->GetCdTrackInfo().cdText.texts[0].isEmpty());
  EXPECT_TRUE(clips[1]->GetCdTrackInfo().cdText.texts[0].isEmpty());
  // The flag follows the merged step too: the second edit switched CD text off, and undo returns
  // to the setting before the first edit.
  EXPECT_TRUE(montage.GetCdData().cdTextEnabled);
}

TEST_F(ClipOperations, MutingTheSelectionMutesAllUnlessAllAreMuted)
{
  clips[1]->Select();
  clips[2]->Select();
  clips[2]->SetFlags(clips[2]->GetFlags() | TClip::kMuted);
  // Clip 0 is not selected but is passed in, so it is toggled together with the selection. Since
  // only clip 2 is muted, the first call mutes all three; the second finds all muted and unmutes
  // them.
  ASSERT_TRUE(WasDone(ToggleMuteClips(montage, clips[0])));
  for (const TClip* clip : clips)
    EXPECT_TRUE(clip->HasFlag(TClip::kMuted));
  ASSERT_TRUE(WasDone(ToggleMuteClips(montage, clips[0])));
  for (const TClip* clip : clips)
    EXPECT_FALSE(clip->HasFlag(TClip::kMuted));
  ASSERT_TRUE(montage.UndoOperation());
  for (const TClip* clip : clips)
    EXPECT_TRUE(clip->HasFlag(TClip::kMuted));
  ASSERT_TRUE(montage.UndoOperation());
  // Undoing the first toggle returns each clip to its own flag, so the mixed state is back.
  EXPECT_FALSE(clips[0]->HasFlag(TClip::kMuted));
  EXPECT_FALSE(clips[1]->HasFlag(TClip::kMuted));
  EXPECT_TRUE(clips[2]->HasFlag(TClip::kMuted));
}

TEST_F(ClipOperations, TheDeletionsTextCountsTheClipsDeletedNotTheLockedOnesNamed)
{
  clips[0]->SetFlags(clips[0]->GetFlags() | TClip::kLocked);
  clips[1]->SetFlags(clips[1]->GetFlags() | TClip::kLocked);
  ASSERT_TRUE(WasDone(TOp_DeleteClips::Submit(montage, {clips[0], clips[1], clips[2]})));
  EXPECT_EQ(montage.Clips().Count(), 2);
  EXPECT_EQ(montage.FirstUndoableOperation()->GetDetailedDescription(), QStringLiteral("Delete clip"));
}

TEST_F(ClipOperations, DeletedClipsComeBackInOneUndoOfTwoDeletionsAndLockedOnesStay)
{
  clips[2]->SetFlags(clips[2]->GetFlags() | TClip::kLocked);
  const int before = montage.GetNumUndoableOperations();
  // An empty list is a success with nothing to do, whereas a list of only locked clips below is an
  // error with a text, worded for one clip or for several.
  EXPECT_EQ(TOp_DeleteClips::Submit(montage, {}).Value(), ESubmitted::kNothingToChange);
  const TSubmitResult locked = TOp_DeleteClips::Submit(montage, {clips[2]});
  ASSERT_FALSE(locked.IsOk()) << "only locked clips: refused, with the reason";
  EXPECT_EQ(locked.Error().text, QStringLiteral("The clip is locked and cannot be deleted."));
  clips[1]->SetFlags(clips[1]->GetFlags() | TClip::kLocked);
  EXPECT_EQ(TOp_DeleteClips::Submit(montage, {clips[1], clips[2]}).Error().text,
            QStringLiteral("The clips are locked and cannot be deleted."));
  // Clip 1 is unlocked again because the merged deletion below has to include it.
  clips[1]->SetFlags(clips[1]->GetFlags() & ~TClip::kLocked);
  EXPECT_EQ(montage.GetNumUndoableOperations(), before) << "neither records a step";
  EXPECT_EQ(montage.Clips().Count(), 3);
  ASSERT_TRUE(WasDone(TOp_DeleteClips::Submit(montage, {clips[0]})));
  EXPECT_EQ(montage.FirstUndoableOperation()->GetDetailedDescription(), QStringLiteral("Delete clip"));
  // The locked clip of the list stays, and the text counts only what went.
  ASSERT_TRUE(WasDone(TOp_DeleteClips::Submit(montage, {clips[1], clips[2]})));
  EXPECT_EQ(montage.GetNumUndoableOperations(), before + 1);
  // The merged text adds up both deletions: clip 0 from the first and clip 1 from the second. Clip
  // 2 was in the list but stayed.
  EXPECT_EQ(montage.FirstUndoableOperation()->GetDetailedDescription(), QStringLiteral("Delete 2 clips"));
  ASSERT_EQ(montage.Clips().Count(), 1);
  EXPECT_EQ(montage.Clips().First(), clips[2]);
  EXPECT_EQ(montage.GetLastClipEnd(), clips[2]->GetClipEnd() + 88200);
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(montage.Clips().Count(), 3);
  EXPECT_NE(montage.GetActiveClip(), nullptr);
  ASSERT_TRUE(montage.RedoOperation());
  EXPECT_EQ(montage.Clips().Count(), 1);
}
