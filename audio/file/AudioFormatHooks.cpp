/*
 * Defines the global hook through which audio files reach the formats.
 */
#include "audio/file/AudioFormatHooks.h"

THook<IAudioFormatHook> g_audioFormatHook("audio/file: formats");
