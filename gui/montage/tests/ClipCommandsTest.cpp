/*
 * Drives the clip commands by their action keys on a three-clip montage and checks whether each is
 * enabled, what it does to the clips and what it adds to the undo list. Each test places the focus
 * and the selection first, because the two together decide which clips a command acts on: the
 * selected ones where there are any, the focused one otherwise for the commands that accept it.
 * Clip a usually holds the focus while b or c is selected, so a command that picked the wrong
 * target would show.
 */
#include "gui/montage/tests/MontageCommandFixture.h"
#include "model/montage/TClip.h"

#include "foundation/core/TOperation.h"

namespace {

// Two clips on track 0 (one second each, a second apart) and one on track 1.
class ClipCommands : public MontageCommands
{
protected:
  // The clips share one wave. Clip a covers second 0 to 1 and b second 2 to 3 of track 0, so 1.5 s
  // is a place on track 0 without a clip; c lies under the same time as a, on track 1.
  void SetUp() override
  {
    MontageCommands::SetUp();
    TWave& wave = f.AddWave(kRate * 4);
    a = f.AddClip(wave, 0, kRate, 0);
    b = f.AddClip(wave, 2 * kRate, kRate, 0);
    c = f.AddClip(wave, 0, kRate, 1);
  }
  // Gives an empty string when there is nothing to undo, so a comparison with an expected text
  // fails instead of reading through a null step.
  QString LastUndoText() const
  {
    const TOperation* step = f.montage.FirstUndoableOperation();
    return step ? step->GetTemplate().GetUserText() : QString();
  }
  static constexpr frame_t kRate = TMontageFixture::kRate;
  TClip* a = nullptr;
  TClip* b = nullptr;
  TClip* c = nullptr;
};

// The order counts: a value is the index into a row's enabled flags, and the test compares with >=
// to build one state on top of the one before.
enum EClipState
{
  kNoClip,      // the cursor on no clip
  kFocusedOnly, // the cursor on a clip, nothing selected
  kOneSelected,
  kSeveralSelected,
};

} // namespace

TEST_F(ClipCommands, EachCommandIsEnabledExactlyWhereItsClipExists)
{
  const struct
  {
    const char* key;
    bool enabled[4]; // by EClipState
  } rows[] = {
      {"ActSplitAtCursor", {false, true, true, true}},
      {"ActSplitSelectedAtCursor", {false, true, true, true}},
      {"ActSplitActiveClip", {false, true, true, true}},
      {"ActLockClip", {false, false, true, true}},
      {"ActTimeLockClip", {false, false, true, true}},
      {"ActMuteClip", {false, false, true, true}},
      {"ActEditClipSource", {false, true, true, true}},
      {"ActSelectAllClips", {true, true, true, true}},
      {"ActSelectClipsAtCursorLeft", {true, true, true, true}},
      {"ActDeselectClips", {true, true, true, true}},
  };
  for (int state = kNoClip; state <= kSeveralSelected; ++state) {
    // The montage lives through all rounds, so the selection of the previous state has to go
    // first.
    f.montage.Selection().DeselectAllClips();
    // 1.5 s falls into the gap between a and b; 0.5 s falls into a, which therefore has the focus
    // but is never selected here.
    FocusAt(state == kNoClip ? kRate * 3 / 2 : kRate / 2, 0);
    // Also true for kSeveralSelected, which thus ends up with b and c selected.
    if (state >= kOneSelected)
      b->SetSelected(true);
    if (state == kSeveralSelected)
      c->SetSelected(true);
    for (const auto& row : rows)
      EXPECT_EQ(State(row.key).enabled, row.enabled[state]) << row.key << " in state " << state;
  }
}

TEST_F(ClipCommands, SplitAtCursorSplitsTheFocusedClipOrTheSelectedOnesInOneStep)
{
  const frame_t ms = kRate / 1000;
  // A millisecond from the start splits; a frame closer does not.
  FocusAt(ms - 1, 0);
  Run("ActSplitAtCursor");
  EXPECT_EQ(f.montage.Clips().Count(), 3);
  FocusAt(ms, 0);
  Run("ActSplitAtCursor");
  // Fatal on failure, because the undo below would otherwise take back some other step.
  ASSERT_EQ(f.montage.Clips().Count(), 4);
  EXPECT_EQ(LastUndoText(), QStringLiteral("Split clip"));
  ASSERT_TRUE(f.montage.UndoOperation());
  EXPECT_EQ(f.montage.Clips().Count(), 3);

  // With clips selected the selected ones holding the position split, and
  // the unselected focused clip stays whole.
  b->SetSelected(true);
  // At 0.5 s the focus is on a, which is not selected. Of the selected clips b starts only at 2 s,
  // so c alone is split and the count goes from 3 to 4.
  c->SetSelected(true);
  FocusAt(kRate / 2, 0);
  Run("ActSplitAtCursor");
  EXPECT_EQ(f.montage.Clips().Count(), 4) << "only the clip on track 1 holds the position";
  f.montage.Selection().DeselectAllClips();
  b = f.montage.GetFocusedClip(true);
  // Sets the flag both ways: the clips of track 0 become selected and the two halves of c do not.
  // Only a holds 0.5 s, so the next split makes 5 clips out of 4.
  for (TClip* clip : f.montage.Clips())
    clip->SetSelected(clip->GetTrackIndex() == 0);
  FocusAt(kRate / 2, 0);
  Run("ActSplitSelectedAtCursor");
  EXPECT_EQ(f.montage.Clips().Count(), 5);
  // Counted after the split, so that one undo must both join the clip again and lower the number
  // by exactly one.
  const int steps = f.montage.GetNumUndoableOperations();
  ASSERT_TRUE(f.montage.UndoOperation());
  EXPECT_EQ(f.montage.Clips().Count(), 4);
  EXPECT_EQ(f.montage.GetNumUndoableOperations(), steps - 1);
}

