/*
 * Defines the global preferences hook, constructed as waiting for "ui/preferences".
 */
#include "audio/core/AudioCorePreferences.h"

THook<IAudioCorePreferencesHook> g_audioCorePreferencesHook("audio/core: preferences", THookWaitingFor{"ui/preferences"});
