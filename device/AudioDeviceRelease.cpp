/*
 * Gives up or takes back the audio device as the application turns inactive or active, and passes
 * release and control panel requests on to the device engine. Nothing happens while there is no
 * engine.
 */
#include "device/AudioDeviceRelease.h"

#include "AudioEngine/TPlaybackEngine.h"
#include "app/AppLogging.h"
#include "device/TAudioStreamingConfig.h"
#include "device/TQuiloEngine.h"
#include "device/TRecorderState.h"
#include "platform/zid/CallSlotAsync.h"
#include "platform/zid/TApplication.h"
#include "platform/zodu/TScopedLoggingInfo.h"

void OptionallyReleaseAudioDevice(bool applicationActive)
{
  const TAudioStreamingConfig* config = CurrentAudioStreamingConfig();
  TQuiloEngine* engine = QuiloEngine();
  if (TApplication::IsIrreversiblyQuitting() || !config || !engine || config->m_releaseMode != 1)
    return;
  // A recording to a file keeps its device.
  if (RecordingActive().load() && !MonitorOnlySession().load())
    return;
  TScopedLoggingInfo scope(LogAudioStreaming(), "Releasing Audio Device because of mode 'when Sonmira is not active'");
  StopPlayback();
  ProcessApplicationEvents("void OptionallyReleaseAudioDevice(bool)", 10);
  // The flag is inverted: an application that went inactive passes true, one that became active
  // passes false. Playback has been stopped in both cases.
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
