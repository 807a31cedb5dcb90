#include "engine/processing/PlaybackResync.h"

#include "engine/processing/DocumentPlaybackStart.h"
#include "model/audio/TPlayRange.h"

void ResyncPlaybackToRange(TAudioObject& document, frame_t start, frame_t end)
{
  const std::optional<frame_t> playing = PlayingDocumentPosition(document);
  if (!playing)
    return;
  const auto outside = [start, end](frame_t position) { return position < start || position > end; };
  // A position the new range leaves behind moves first: the reader keeps its
  // place when the ranges change, and past the new end it would end the
  // playback before a later move reached it.
  const bool movedFirst = outside(*playing);
  if (movedFirst)
    MovePlayingDocumentTo(document, start);
  const std::optional<TPlayRange> anchored = PlayingDocumentAnchorRange(document);
  UpdatePlayingDocumentRange(document, anchored ? &*anchored : nullptr);
  if (movedFirst)
    return;
  // The new ranges keep the position; a moved range may leave it outside.
  const frame_t position = PlayingDocumentPosition(document).value_or(start);
  if (outside(position))
    MovePlayingDocumentTo(document, start);
}
