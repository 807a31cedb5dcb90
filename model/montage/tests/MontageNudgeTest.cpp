// Nudging the montage's targets: the steps of each kind, the clip, its
// edges and fades, the cursor, the selection edges and the nudge marker
// moved by them as one undo step that merges with the next nudge, levels
// raised, and what happens without the thing a target needs.
#include "model/montage/MontageNudge.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/audio/tests/TFakePlayback.h"
#include "model/montage/MontageGlobalSettings.h"
#include "model/montage/tests/MontageGestureFixture.h"

#include <cmath>

namespace {

// Sets the step sizes before each test of the fixture, because they live in shared settings that
// another test may have changed. At 44100 the time step is 441 frames, the number behind most
// positions expected below.
struct MontageNudge : MontageGestureFixture
{
  MontageNudge()
  {
    MontageSettings().nudgeTimeAsSeconds = 0.01;
    // A gain factor, not decibels: 0.2 dB is 10 to the power 0.01, about 1.0233.
    MontageSettings().nudgeLevelStep = std::pow(10.0, 0.2 / 20.0);
  }
};

// Uses no fixture, so it sets the shared steps itself. The rows show the time step scaled by kind:
// a tenth for 1, the step itself for 2, ten times for 3 and a hundredth for 4, then multiplied by
// the value and rounded to whole frames.
TEST(MontageNudgeSteps, EachKindGivesItsTimeLevelAndGainSteps)
{
  MontageSettings().nudgeTimeAsSeconds = 0.01;
  MontageSettings().nudgeLevelStep = std::pow(10.0, 0.2 / 20.0);
  // One kind and value with the three steps they must give. The sign of the kind is the direction;
  // kind 0 ignores the value, as 5 still gives 441 frames.
  struct TCase
  {
    int kind;
    double value;
    frame_t frames;
    double level;
    double dB;
  };
  const TCase cases[] = {
      {1, 1, 44, 0.002, 0.1},     // 0.001 s is 44.1 frames
      {-1, 1, -44, -0.002, -0.1}, // backwards: negated, the factor inverted
      {2, 1, 441, 0.02, 0.2},     {3, 1, 4410, 0.2, 0.6}, {4, 2, 9, 0.0004, 0.04}, // 0.0002 s is 8.82 frames
      {0, 5, 441, 0, 0.2}, // the default: one time step, no level
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << row.kind);
    const TNudgeStep step = NudgeStepOf(row.kind, row.value, 44100, ENudgeTarget::kCursor);
    EXPECT_EQ(step.frames, row.frames);
    EXPECT_DOUBLE_EQ(step.level, row.level);
    // The factor is turned back into decibels, so a backwards step shows as the same number
    // negated: -0.1 where the forward one gives 0.1.
    EXPECT_NEAR(20 * std::log10(step.factor), row.dB, 1e-9);
  }
  // Kind 3 would be 4410 frames for the cursor; the target decides, so it must be passed on
  // correctly.
  EXPECT_EQ(NudgeStepOf(3, 1, 44100, ENudgeTarget::kPlayback).frames, 44100) << "a whole second";
  MontageSettings().nudgeTimeAsSeconds = 0.00001;
  // A tenth of 0.00001 s is 0.0441 frames, which rounds to 0: a very small setting gives no
  // movement, not a minimum of one frame.
  EXPECT_EQ(NudgeStepOf(1, 1, 44100, ENudgeTarget::kCursor).frames, 0);
  // Put back because the setting outlives this test.
  MontageSettings().nudgeTimeAsSeconds = 0.01;
}

TEST_F(MontageNudge, TheClipAndItsEdgesMoveAsOneStepThatMergesWithTheNextNudge)
{
  TClip* clip = Place("a", 0, 10000, 20000);
  Place("b", 1, 0, 5000);
  montage.SetActiveClip(clip, true);
  const QByteArray before = WrittenClips();
  ASSERT_TRUE(Nudge(montage, ENudgeTarget::kClipPosition, 2, true, 1).changed);
  ASSERT_TRUE(Nudge(montage, ENudgeTarget::kClipPosition, 2, true, 1).changed);
  // Two nudges of 441 frames from 10000.
  EXPECT_EQ(clip->GetClipStart(), 10882);
  EXPECT_EQ(montage.GetNumUndoableOperations(), 1) << "the nudges merged";
  // One undo must go back over both nudges to the state written before the first, and redo must
  // bring both back.
  ExpectUndoAndRedo(before, WrittenClips());

  // Backwards past the start the clip stops at 0.
  ASSERT_TRUE(Nudge(montage, ENudgeTarget::kClipPosition, -3, true, 10).changed);
  // Kind 3 times 10 is 44100 frames, far more than the 10882 in front of the clip.
  EXPECT_EQ(clip->GetClipStart(), 0);

  // Counted after the moves, so the edges are measured on their own.
  const int steps = montage.GetNumUndoableOperations();
  ASSERT_TRUE(Nudge(montage, ENudgeTarget::kClipRightEdge, -2, true, 1).changed);
  EXPECT_EQ(clip->GetLength(), 20000 - 441);
  // The last source frame is inclusive, hence one less than the new length: 19559 frames end at
  // 19558.
  EXPECT_EQ(clip->GetSourceRange().last, 20000 - 441 - 1);
  ASSERT_TRUE(Nudge(montage, ENudgeTarget::kClipLeftEdge, 2, true, 1).changed);
  EXPECT_EQ(clip->GetClipStart(), 441);
  // The start and the source move by the same 441 frames, so the audio left in the clip keeps its
  // place on the timeline.
  EXPECT_EQ(clip->GetSourceRange().first, 441);
  // Nudges of different edges must not merge with each other, unlike the repeated move above.
  EXPECT_EQ(montage.GetNumUndoableOperations(), steps + 2) << "one step per edge";
}

