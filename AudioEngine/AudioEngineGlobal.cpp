#include "AudioEngine/TAudioEngine.h"
#include "platform/zodu/TAutoSetting.h"

namespace {

// The engine is one of the application's global objects: made with them at
// start and deleted with them at the end.
const TAutoSetting kAudioEngineGlobal(
    "AAudioEngineGlobal", [] { SetAudioEngine(new TAudioEngine); }, [] { delete SetAudioEngine(nullptr); });

} // namespace
