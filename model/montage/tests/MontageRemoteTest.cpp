// The montage's remote-control parameters: the edit targets toggled with
// their feedback, the focused track's gain set and stepped within its
// range, solo and mute (an undo step) of the focused track, and the nudge target
// announced with what the transport bar makes current.
#include "model/montage/MontageRemote.h"
#include "model/audio/LevelMath.h"
#include "model/audio/TAudioControllerNotices.h"
#include "model/montage/tests/MontageGestureFixture.h"

#include <QScopeGuard>

#include <cmath>

namespace {

using MontageRemote = MontageGestureFixture;

// Turns the track's linear gain factor into decibels, so a factor of 1 reads as 0 dB and the tests
// can compare it with fader positions.
double TrackDb(const TAudioTrack& track)
{
  return 20 * std::log10(double(track.GetGain()));
}

TEST_F(MontageRemote, AnEditTargetTogglesAndItsFeedbackFollows)
{
  // With an active clip the target has something to work on, so the outcome carries an empty
  // message; the second half of the test repeats the step without a clip.
  TClip* clip = Place("a", 0, 0, 44100);
  montage.SetActiveClip(clip, false);
  const TControllerOutcome first = ApplyMontageControllerValue(montage, "MonEditFadeIn", 1);
  EXPECT_TRUE(first.handled);
  EXPECT_FALSE(first.passOn) << "the document does not handle the edit targets too";
  EXPECT_EQ(montage.GetOptions().nudgeTarget, int(ENudgeTarget::kFadeIn));
  EXPECT_EQ(GetMontageControllerValue(montage, "MonEditFadeIn"), 1.0);
  EXPECT_EQ(GetMontageControllerValue(montage, "MonEditVol"), 0.0);
  ASSERT_TRUE(first.nudgeTarget);
  EXPECT_TRUE(first.nudgeTarget->message.isEmpty());
  // The value 1 acts as a button press and not as a state to set: sending it again clears the
  // target to 0.
  ApplyMontageControllerValue(montage, "MonEditFadeIn", 1);
  EXPECT_EQ(montage.GetOptions().nudgeTarget, 0);
  EXPECT_EQ(GetMontageControllerValue(montage, "MonEditFadeIn"), 0.0);

  // Without a clip the target is still set; only the message differs, so a caller must not take a
  // message for a refusal.
  montage.SetActiveClip(nullptr, false);
  const TControllerOutcome noClip = ApplyMontageControllerValue(montage, "MonEditVol", 1);
  EXPECT_EQ(montage.GetOptions().nudgeTarget, int(ENudgeTarget::kVolumeGain));
  ASSERT_TRUE(noClip.nudgeTarget);
  EXPECT_EQ(noClip.nudgeTarget->message, QString("Put the focus on a clip before using the Nudge function."));
  // An unknown name gives an empty result, which differs from the 0.0 of a known target that is
  // off.
  EXPECT_FALSE(GetMontageControllerValue(montage, "MoveCursor")) << "the document answers other names";
}

TEST_F(MontageRemote, TheTrackGainIsSetAndSteppedWithinItsRange)
{
  montage.SetFocusedTrack(0);
  TAudioTrack& track = *GetFocusedTrackRecord(montage);
  ASSERT_EQ(&track, montage.GetTrack(0));
  struct TCase
  {
    double value;
    double dB;
  };
  // The middle of the fader is 0 dB although the range is uneven: the lower half spans 48 dB and
  // the upper half only 6. The value read back must be the position that was set.
  for (const TCase& row : {TCase{0.5, 0}, TCase{0, -48}, TCase{1, 6}}) {
    SCOPED_TRACE(row.value);
    EXPECT_TRUE(ApplyMontageControllerValue(montage, "TrackGain", row.value).handled);
    EXPECT_NEAR(TrackDb(track), row.dB, 1e-4);
    EXPECT_NEAR(*GetMontageControllerValue(montage, "TrackGain"), row.value, 1e-6);
  }
  // Starting 1 dB below the top lets a single coarse step overshoot, so the result shows the limit
  // and not the step.
  track.ExchangeGain(float(DbToGain(5)));
  EXPECT_TRUE(ApplyMontageControllerDelta(montage, "TrackGain", 2, 1));
  EXPECT_NEAR(TrackDb(track), 6, 1e-4) << "it stops at the top of the range";
  // Ten units down at step kind 0 take 6 dB to 5, a tenth of a decibel each. The gain answers to
  // this second name as well.
  EXPECT_TRUE(ApplyMontageControllerDelta(montage, "TrackGainBoth", 0, -10));
  EXPECT_NEAR(TrackDb(track), 5, 1e-4);
  EXPECT_FALSE(ApplyMontageControllerDelta(montage, "MoveCursor", 0, 1));
  // An index past the tracks acts on the first.
  montage.Options().focusedTrack = 7;
  // The index was written straight into the options, not through SetFocusedTrack, so the lookup
  // itself has to cope with it.
  EXPECT_EQ(GetFocusedTrackRecord(montage), &track);
}

TEST_F(MontageRemote, SoloAndMuteSwitchTheFocusedTrackAndMuteIsAnUndoStep)
{
  montage.SetFocusedTrack(0);
  ApplyMontageControllerValue(montage, "MonSoloTrack", 1);
  EXPECT_EQ(GetMontageControllerValue(montage, "MonSoloTrack"), 1.0);
  // Solo shows on the other tracks as mute, so a track's muted state alone does not tell whether
  // its own mute was pressed.
  EXPECT_TRUE(montage.GetTrack(1)->IsMuted()) << "the other track is silenced";
  ApplyMontageControllerValue(montage, "MonSoloTrack", 1);
  EXPECT_EQ(GetMontageControllerValue(montage, "MonSoloTrack"), 0.0);
  ApplyMontageControllerValue(montage, "MonMuteTrack", 1);
  EXPECT_EQ(GetMontageControllerValue(montage, "MonMuteTrack"), 1.0);
  // Undo is called only once there is a step to take back; one call must then lift the mute.
  ASSERT_GE(montage.GetNumUndoableOperations(), 1);
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(GetMontageControllerValue(montage, "MonMuteTrack"), 0.0);
}

// A controller reaches the montage through the audio document's entries:
// the focused track's gain in the fader range the effects window published,
// its mute and solo, the edit target with its announcement for the view;
// the names the montage does not know are the document's.
TEST_F(MontageRemote, TheMontageAnswersTheControllerThroughTheDocumentsEntries)
{
  montage.SetFocusedTrack(1);
  // The calls go through the base type, as they would from a caller that knows only the audio
  // document.
  TAudioObject& document = montage;
  TAudioTrack& track = *montage.GetTrack(1);
  // The range is shared beyond this montage, so the guard puts the empty one back on every way
  // out. If -12..12 stayed published, the test that expects 6 dB at the top of the fader would
  // read 12.
  PublishMontageFaderRange({-12, 12});
  const auto restoreRange = qScopeGuard([] { PublishMontageFaderRange({}); });
  document.ApplyControllerValue("TrackGain", 1.0);
  EXPECT_NEAR(TrackDb(track), 12, 1e-4) << "the published range";
  EXPECT_NEAR(document.GetControllerValue("TrackGain"), 1.0, 1e-6);
  // This entry takes the signed amount first and the step kind second, the reverse of
  // ApplyMontageControllerDelta. One coarse step down is 3 dB here, from 12 to 9.
  document.ApplyControllerDelta("TrackGain", -1, 2);
  EXPECT_NEAR(TrackDb(track), 9, 1e-4) << "a coarse step down";
  // The upper half of the fader spans 0..12 dB, so 9 dB lies at 0.5 + 0.375 = 0.875.
  EXPECT_NEAR(document.GetControllerValue("TrackGain"), 0.5 + 0.5 * 9 / 12, 1e-6);

  document.ApplyControllerValue("MonSoloTrack", 1);
  EXPECT_TRUE(track.IsSolo());
  EXPECT_EQ(document.GetControllerValue("MonSoloTrack"), 1.0);
  document.ApplyControllerValue("MonMuteTrack", 1);
  EXPECT_TRUE(track.IsMuted());
  EXPECT_EQ(document.GetControllerValue("MonMuteTrack"), 1.0);

  // Listening starts after the gain, solo and mute calls, so the single entry expected below
  // belongs to the edit target alone.
  QList<TControllerOutcome> told;
  QObject::connect(&montage, &TMontage::SignalControllerOutcome,
                   [&](const TControllerOutcome& outcome) { told << outcome; });
  document.ApplyControllerValue("MonEditVol", 1);
  ASSERT_EQ(told.size(), 1);
  ASSERT_TRUE(told[0].nudgeTarget);
  EXPECT_EQ(told[0].nudgeTarget->message,
            QString("Put the focus on a clip before using the Nudge function."));
  EXPECT_EQ(document.GetControllerValue("MonEditVol"), 1.0);

  int moves = 0;
  QObject::connect(&TAudioControllerNotices::Instance(), &TAudioControllerNotices::SignalMoveCursorRequested,
                   &montage, [&] { ++moves; });
  document.ApplyControllerDelta("MoveCursor", 2, 1);
  EXPECT_EQ(moves, 1) << "the document moves the cursor";
  // The document's entry returns a plain number, so -1, outside the fader's 0..1, takes the place
  // of the empty result seen in the montage's own function.
  EXPECT_EQ(document.GetControllerValue("ZoomTimeLine"), -1) << "no value for a name the montage lacks";
}

TEST_F(MontageRemote, TheNudgeTargetIsAnnouncedWithTheTransportBarsAnchorOrRange)
{
  struct TCase
  {
    ENudgeTarget target;
    int anchor;
    int range;
  };
  // The rows run on one montage and each target differs from the one before it, which is why every
  // call reports a change. Edges and selection bounds fill the anchor, fades and the crossfade
  // fill the range, and the cursor fills neither. The cursor comes last so that the next check can
  // repeat it.
  for (const TCase& row :
       {TCase{ENudgeTarget::kClipLeftEdge, 128, 0}, TCase{ENudgeTarget::kClipRightEdge, 256, 0},
        TCase{ENudgeTarget::kSelectionStart, 4, 0}, TCase{ENudgeTarget::kSelectionEnd, 8, 0},
        TCase{ENudgeTarget::kFadeIn, 0, 32}, TCase{ENudgeTarget::kFadeOut, 0, 64},
        TCase{ENudgeTarget::kCrossfade, 0, 16}, TCase{ENudgeTarget::kCursor, 0, 0}}) {
    const TNudgeTargetOutcome outcome = SetNudgeTarget(montage, row.target, false);
    EXPECT_TRUE(outcome.changed);
    EXPECT_EQ(outcome.anchorKind, row.anchor);
    EXPECT_EQ(outcome.rangeKind, row.range);
  }
  EXPECT_FALSE(SetNudgeTarget(montage, ENudgeTarget::kCursor, false).changed) << "the same target again";
  // With the automatic switching off, an unforced request leaves the target alone even though it
  // names a new one; the last argument overrides that.
  montage.Options().automaticNudgeTarget = false;
  EXPECT_FALSE(SetNudgeTarget(montage, ENudgeTarget::kMarker, false).changed);
  EXPECT_TRUE(SetNudgeTarget(montage, ENudgeTarget::kMarker, true).changed) << "unless forced";
}

// A controller's nudge steps the current target, the stored default one in
// its place for -1, and nothing without one.
TEST_F(MontageRemote, TheNudgeStepsTheCurrentTargetOrTheDefaultOne)
{
  Place("a", 0, 0, 441000);
  montage.SetCursor(44100, true, true);
  TMontageOptions& options = montage.Options();

  options.nudgeTarget = 0;
  NudgeCurrentTarget(montage, 1, 2);
  EXPECT_EQ(montage.GetCursor(), 44100) << "no target";

  options.nudgeTarget = qint32(ENudgeTarget::kCursor);
  NudgeCurrentTarget(montage, 1, 2);
  // The step length is not assumed: the place reached by two fine steps is kept as the measure for
  // the checks that follow.
  const frame_t later = montage.GetCursor();
  EXPECT_GT(later, 44100);
  NudgeCurrentTarget(montage, 1, -2);
  EXPECT_EQ(montage.GetCursor(), 44100) << "back by as much";
  // Half the distance to the kept place is one fine step, and a single coarse step must go further
  // than that.
  NudgeCurrentTarget(montage, 2, 1);
  EXPECT_GT(montage.GetCursor() - 44100, (later - 44100) / 2) << "a coarse step is larger";
  // Back to the start, so that reaching the kept place again proves that the default target took
  // the same two steps.
  montage.SetCursor(44100, true, true);

  // Unlike 0, which means no target, -1 hands the choice to the stored default.
  options.nudgeTarget = -1;
  options.nudgeDefault = qint32(ENudgeTarget::kCursor);
  NudgeCurrentTarget(montage, 1, 2);
  EXPECT_EQ(montage.GetCursor(), later) << "the default target";
}

} // namespace
