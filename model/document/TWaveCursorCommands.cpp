// The editor's cursor commands on the audio-file document and the step
// after playback stops.
#include "framework/appkit/CallSlotAsync.h"
#include "model/audio/AudioObjectHooks.h"
#include "model/document/TWave.h"
#include "model/document/WaveDocumentHooks.h"
#include "model/document/WaveEditorPreferences.h"
#include "model/document/WaveSelectionRules.h"

namespace {
constexpr int kCentre = -1;
constexpr int kLeftEdge = 0;
constexpr int kRightEdge = 1;

// The cursor goes to the target, centred in the control; with
// playbackFollows a running playback moves there instead.
void MoveCursorTo(TWave& wave, IWaveCursorControl& control, frame_t target, bool playbackFollows)
{
  if (playbackFollows && wave.IsBeingPlayed()) {
    g_audioPlaybackHook->MovePlaybackTo(wave, target);
    return;
  }
  wave.SetCursor(wave.GetEditChannelMask(), target, false, true);
  control.ScrollIntoView(target, kCentre);
  wave.NotifyViews(kViewCursorMovedByCommand);
}
} // namespace

void TWave::SelectFromCursorToStart(IWaveCursorControl& control)
{
  if (GetLength() == 0 || m_cursor <= 0)
    return;
  SetSelection(0, m_cursor - 1, GetEditChannelMask(), true, true);
  control.ScrollIntoView(m_cursor, kCentre);
}

void TWave::SelectFromCursorToEnd(IWaveCursorControl& control)
{
  const frame_t length = GetLength();
  if (length == 0 || m_cursor >= length)
    return;
  SetSelection(m_cursor, length - 1, GetEditChannelMask(), true, true);
  control.ScrollIntoView(m_cursor, kCentre);
}

void TWave::CursorStepBack(IWaveCursorControl& control, int stepKind, bool forceVisible)
{
  if (!SetCursor(GetEditChannelMask(), m_cursor - control.GetCursorStep(stepKind), false, true))
    return;
  if (forceVisible)
    control.EnsurePositionVisible(m_cursor, false);
  else
    control.ScrollIntoView(m_cursor, kLeftEdge);
  NotifyViews(kViewCursorMovedByCommand);
}

void TWave::CursorStepForward(IWaveCursorControl& control, int stepKind, bool forceVisible)
{
  const frame_t target = std::min(m_cursor + control.GetCursorStep(stepKind), GetLength());
  if (!SetCursor(GetEditChannelMask(), target, false, true))
    return;
  if (forceVisible)
    control.EnsurePositionVisible(m_cursor, false);
  else
    control.ScrollIntoView(m_cursor, kRightEdge);
  NotifyViews(kViewCursorMovedByCommand);
}

void TWave::CursorToStart(IWaveCursorControl& control)
{
  if (GetPlaybackPosition() != 0)
    MoveCursorTo(*this, control, 0, false);
}

void TWave::CursorToEnd(IWaveCursorControl& control)
{
  const frame_t length = GetLength();
  if (length != 0 && m_cursor != length)
    MoveCursorTo(*this, control, length, false);
}

void TWave::CursorToSelectionStart(IWaveCursorControl& control)
{
  const frame_t target = GetSelectionStart();
  if (target >= 0 && m_cursor != target)
    MoveCursorTo(*this, control, target, true);
}

void TWave::CursorToSelectionEnd(IWaveCursorControl& control)
{
  const frame_t target = GetSelectionEnd() + 1;
  if (GetSelectionEnd() >= 0 && m_cursor != target)
    MoveCursorTo(*this, control, target, true);
}

void TWave::DoAfterStopCommand(frame_t reference, frame_t stop, bool wasPlaying, bool keepView,
                               bool endReached, bool returnToStart)
{
  // The transport's own play commands (a range, from or until an anchor)
  // place the cursor themselves.
  if (g_waveTransportHook->GetPlayMode() != 0)
    return;
  TAudioObject::DoAfterStopCommand(reference, stop, wasPlaying, keepView, endReached, returnToStart);
  if (IsBlocking()) {
    // A blocking document lets the stop's queued work finish; user input
    // waits (flag 1), so no command can stop or start it again meanwhile.
    ProcessApplicationEvents(
        "virtual void TWave::DoAfterStopCommand(frame_t, frame_t, bool, bool, bool, bool)", 100, 1);
    return;
  }
  if (wasPlaying)
    return;
  NotifyViews(kViewPlaybackStopped);
  SetCursor(GetEditChannelMask(), GetPlayStartPosition(), false, false);
  emit SignalPlaybackStoppedInView(keepView);
}
