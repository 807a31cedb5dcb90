#include "engine/devices/AudioDeviceRelease.h"

#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/devices/TQuiloEngine.h"
#include "engine/devices/TRecorderState.h"
#include "engine/processing/TPlaybackEngine.h"
#include "foundation/core/TScopedLoggingInfo.h"
#include "framework/appkit/CallSlotAsync.h"
#include "framework/runtime/TAppRunState.h"
#include "framework/shell/AppLogging.h"

void OptionallyReleaseAudioDevice(bool applicationActive)
{
  const TAudioStreamingConfig* config = CurrentAudioStreamingConfig();
  TQuiloEngine* engine = QuiloEngine();
  if (TAppRunState::IsIrreversiblyQuitting() || !config || !engine || config->m_releaseMode != 1)
    return;
  // A recording to a file keeps its device.
  if (RecordingActive().load() && !MonitorOnlySession().load())
    return;
  TScopedLoggingInfo scope(LogAudioStreaming(),
                           "Releasing Audio Device because of mode 'when Sonmira is not active'");
  StopPlayback();
  // The stop's queued end reaches the documents before the device is
  // suspended; user input waits (flag 1), so no command can start playback
  // or release the device again in between.
  ProcessApplicationEvents("void OptionallyReleaseAudioDevice(bool)", 10, 1);
  engine->Suspend(!applicationActive);
}

void ReleaseAudioDeviceIfAny()
{
  if (TQuiloEngine* engine = QuiloEngine())
    engine->ReleaseAudioDevice();
}

void OpenAudioControlPanel(int loadedDevice)
{
  if (TQuiloEngine* engine = QuiloEngine())
    engine->OpenControlPanel(loadedDevice);
}
