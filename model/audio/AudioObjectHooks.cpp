/*
 * Gives the playback hook its neutral answers, which hold wherever an installed engine overrides
 * nothing: queries deny playback and requests do nothing.
 */
#include "model/audio/AudioObjectHooks.h"

#include "model/audio/TPlayRange.h"

#include <QCoreApplication>

bool IAudioPlaybackHook::IsPlayingDocument(const TAudioObject&) const
{
  return false;
}

// Asks through the virtual call, so an engine that overrides only IsPlayingDocument answers both
// questions alike.
bool IAudioPlaybackHook::UsesDocument(const TAudioObject& document) const
{
  return IsPlayingDocument(document);
}

// Frame 0 is a real position, so -1 says that there is none.
frame_t IAudioPlaybackHook::GetPlaybackPosition(const TAudioObject&, int) const
{
  return -1;
}

void IAudioPlaybackHook::StopPlayback(TAudioObject&) {}

bool IAudioPlaybackHook::MovePlaybackTo(TAudioObject&, frame_t)
{
  return false;
}

bool IAudioPlaybackHook::NudgePlayback(TAudioObject&, frame_t)
{
  return false;
}

bool IAudioPlaybackHook::RestartWithDefaultRange(TAudioObject&)
{
  return false;
}

void IAudioPlaybackHook::UpdatePlayRange(TAudioObject&, const TPlayRange*) {}

void IAudioPlaybackHook::ResyncToRange(TAudioObject&, frame_t, frame_t) {}

void IAudioPlaybackHook::MarkersChanged(TAudioObject&, qint32) {}

QObject* IAudioPlaybackHook::GetStopThenPlayAgainTarget() const
{
  return QCoreApplication::instance();
}

THook<IAudioPlaybackHook> g_audioPlaybackHook("model/audio: playback");
