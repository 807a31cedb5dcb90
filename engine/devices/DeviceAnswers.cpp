#include "engine/devices/DeviceAnswers.h"

#include "engine/devices/AudioDeviceRelease.h"
#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/PlaybackDeviceAnswers.h"
#include "engine/devices/WaveRecordingAnswer.h"
#include "engine/processing/PlaybackHooks.h"
#include "engine/processing/TPlaybackEngine.h"
#include "framework/shell/AppHooks.h"
#include "model/document/WaveDocumentHooks.h"

namespace {

// The shell's playback and devices. Restarting, the record dialog and the
// alarm sound are not built.
class TShellPlayback : public IShellPlaybackServices
{
public:
  void StopPlayback() override { ::StopPlayback(); }
  bool IsPlaybackRunning() const override { return ::IsPlaybackRunning(); }
  void EnsureAudioDevice() override { ::EnsureAudioDevice(); }
  void OptionallyReleaseAudioDevice(bool active) override { ::OptionallyReleaseAudioDevice(active); }
  void EndPlaybackCommandThread() override { ::EndPlaybackCommandThread(); }
};

// The streaming engine between playback and the devices.
TStreamingEngineAnswer& StreamingEngine()
{
  static TStreamingEngineAnswer engine;
  return engine;
}

} // namespace

IStreamingEngineSource* ProgramStreamingEngine()
{
  return &StreamingEngine();
}

void InstallDeviceAnswers()
{
  static TPlaybackDeviceSettingsAnswer playbackDeviceSettings;
  static TShellPlayback shellPlayback;
  g_streamingEngineCalls.Install(&StreamingEngine());
  g_playbackDeviceSettings.Install(&playbackDeviceSettings);
  g_shellPlaybackServices.Install(&shellPlayback);
  static TWaveRecordingAnswer waveRecording;
  g_waveRecordingHook.Install(&waveRecording);
}

void RemoveDeviceAnswers()
{
  g_waveRecordingHook.Install(nullptr);
  g_shellPlaybackServices.Install(nullptr);
  g_playbackDeviceSettings.Install(nullptr);
  g_streamingEngineCalls.Install(nullptr);
}
