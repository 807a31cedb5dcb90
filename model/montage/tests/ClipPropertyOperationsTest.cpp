/*
 * Edits single properties of one clip through the montage's operations and checks the values, the
 * count of undo steps, and what undo and redo bring back. The fixture puts one clip, "Take", at
 * position 0 of an otherwise empty montage. Submit changes the clip at once, so a test can read
 * the clip straight after it, and a run of edits of the same kind may end up as a single step.
 */
#include "model/montage/ClipPropertyOperations.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

namespace {

struct ClipPropertyOperations : ::testing::Test
{
  ClipPropertyOperations() : montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString())
  {
    clip = new TClip(&montage);
    clip->SetSourceRange(TFrameRange(0, 9999));
    clip->SetName(QStringLiteral("Take"));
    montage.PlaceClip(clip, nullptr, 0, 0, false, false);
  }
  TMontage montage;
  TClip* clip;
};

} // namespace

TEST_F(ClipPropertyOperations, GainChangesRecordNothingForTheSameValueAndMergeIntoOneStep)
{
  const int before = montage.GetNumUndoableOperations();
  // 1.0 is the gain a new clip already has, as the undo below confirms, so this edit changes
  // nothing and must leave the undo list alone.
  EXPECT_FALSE(WasDone(TOp_ChangeClipValue::Submit(montage, *clip, TOp_ChangeClipValue::EValue::kGain, 1.0)));
  EXPECT_EQ(montage.GetNumUndoableOperations(), before);
  for (double gain : {0.8, 0.6, 0.4})
    ASSERT_TRUE(
        WasDone(TOp_ChangeClipValue::Submit(montage, *clip, TOp_ChangeClipValue::EValue::kGain, gain)));
  EXPECT_EQ(montage.GetNumUndoableOperations(), before + 1);
  // One undo passes over 0.6 and 0.8 and lands on the gain from before the run.
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_FLOAT_EQ(clip->GetGain(), 1.0f);
  const QString undone = montage.FirstRedoableOperation()->GetDetailedDescription();
  EXPECT_TRUE(undone.startsWith(QStringLiteral("Clip: \"Take\"; Old gain: "))) << undone.toStdString();
  ASSERT_TRUE(montage.RedoOperation());
  EXPECT_FLOAT_EQ(clip->GetGain(), 0.4f);
}

TEST_F(ClipPropertyOperations, NamePanModeAndEnvelopePlacementUndo)
{
  ASSERT_TRUE(WasDone(TOp_RenameClip::Submit(montage, *clip, QStringLiteral("Chorus"))));
  ASSERT_TRUE(WasDone(TOp_ChangeClipValue::Submit(montage, *clip, TOp_ChangeClipValue::EValue::kPanMode, 3)));
  ASSERT_TRUE(WasDone(TOp_EnvPrePostToggle::Submit(montage, *clip)));
  EXPECT_EQ(clip->GetName(), QStringLiteral("Chorus"));
  EXPECT_EQ(clip->GetPanMode(), 3);
  EXPECT_TRUE(clip->HasFlag(TClip::kEnvelopeAfterEffects));
  // Three different kinds of operation do not merge, so each one needs its own undo.
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(clip->GetName(), QStringLiteral("Take"));
  EXPECT_EQ(clip->GetPanMode(), 1);
  EXPECT_FALSE(clip->HasFlag(TClip::kEnvelopeAfterEffects));
}

TEST_F(ClipPropertyOperations, ACuePointAtTheFadeInEndUndoesToTheExplicitOneBefore)
{
  // An explicit cue point (a new clip's flags place it at the fade-in's end).
  clip->SetFlags(clip->GetFlags() & ~TClip::kCueAtFadeInEnd);
  // The flag has to be cleared first, or the fade-in's end would decide the cue point instead of
  // 1234.
  clip->SetCuePoint(1234);
  clip->SetFadeInLengthValue(500);
  clip->SetFadeOutLengthValue(700);
  ASSERT_TRUE(WasDone(TOp_SetCuePoint::Submit(montage, *clip, 0, TOp_SetCuePoint::kFadeInEnd)));
  EXPECT_EQ(clip->GetCuePoint(), 500);
  EXPECT_TRUE(clip->HasFlag(TClip::kCueAtFadeInEnd));
  ASSERT_TRUE(WasDone(TOp_SetCuePoint::Submit(montage, *clip, 0, TOp_SetCuePoint::kFadeOutStart)));
  // Counted back from the last frame: 9999 - 700 = 9299.
  EXPECT_EQ(clip->GetCuePoint(), 9999 - 700);
  EXPECT_EQ(montage.GetNumUndoableOperations(), 1) << "the run of cue point steps is one";
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(clip->GetCuePoint(), 1234);
  EXPECT_FALSE(clip->HasFlag(TClip::kCueAtFadeInEnd) || clip->HasFlag(TClip::kCueAtFadeOutStart));
  ASSERT_TRUE(montage.RedoOperation());
  EXPECT_EQ(clip->GetCuePoint(), 9999 - 700);
  EXPECT_TRUE(clip->HasFlag(TClip::kCueAtFadeOutStart));
}
