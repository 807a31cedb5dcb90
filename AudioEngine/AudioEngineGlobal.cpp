/*
 * Registers, once per process, functions that create the audio engine and delete the one
 * SetAudioEngine(nullptr) returns.
 */
#include "AudioEngine/AudioEngineGlobal.h"

#include "AudioEngine/TAudioEngine.h"
#include "platform/zodu/TAutoSetting.h"

void RegisterAudioEngineGlobal()
{
  static const TAutoSetting audioEngine(
      "AAudioEngineGlobal", [] { SetAudioEngine(new TAudioEngine); }, [] { delete SetAudioEngine(nullptr); });
}
