#include "engine/processing/PlaybackResync.h"

#include "engine/processing/DocumentPlaybackStart.h"
#include "engine/processing/PlaybackTransportHook.h"
#include "model/audio/TPlayRange.h"

void ResyncPlaybackToRange(TAudioObject& document, frame_t start, frame_t end)
{
  if (!PlayingDocumentPosition(document))
    return;
  TPlayRange range;
  const bool anchored =
      g_playbackTransportHook->GetAnchorOfDocument(PlayingDocumentAnchorKind(document), document, range);
  UpdatePlayingDocumentRange(document, anchored ? &range : nullptr);
  // The new ranges keep the position; a moved range may leave it outside.
  const frame_t position = PlayingDocumentPosition(document).value_or(start);
  if (position < start || position > end)
    MovePlayingDocumentTo(document, start);
}
