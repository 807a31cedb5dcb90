#include "engine/processing/PlaybackHooks.h"

// Optional: without it playback goes unmetered.
THook<IPlaybackMeters> g_playbackMeters("PlaybackMeters", EHookNeed::kOptional);
