/*
 * Installs the recording answer into its hook or puts null back there, and holds the one playback
 * device as a static built on first use.
 */
#include "engine/devices/DeviceAnswers.h"

#include "engine/devices/TPlaybackDevice.h"
#include "engine/devices/WaveRecordingAnswer.h"
#include "model/document/WaveDocumentHooks.h"

TPlaybackDevice& ProgramPlaybackDevice()
{
  static TPlaybackDevice device;
  return device;
}

void InstallDeviceAnswers()
{
  static TWaveRecordingAnswer waveRecording;
  g_waveRecordingHook.Install(&waveRecording);
}

void RemoveDeviceAnswers()
{
  g_waveRecordingHook.Install(nullptr);
}
