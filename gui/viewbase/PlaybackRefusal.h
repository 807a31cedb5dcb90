#pragma once

#include "foundation/core/TResult.h"

// The play commands tell the user why a playback did not start; a silent
// failure (a blocking document) tells nothing.
void ShowPlaybackRefusal(const TStatus& started);
// The same for the starts of the mouse tools and the markers window, which
// warn with a stop message.
void WarnOfPlaybackRefusal(const TStatus& started);
