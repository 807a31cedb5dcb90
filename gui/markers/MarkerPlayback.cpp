/*
 * Builds a key for what would be played, then answers it, stops the playback or starts it. The key
 * is made before anything changes, so a query and a real start with the same arguments agree on
 * it.
 */
#include "gui/markers/MarkerPlayback.h"

#include "engine/processing/DocumentPlaybackStart.h"
#include "engine/processing/PlayRangeServices.h"
#include "framework/appkit/PlaybackQueryHint.h"
#include "gui/transport/TTransportCommands.h"
#include "gui/viewbase/PlaybackRefusal.h"
#include "model/audio/TAudioObject.h"

#include <algorithm>

QString PlayFromMarker(TAudioObject& document, const QString& hint, EPlayRangeOptions mode, frame_t position,
                       TFrameRange range)
{
  const bool asRange = mode.testFlag(EPlayRangeOption::kRangeOnly) && range.last >= range.first;
  const QString key = asRange ? MakePlayRangeKey(document, range.first, range.last, mode)
                              : MakePlayPositionKey(document, position, {});
  // A query leaves before any playback is touched.
  if (hint == ks_playbackQueryHint)
    return key;
  if (!mode && hint == key && document.IsBeingPlayed()) {
    document.StopPlayback();
    return key;
  }
  // The rolls may change the range, so it is tested again; if it is empty by then, playback starts
  // from the position. Both ends count: 100 to 199 plays 100 frames.
  if (asRange) {
    document.ApplyPreAndPostRoll(range, TTransportCommands::RollTimesFor(mode));
    if (range.last >= range.first) {
      WarnOfPlaybackRefusal(
          StartPlayingDocument(document, true, EPlayKind::kRange, range.first, range.last - range.first + 1));
      return key;
    }
  }
  WarnOfPlaybackRefusal(
      StartPlayingDocument(document, true, EPlayKind::kFromHintToEnd, std::max<frame_t>(0, position), 0));
  return key;
}
