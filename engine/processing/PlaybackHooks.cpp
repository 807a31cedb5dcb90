#include "engine/processing/PlaybackHooks.h"

// Both are optional: without them playback goes unmetered and plays from
// the engine's own loop.
THook<IPlaybackMeters> g_playbackMeters("PlaybackMeters", EHookNeed::kOptional);
THook<IMasterSectionPlayback> g_masterSectionPlayback("MasterSectionPlayback", EHookNeed::kOptional);
