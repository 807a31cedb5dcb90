/*
 * Gives every marker the whole document length and forwards marker changes to the playback hook.
 */
#include "audio/core/AudioObjectHooks.h"
#include "wave/TWave.h"

frame_t TWave::GetMarkerLength(int, int) const
{
  return GetLength();
}

void TWave::MarkersChanged(qint32 type)
{
  g_audioPlaybackHook->MarkersChanged(*this, type);
}
