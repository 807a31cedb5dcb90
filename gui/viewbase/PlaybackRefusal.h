#pragma once

#include "foundation/core/TResult.h"

// The play commands tell the user why a playback did not start; a silent
// failure (a blocking document) tells nothing.
void ShowPlaybackRefusal(const TStatus& started);