// The running playback moves by the step, the coarse one a whole second,
// and has no default to go back to; the montage itself does not change,
// and without a playback of it nothing is nudged.
TEST_F(MontageNudge, ThePlaybackOfTheMontageMovesByTheStepAndNothingElseDoes)
{
  Place("a", 0, 0, 44100);
  TFakePlayback playback;
  const QByteArray before = WrittenClips();
  const frame_t cursor = montage.GetCursor();
  EXPECT_FALSE(Nudge(montage, ENudgeTarget::kPlayback, 2, true, 1).changed);
  EXPECT_TRUE(playback.m_nudges.empty()) << "the montage does not play";

  // The nudge reaches the playback once this names the same montage.
  playback.m_playing = &montage;
  for (const int kind : {1, -2, 3, -3, 0})
    (void)Nudge(montage, ENudgeTarget::kPlayback, kind, true, 1);
  // Five kinds give four entries: kind 0 adds none. The coarse kind moves 44100 frames each way,
  // not ten time steps.
  EXPECT_EQ(playback.m_nudges, (std::vector<frame_t>{44, -441, 44100, -44100}));
  (void)NudgeBySize(montage, 1, ENudgeTarget::kPlayback, -2.0);
  EXPECT_EQ(playback.m_nudges.back(), -882) << "a remote's step of size 1, twice the value";
  EXPECT_EQ(WrittenClips(), before);
  EXPECT_EQ(montage.GetCursor(), cursor);
  // Moving the playback must leave no undo step behind, since the montage holds nothing to take
  // back.
  EXPECT_EQ(montage.GetNumUndoableOperations(), 0);
}

TEST_F(MontageNudge, TheCursorAndTheSelectionEdgesStayInTheirBounds)
{
  Place("a", 0, 0, 44100);
  montage.SetCursor(10, false, false);
  // From 10 a step of 441 would pass the start, so the cursor stops at 0. It still counts as
  // changed because it moved 10 frames; the next nudge moves nothing and reports false.
  EXPECT_TRUE(Nudge(montage, ENudgeTarget::kCursor, -2, false, 1).changed);
  EXPECT_EQ(montage.GetCursor(), 0);
  EXPECT_FALSE(Nudge(montage, ENudgeTarget::kCursor, -2, false, 1).changed) << "already at the start";
  // The cursor may go 300 seconds past the scroll extent, 13230000 frames at 44100. Starting 100
  // frames short of that makes the 441-frame step overshoot.
  const frame_t limit = montage.GetScrollExtent() + 300 * 44100;
  montage.SetCursor(limit - 100, false, false);
  const TNudgeOutcome forwards = Nudge(montage, ENudgeTarget::kCursor, 2, false, 1);
  EXPECT_EQ(montage.GetCursor(), limit);
  // The outcome also carries the position the view should keep in sight, and it is the clamped
  // one.
  EXPECT_EQ(forwards.keepVisible, limit);
  EXPECT_TRUE(Nudge(montage, ENudgeTarget::kCursor, 0, false, 1).viewCommand.isEmpty());
  EXPECT_EQ(montage.GetCursor(), limit) << "kind 0 leaves the cursor";

  // No selection exists yet, so this must come before SetSelection. The fourth argument decides
  // whether the refusal comes with a message.
  const TNudgeOutcome told = Nudge(montage, ENudgeTarget::kSelectionStart, 2, true, 1);
  EXPECT_EQ(told.message, QString("You must define a selection before you can nudge a selection edge."));
  EXPECT_TRUE(told.exclamation);
  EXPECT_TRUE(Nudge(montage, ENudgeTarget::kSelectionStart, 2, false, 1).message.isEmpty())
      << "a remote control is told nothing";

  montage.GetTrack(0)->SetInTimeSelection(true);
  montage.SetSelection(1000, 1500, false);
  ASSERT_TRUE(Nudge(montage, ENudgeTarget::kSelectionStart, -3, false, 1).changed);
  EXPECT_EQ(montage.GetSelectionStart(), 0);
  ASSERT_TRUE(Nudge(montage, ENudgeTarget::kSelectionEnd, 2, false, 1).changed);
  // 1500 plus 441.
  EXPECT_EQ(montage.GetSelectionEnd(), 1941);
  ASSERT_TRUE(Nudge(montage, ENudgeTarget::kSelectionEnd, -3, false, 1).changed);
  // 1941 less 4410 is below zero; the start is already at 0, so the end stops there.
  EXPECT_EQ(montage.GetSelectionEnd(), 0) << "the end stops at the start";
}

