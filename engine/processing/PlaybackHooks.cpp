#include "engine/processing/PlaybackHooks.h"

// Without meters provided playback goes unmetered.
TProvidedService<IPlaybackMeters> g_playbackMeters("engine/processing: playback meters");
