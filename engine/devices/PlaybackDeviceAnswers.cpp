/*
 * Connects playback and the device thread to the free streaming functions and to the current audio
 * connection configuration. TStreamingEngineAnswer mostly forwards, but adds the port maps and a
 * routing check when streams are prepared. TPlaybackDeviceSettingsAnswer looks the configuration
 * up on every call, so a changed setting counts from the next call, and it has fixed answers for
 * when no configuration exists.
 */
#include "engine/devices/PlaybackDeviceAnswers.h"

#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/PortMaps.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/devices/TQuiloStreamingEngine.h"
#include "framework/shell/AppLogging.h"
#include "framework/shell/TSonmiraApplication.h"

// Looks for an existing engine only, so asking does not create one; GetStreamingEngine() is the
// call that does.
bool TStreamingEngineAnswer::IsInUse()
{
  return ExistingStreamingEngine() != nullptr;
}

// Takes the routing from the process-wide port maps, so these must have been applied from a
// configuration before. The preview flag is left unnamed because it changes nothing here.
int TStreamingEngineAnswer::PrepareDeviceStreams(int sampleRate, int bufferCount, bool,
                                                 qint32* bytesPerChannelBuffer)
{
  // Previews play through the playback routing too: the settings keep one
  // routing for both.
  const TAudioPortMaps& maps = AudioPortMaps();
  // An entry of -1 is a port without a channel. Maps of {-1, -1} leave this false, while {-1, 0}
  // sets it, since port 1 plays channel 0. Empty maps, as before any configuration was applied,
  // also leave it false.
  bool anyOutput = false;
  for (const std::vector<int>& map : maps.outputs)
    for (int channel : map)
      anyOutput = anyOutput || channel >= 0;
  // Refusing here with 2 keeps the engine from being prepared for playback that would reach no
  // port.
  if (!anyOutput) {
    qCInfo(LogAudioStreaming()) << "Invalid QBX Audio Connections for playback";
    return 2;
  }
  return ::PrepareRecordPlayback(1, maps.input, maps.monitors, maps.outputs, sampleRate, bufferCount,
                                 bytesPerChannelBuffer, false);
}

int TStreamingEngineAnswer::StartStreams(bool record, bool play)
{
  // The leading :: selects the free function; without it the name would find this member and the
  // call would recurse. The same holds for the other forwarders of equal name.
  return ::StartStreams(record, play);
}

void TStreamingEngineAnswer::StopStreams(bool record, bool play)
{
  ::StopStreams(record, play);
}

void TStreamingEngineAnswer::FlushPlaybackQueue(bool restartOrigin)
{
  ::FlushPlaybackQueue(restartOrigin);
}

bool TStreamingEngineAnswer::QueuePlaybackBuffer(float* data, std::atomic<qint32>* inUse, int channels,
                                                 int frames)
{
  return ::QueuePlaybackBuffer(data, inUse, channels, frames);
}

bool TStreamingEngineAnswer::WaitForFreeAudioPlaybackBuffer()
{
  return ::WaitForFreeAudioPlaybackBuffer();
}

int TStreamingEngineAnswer::GetQueuedPlaybackBufferCount()
{
  return ::GetQueuedPlaybackBufferCount();
}

bool TStreamingEngineAnswer::IsPlaybackStreaming()
{
  // With no engine the answer is false, again without creating one.
  TQuiloStreamingEngine* engine = ExistingStreamingEngine();
  return engine && engine->IsPlaying();
}

qint64 TStreamingEngineAnswer::GetPlayedFrames(bool reset)
{
  return ::GetPlayedFrames(reset);
}

int TStreamingEngineAnswer::GetStreamingLatency(int buffers)
{
  return ::GetStreamingLatency(buffers);
}

int TStreamingEngineAnswer::GetStreamingSampleRate()
{
  return ::GetStreamingSampleRate();
}

void TStreamingEngineAnswer::FadeOutPlayback()
{
  ::FadeOutPlayback();
}

IQuiloBufferStreamer* TStreamingEngineAnswer::GetStreamingEngine()
{
  return ::GetStreamingEngine();
}

void TStreamingEngineAnswer::DeleteStreamingEngine()
{
  ::DeleteStreamingEngine();
}

void TStreamingEngineAnswer::ResetStreamingLogFlag()
{
  ::ResetStreamingLogFlag();
}

// False without a configuration, so no fade is reported before the settings are read or after they
// ended.
bool TPlaybackDeviceSettingsAnswer::GetFadeOption() const
{
  const TAudioStreamingConfig* config = CurrentAudioStreamingConfig();
  return config && config->m_fade;
}

int TPlaybackDeviceSettingsAnswer::GetOutputBits() const
{
  const TAudioStreamingConfig* config = CurrentAudioStreamingConfig();
  return config ? config->m_playbackSampleBits : 16;
}

int TPlaybackDeviceSettingsAnswer::GetBufferCount(bool streamingEngine) const
{
  const TAudioStreamingConfig* config = CurrentAudioStreamingConfig();
  // Without a configuration both kinds of output get 4 buffers; with one, the streaming engine and
  // the system output have separate counts.
  if (!config)
    return 4;
  return streamingEngine ? config->m_playbackBufferCount : config->m_systemOutputBufferCount;
}

int TPlaybackDeviceSettingsAnswer::GetBufferSize() const
{
  const TAudioStreamingConfig* config = CurrentAudioStreamingConfig();
  return config ? config->m_systemOutputBufferBytes : 16384;
}

bool TPlaybackDeviceSettingsAnswer::EnsureAudioDevice(bool* justInitialised)
{
  return ::EnsureAudioDevice(justInitialised);
}

void TPlaybackDeviceSettingsAnswer::MainThreadBreathingAfterQuiloInit()
{
  ::MainThreadBreathingAfterQuiloInit();
}

void TPlaybackDeviceSettingsAnswer::PostAudioConnectionConfigWarning()
{
  // Without an application object the warning is dropped.
  if (TSonmiraApplication* application = TSonmiraApplication::Instance())
    application->PostAudioConnectionConfigWarningAsync();
}