TEST_F(MontageNudge, TheMarkerFadesAndLevelsMoveAndWithoutTheirThingNothingDoes)
{
  TMarker* marker = montage.CreateMarker(kMarkerGeneric, QStringLiteral("m"), 5000).ValueOr(nullptr);
  ASSERT_TRUE(marker);
  // The id is kept and the marker looked up by it after the nudge, so the check does not depend on
  // the old pointer.
  const qint32 id = marker->GetUniqueId();
  // A marker exists but no id is passed, so the nudge has no target: it does not pick the marker
  // by itself.
  EXPECT_EQ(Nudge(montage, ENudgeTarget::kMarker, 2, true, 1).message,
            QString("You must click to select a marker before you can nudge it."));
  ASSERT_TRUE(Nudge(montage, ENudgeTarget::kMarker, 2, true, 1, id).changed);
  EXPECT_EQ(montage.GetMarkers()->FindById(id)->GetPosition(), 5441);

  struct TNoClip
  {
    ENudgeTarget target;
    const char* text;
  };
  // These rows must run before a clip is placed, since they check the refusal. The text depends on
  // the target: focus for the clip's position, a single selected clip for a fade, and a selected
  // clip for the two selection levels.
  for (const TNoClip& row :
       {TNoClip{ENudgeTarget::kClipPosition, "Put the focus on a clip before using the Nudge function."},
        TNoClip{ENudgeTarget::kFadeIn,
                "The operation could not be carried out: a single clip needs to be selected."},
        TNoClip{ENudgeTarget::kVolumeGainOfSelection,
                "The operation could not be carried out because there is no selected clip."},
        TNoClip{ENudgeTarget::kVolumeLevelOfSelection,
                "The operation could not be carried out because there is no selected clip."}}) {
    const TNudgeOutcome outcome = Nudge(montage, row.target, 2, true, 1);
    EXPECT_FALSE(outcome.changed);
    EXPECT_EQ(outcome.message, QString(row.text));
  }

  TClip* clip = Place("a", 0, 0, 44100, 1000, 2000);
  montage.SetActiveClip(clip, true);
  // Read before the nudge, so the expected junction is measured from the clip's real fade length.
  const frame_t fadeIn = clip->GetFadeInLength();
  ASSERT_TRUE(Nudge(montage, ENudgeTarget::kFadeIn, 2, true, 1).changed);
  TEnvelope* volume = FindVolumeEnvelope(clip->Envelopes(), true);
  ASSERT_TRUE(volume);
  const int junction = volume->GetFadePointIndex(0);
  // The index may be negative, and cast to size_t it would read far outside the points, so this
  // has to stop the test first.
  ASSERT_GE(junction, 0);
  EXPECT_NEAR(volume->Points()[size_t(junction)].position, double(fadeIn + 441), 1.0);
  // Kind 0 on a fade does not move it; the outcome names a command for the view to run instead.
  EXPECT_EQ(Nudge(montage, ENudgeTarget::kFadeOut, 0, true, 1).viewCommand,
            QByteArray("ActApplyDefaultFadeOut"));

  // The volume's body rises by the gain step; the pan envelope is made.
  const double body = volume->Points()[size_t(junction)].value;
  ASSERT_TRUE(Nudge(montage, ENudgeTarget::kVolumeGain, 2, true, 1).changed);
  // Looked up again after the nudge instead of trusting the pointer and index from before it.
  volume = FindVolumeEnvelope(clip->Envelopes(), true);
  // Gain multiplies: the body is scaled by about 1.0233 whatever its height.
  EXPECT_NEAR(volume->Points()[size_t(volume->GetFadePointIndex(0))].value, body * std::pow(10.0, 0.2 / 20),
              1e-6);
  ASSERT_TRUE(Nudge(montage, ENudgeTarget::kPanLevel, 1, true, 1).changed);
  EXPECT_TRUE(FindPanEnvelope(clip->Envelopes()));
  // Two selected clips: the selection's level nudge changes both, as one step.
  TClip* other = Place("b", 1, 0, 44100);
  other->SetSelected(true);
  const int steps = montage.GetNumUndoableOperations();
  ASSERT_TRUE(Nudge(montage, ENudgeTarget::kVolumeLevelOfSelection, 2, true, 1).changed);
  // Both clips change under one undo step, so a single undo takes the whole nudge back.
  EXPECT_EQ(montage.GetNumUndoableOperations(), steps + 1);
  const TEnvelope* raised = FindVolumeEnvelope(other->Envelopes(), true);
  ASSERT_TRUE(raised);
  ASSERT_GE(raised->GetFadePointIndex(0), 0);
  // Level adds where gain multiplies: a body at 1 plus the kind 2 step of 0.02 gives 1.02, not
  // 1.0233.
  EXPECT_NEAR(raised->Points()[size_t(raised->GetFadePointIndex(0))].value, 1.02, 1e-6) << "its body";
}

} // namespace
