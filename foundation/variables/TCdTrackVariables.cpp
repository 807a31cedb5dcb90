/*
 * Counts a track index or count of 0 as known.
 */
#include "foundation/variables/TCdTrackVariables.h"

bool TCdTrackVariables::IsEmpty() const
{
  return albumCdText.IsEmpty() && trackCdText.IsEmpty() && upcEan.isEmpty() && trackCount < 0 &&
         trackIndex < 0 && trackTitle.isEmpty();
}
