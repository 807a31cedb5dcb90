/*
 * Refreshes the play range of a document that is playing, then moves playback to the start if it
 * lies outside the given range.
 */
#include "model/document/PlaybackResync.h"

#include "model/audio/AudioObjectHooks.h"
#include "model/audio/TAudioObject.h"
#include "model/audio/TPlayRange.h"

void ResyncPlaybackToRange(TAudioObject& document, frame_t start, frame_t end)
{
  if (!document.IsBeingPlayed())
    return;
  TPlayRange range;
  const qint32 anchorKind = g_audioPlaybackHook->GetPlayingAnchorKind(document);
  if (g_audioTransportHook->GetAnchorOfDocument(anchorKind, document, range))
    g_audioPlaybackHook->UpdatePlayRange(document, &range);
  else
    g_audioPlaybackHook->UpdatePlayRange(document, nullptr);
  const frame_t position = document.GetPlaybackPosition();
  // Both ends count as inside, so a position equal to end is left alone.
  if (position < start || position > end)
    g_audioPlaybackHook->MovePlaybackTo(document, start);
}
