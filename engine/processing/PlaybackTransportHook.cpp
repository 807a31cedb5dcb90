/*
 * Supplies the answers that hold without a transport: each query returns false and leaves its
 * output argument untouched.
 */
#include "engine/processing/PlaybackTransportHook.h"

bool IPlaybackTransportHook::GetTransportSwitches(const TAudioObject&, TTransportSwitches&) const
{
  return false;
}

bool IPlaybackTransportHook::FillPlayRange(const TAudioObject&, TPlayRange&) const
{
  return false;
}

bool IPlaybackTransportHook::GetAnchorOfDocument(int, TAudioObject&, TPlayRange&) const
{
  return false;
}

THook<IPlaybackTransportHook> g_playbackTransportHook("engine/processing: transport");
