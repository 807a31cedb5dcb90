/*
 * Gives markers the document's length as their limit and passes marker changes to the playback
 * hook.
 */
#include "model/audio/AudioObjectHooks.h"
#include "model/document/TWave.h"

frame_t TWave::GetMarkerLength(int, int) const
{
  return GetLength();
}

void TWave::MarkersChanged(qint32 type)
{
  g_audioPlaybackHook->MarkersChanged(*this, type);
}
