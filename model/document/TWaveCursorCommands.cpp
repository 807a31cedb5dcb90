// The editor's cursor commands on the audio-file document and the step
// after playback stops.
#include "model/document/TWaveCursorCommands.h"
#include "framework/appkit/CallSlotAsync.h"
#include "model/audio/AudioObjectHooks.h"
#include "model/document/TWave.h"
#include "model/document/TransportPlayMode.h"
#include "model/document/WaveDocumentHooks.h"
#include "model/document/WaveEditorPreferences.h"
#include "model/document/WaveSelectionRules.h"

namespace {
// Second argument of ScrollIntoView: jumps and selections ask for the centre, a step back for the
// left edge, a step forward for the right edge.
constexpr int kCentre = -1;
constexpr int kLeftEdge = 0;
constexpr int kRightEdge = 1;

// The cursor goes to the target, centred in the control; with
// playbackFollows a running playback moves there instead.
void MoveCursorTo(TWave& wave, IWaveCursorControl& control, frame_t target, bool playbackFollows)
{
  // Only the two selection jumps pass true. The early return leaves the cursor, the scroll
  // position and the view notification untouched here, as the playback hook takes over the whole
  // move.
  if (playbackFollows && wave.IsBeingPlayed()) {
    g_audioPlaybackHook->MovePlaybackTo(wave, target);
    return;
  }
  wave.SetCursor(wave.GetSelectedChannels(), target, false, true);
  control.ScrollIntoView(target, kCentre);
  wave.NotifyViews(kViewCursorMovedByCommand);
}
} // namespace

void TWaveCursorCommands::SelectFromCursorToStart(TWave& document, IWaveCursorControl& control)
{
  // With the cursor at 0 no frame lies before it. The range end is inclusive, hence the minus one:
  // a cursor at 100 selects 0 to 99.
  if (document.GetLength() == 0 || document.GetCursor() <= 0)
    return;
  document.SetSelection(0, document.GetCursor() - 1, document.GetSelectedChannels(), true, true);
  control.ScrollIntoView(document.GetCursor(), kCentre);
}

void TWaveCursorCommands::SelectFromCursorToEnd(TWave& document, IWaveCursorControl& control)
{
  // The cursor may stand at the length itself, one behind the last frame, where nothing is left to
  // select. The cursor's own frame belongs to this range: length 1000 and cursor 400 give 400 to
  // 999.
  const frame_t length = document.GetLength();
  if (length == 0 || document.GetCursor() >= length)
    return;
  document.SetSelection(document.GetCursor(), length - 1, document.GetSelectedChannels(), true, true);
  control.ScrollIntoView(document.GetCursor(), kCentre);
}

void TWaveCursorCommands::CursorStepBack(TWave& document, IWaveCursorControl& control, int stepKind,
                                         bool forceVisible)
{
  // A false result ends the command before any scroll or notification. Afterwards the cursor is
  // read again, so the view follows the position it really took.
  if (!document.SetCursor(document.GetSelectedChannels(),
                          document.GetCursor() - control.GetCursorStep(stepKind), false, true))
    return;
  if (forceVisible)
    control.EnsurePositionVisible(document.GetCursor(), false);
  else
    control.ScrollIntoView(document.GetCursor(), kLeftEdge);
  document.NotifyViews(kViewCursorMovedByCommand);
}

void TWaveCursorCommands::CursorStepForward(TWave& document, IWaveCursorControl& control, int stepKind,
                                            bool forceVisible)
{
  // The step stops at the length, not at the last frame: with length 1000, cursor 990 and a step
  // of 25 the target is 1000.
  const frame_t target =
      std::min(document.GetCursor() + control.GetCursorStep(stepKind), document.GetLength());
  if (!document.SetCursor(document.GetSelectedChannels(), target, false, true))
    return;
  if (forceVisible)
    control.EnsurePositionVisible(document.GetCursor(), false);
  else
    control.ScrollIntoView(document.GetCursor(), kRightEdge);
  document.NotifyViews(kViewCursorMovedByCommand);
}

void TWaveCursorCommands::CursorToStart(TWave& document, IWaveCursorControl& control)
{
  if (document.GetPlaybackPosition() != 0)
    MoveCursorTo(document, control, 0, false);
}

void TWaveCursorCommands::CursorToEnd(TWave& document, IWaveCursorControl& control)
{
  const frame_t length = document.GetLength();
  // False makes the cursor itself move even during playback, as in CursorToStart.
  if (length != 0 && document.GetCursor() != length)
    MoveCursorTo(document, control, length, false);
}

void TWaveCursorCommands::CursorToSelectionStart(TWave& document, IWaveCursorControl& control)
{
  const frame_t target = document.GetSelectionStart();
  if (target >= 0 && document.GetCursor() != target)
    MoveCursorTo(document, control, target, true);
}

void TWaveCursorCommands::CursorToSelectionEnd(TWave& document, IWaveCursorControl& control)
{
  // The selection end is inclusive, so 100 to 199 gives 200. The check below tests the end itself,
  // because an end of -1 would give a target of 0, which looks valid.
  const frame_t target = document.GetSelectionEnd() + 1;
  if (document.GetSelectionEnd() >= 0 && document.GetCursor() != target)
    MoveCursorTo(document, control, target, true);
}

void TWave::DoAfterStopCommand(frame_t reference, frame_t stop, bool wasPlaying, bool keepView,
                               bool endReached, bool returnToStart)
{
  // The transport's own play commands (a range, from or until an anchor)
  // place the cursor themselves.
  if (TransportPlayMode().replayState != 0)
    return;
  // The base class acts first, for blocking documents too; a nonzero replay state has already
  // skipped it.
  TAudioObject::DoAfterStopCommand(reference, stop, wasPlaying, keepView, endReached, returnToStart);
  if (IsBlocking()) {
    // A blocking document lets the stop's queued work finish; user input
    // waits (flag 1), so no command can stop or start it again meanwhile.
    ProcessApplicationEvents(
        "virtual void TWave::DoAfterStopCommand(frame_t, frame_t, bool, bool, bool, bool)", 100, 1);
    return;
  }
  // Only a stop with wasPlaying false returns the cursor to the play start position and tells the
  // views, with the keepView signal sent last, once the cursor is set.
  if (wasPlaying)
    return;
  NotifyViews(kViewPlaybackStopped);
  SetCursor(GetSelectedChannels(), GetPlayStartPosition(), false, false);
  emit ViewRequests().SignalPlaybackStoppedInView(keepView);
}
