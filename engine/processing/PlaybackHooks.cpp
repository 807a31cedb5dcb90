#include "engine/processing/PlaybackHooks.h"

// Without the device side a program plays nothing, which is a working
// configuration (a background process, the tests); the meters are optional.
THook<IStreamingEngineCalls> g_streamingEngineCalls("StreamingEngineCalls", EHookNeed::kOptional);
THook<IPlaybackDeviceSettings> g_playbackDeviceSettings("PlaybackDeviceSettings", EHookNeed::kOptional);
THook<IPlaybackMeters> g_playbackMeters("PlaybackMeters", EHookNeed::kOptional);
THook<IMasterSectionPlayback> g_masterSectionPlayback("MasterSectionPlayback", EHookNeed::kOptional);
