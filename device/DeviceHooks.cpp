/*
 * Defines the three global hook objects, each typed by the interface it carries.
 */
#include "device/DeviceHooks.h"

THook<IPlaybackThreadsHook> g_playbackThreadsHook("device: playback threads");
THook<ISequencerDriverHook> g_sequencerDriverHook("device: sequencer driver request", THookWaitingFor{"sequencer"});
THook<IStreamingEngineHook> g_streamingEngineHook("device: streaming engine");
