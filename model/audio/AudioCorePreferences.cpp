#include "model/audio/AudioCorePreferences.h"

THook<IAudioCorePreferencesHook> g_audioCorePreferencesHook("model/audio: preferences");
