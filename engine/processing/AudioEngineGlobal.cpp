/*
 * Registers, once through a function-local static, how the audio engine is made and deleted.
 */
#include "engine/processing/AudioEngineGlobal.h"

#include "engine/processing/TAudioEngine.h"
#include "foundation/core/TAutoSetting.h"

void RegisterAudioEngineGlobal()
{
  static const TAutoSetting audioEngine(
      "AAudioEngineGlobal", [] { SetAudioEngine(new TAudioEngine); }, [] { delete SetAudioEngine(nullptr); });
}