TEST_F(ClipCommands, LocksAreFlippedWithoutUndoAndAFullLockDisablesTheTimeLock)
{
  // The selection is on b and the focus on a, which tells apart a lock that follows the selection
  // from one that follows the cursor.
  b->SetSelected(true);
  FocusAt(kRate / 2, 0);
  // The one baseline for all three runs below: neither setting nor clearing a lock may add a step.
  const int steps = f.montage.GetNumUndoableOperations();
  Run("ActLockClip");
  EXPECT_TRUE(b->HasFlag(TClip::kLocked)) << "the target clip is the selected one";
  EXPECT_FALSE(a->HasFlag(TClip::kLocked));
  EXPECT_EQ(State("ActTimeLockClip"), (TCommandState{false, true})) << "disabled and shown checked";
  // Takes the full lock off again, since the time lock is disabled as long as it is on.
  Run("ActLockClip");
  Run("ActTimeLockClip");
  EXPECT_TRUE(b->HasFlag(TClip::kTimeLocked));
  EXPECT_EQ(f.montage.GetNumUndoableOperations(), steps);
}

TEST_F(ClipCommands, MuteMutesTheTargetAndTheSelectedClipsAsOneStep)
{
  b->SetSelected(true);
  c->SetSelected(true);
  // Sets the flag directly on the clip, so the command meets a mixed selection: b sounds and c is
  // muted. A command that flipped each clip by itself would unmute c.
  c->SetFlags(c->GetFlags() | TClip::kMuted);
  Run("ActMuteClip");
  EXPECT_TRUE(b->HasFlag(TClip::kMuted));
  EXPECT_TRUE(c->HasFlag(TClip::kMuted)) << "one unmuted clip mutes all";
  EXPECT_FALSE(a->HasFlag(TClip::kMuted));
  EXPECT_EQ(LastUndoText(), QStringLiteral("Mute clip"));
  // Now all the selected clips are muted, and only then does the command unmute them.
  Run("ActMuteClip");
  EXPECT_FALSE(b->HasFlag(TClip::kMuted));
  EXPECT_FALSE(c->HasFlag(TClip::kMuted));
  // One undo brings the mute back on both clips, so the two changes were recorded together.
  ASSERT_TRUE(f.montage.UndoOperation());
  EXPECT_TRUE(b->HasFlag(TClip::kMuted));
  EXPECT_TRUE(c->HasFlag(TClip::kMuted));
}

TEST_F(ClipCommands, SelectionAroundTheCursorKeepsToTheFocusedTrackUnlessAllAreAsked)
{
  // 1.5 s lies after the end of a and before the start of b. Clip c also ends before it but is on
  // track 1, which does not have the focus.
  FocusAt(kRate * 3 / 2, 0);
  Run("ActSelectClipsAtCursorLeft");
  EXPECT_TRUE(a->IsSelected());
  EXPECT_FALSE(b->IsSelected());
  EXPECT_FALSE(c->IsSelected()) << "another track";
  // Clears the result of the last command, so that the checks below see only what the next one
  // selects.
  Run("ActDeselectClips");
  Run("ActSelectClipsAtCursorRight");
  EXPECT_TRUE(b->IsSelected());
  EXPECT_FALSE(a->IsSelected());
  Run("ActDeselectClips");
  // The focus moves to track 1, yet a on track 0 must be selected too: this command takes the
  // clips under the cursor on both tracks.
  FocusAt(kRate / 2, 1);
  Run("ActSelectClipsAtCursorEx");
  EXPECT_TRUE(a->IsSelected() && c->IsSelected());
  EXPECT_FALSE(b->IsSelected());
  Run("ActSelectAllClips");
  // The three clips lie on two tracks, so the count asked for with -1 is not limited to one track.
  EXPECT_EQ(f.montage.Selection().GetSelectionCount(-1), 3);
}
