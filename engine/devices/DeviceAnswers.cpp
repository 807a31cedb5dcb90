#include "engine/devices/DeviceAnswers.h"

#include "engine/devices/AudioDeviceRelease.h"
#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/TPlaybackDevice.h"
#include "engine/devices/WaveRecordingAnswer.h"
#include "engine/processing/TAudioEngine.h"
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
  void StopPluginProcessingAtExit() override
  {
    // The master section (when it exists) ends its own queue; what is left
    // is every other queue, whose plug-ins must stop before they unload.
    if (TAudioEngine* engine = GetAudioEngine())
      engine->KillAllQueues();
  }
  void EndPlaybackCommandThread() override { ::EndPlaybackCommandThread(); }
};

} // namespace

TPlaybackDevice& ProgramPlaybackDevice()
{
  static TPlaybackDevice device;
  return device;
}

void InstallDeviceAnswers()
{
  static TShellPlayback shellPlayback;
  g_shellPlaybackServices.Install(&shellPlayback);
  static TWaveRecordingAnswer waveRecording;
  g_waveRecordingHook.Install(&waveRecording);
}

void RemoveDeviceAnswers()
{
  g_waveRecordingHook.Install(nullptr);
  g_shellPlaybackServices.Install(nullptr);
}
