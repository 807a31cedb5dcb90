#include "model/audio/AudioObjectHooks.h"

#include "model/audio/TPlayRange.h"

#include <QCoreApplication>

bool IAudioPlaybackHook::IsPlayingDocument(const TAudioObject&) const
{
  return false;
}

frame_t IAudioPlaybackHook::GetPlaybackPosition(const TAudioObject&, int) const
{
  return -1;
}

void IAudioPlaybackHook::StopPlayback(TAudioObject&) {}

bool IAudioPlaybackHook::MovePlaybackTo(TAudioObject&, frame_t)
{
  return false;
}

bool IAudioPlaybackHook::RestartWithRange(TAudioObject&, const TPlayRange&)
{
  return false;
}

qint32 IAudioPlaybackHook::GetPlayingAnchorKind(const TAudioObject&) const
{
  return 0;
}

void IAudioPlaybackHook::UpdatePlayRange(TAudioObject&, const TPlayRange*) {}

void IAudioPlaybackHook::MarkersChanged(TAudioObject&, qint32) {}

QObject* IAudioPlaybackHook::GetStopThenPlayAgainTarget() const
{
  return QCoreApplication::instance();
}

frame_t IAudioTransportHook::GetModifierRollStep(const TAudioObject&) const
{
  return 0;
}

frame_t IAudioTransportHook::GetAveragePostRollStep(const TAudioObject&) const
{
  return 0;
}

bool IAudioTransportHook::GetTransportSwitches(const TAudioObject&, TTransportSwitches&) const
{
  return false;
}

bool IAudioTransportHook::GetAnchorOfDocument(int, TAudioObject&, TPlayRange&) const
{
  return false;
}

bool IAudioTransportHook::FillPlayRange(const TAudioObject&, TPlayRange&) const
{
  return false;
}

THook<IAudioPlaybackHook> g_audioPlaybackHook("model/audio: playback");
THook<IAudioTransportHook> g_audioTransportHook("model/audio: transport");
