/*
 * Forwards playback's calls to the free functions of the device side and answers its settings
 * questions from the configuration in force. The class holds no data of its own: port maps,
 * streaming engine and configuration are process-wide and looked up anew when a method needs them,
 * with a fallback where one may be absent. Many methods share their name with the function they
 * call, so the leading :: is essential; without it the method would call itself.
 */
#include "engine/devices/TPlaybackDevice.h"

#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/PortMaps.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/devices/TQuiloEngine.h"
#include "engine/devices/TQuiloStreamingEngine.h"
#include "engine/devices/TRecorderState.h"
#include "framework/runtime/TAppNotices.h"
#include "framework/shell/AppLogging.h"

#include <algorithm>

bool TPlaybackDevice::IsInUse()
{
  // In use means that a streaming engine exists, playing or not; IsPlaybackStreaming also asks
  // whether it plays.
  return ExistingStreamingEngine() != nullptr;
}

EStreamsPrepared TPlaybackDevice::PrepareDeviceStreams(int sampleRate, int bufferCount, bool,
                                                       qint32* bytesPerChannelBuffer)
{
  // Previews play through the playback routing too: the settings keep one
  // routing for both.
  const TAudioPortMaps& maps = AudioPortMaps();
  // One connected channel in any output map is enough; a negative entry means not connected. Maps
  // {-1, -1} and {-1, 3} pass, while {-1, -1} alone ends here with kNoConnection, before any
  // stream is prepared and with bytesPerChannelBuffer left unwritten.
  bool anyOutput = false;
  for (const std::vector<int>& map : maps.outputs)
    for (int channel : map)
      anyOutput = anyOutput || channel >= 0;
  if (!anyOutput) {
    qCInfo(LogAudioStreaming()) << "Invalid QBX Audio Connections for playback";
    return EStreamsPrepared::kNoConnection;
  }
  return ::PrepareRecordPlayback(EStreamsSide::kPlayback, maps.input, maps.monitors, maps.outputs, sampleRate,
                                 bufferCount, bytesPerChannelBuffer, false);
}

bool TPlaybackDevice::StartStreams(bool record, bool play)
{
  return ::StartStreams(record, play);
}

void TPlaybackDevice::StopStreams(bool record, bool play)
{
  ::StopStreams(record, play);
}

void TPlaybackDevice::FlushPlaybackQueue(bool restartOrigin)
{
  ::FlushPlaybackQueue(restartOrigin);
}

bool TPlaybackDevice::QueuePlaybackBuffer(float* data, std::atomic<qint32>* inUse, int channels, int frames)
{
  return ::QueuePlaybackBuffer(data, inUse, channels, frames);
}

void TPlaybackDevice::EndPlaybackQueue()
{
  ::EndPlaybackQueue();
}

void TPlaybackDevice::AnnouncePlaybackStop()
{
  ::AnnouncePlaybackStop();
}

bool TPlaybackDevice::WaitForFreeAudioPlaybackBuffer()
{
  return ::WaitForFreeAudioPlaybackBuffer();
}

int TPlaybackDevice::GetQueuedPlaybackBufferCount()
{
  return ::GetQueuedPlaybackBufferCount();
}

bool TPlaybackDevice::IsPlaybackStreaming()
{
  TQuiloStreamingEngine* engine = ExistingStreamingEngine();
  return engine && engine->IsPlaying();
}

qint64 TPlaybackDevice::GetPlayedFrames(bool reset)
{
  return ::GetPlayedFrames(reset);
}

int TPlaybackDevice::GetStreamingLatency(int buffers)
{
  return ::GetStreamingLatency(buffers);
}

int TPlaybackDevice::GetStreamingSampleRate()
{
  return ::GetStreamingSampleRate();
}

bool TPlaybackDevice::CanPlayRate(int rate)
{
  // The current streaming rate is accepted first, so it passes even during a recording.
  if (rate == ::GetStreamingSampleRate())
    return true;
  // A recording holds the device at its rate.
  if (RecordingActive().load())
    return false;
  TQuiloEngine* device = QuiloEngine();
  // Without a device engine there is nothing to object, and the rate is accepted.
  return !device || device->CanSampleRate(rate);
}

int TPlaybackDevice::GetPlaybackChannelCount()
{
  const TAudioPortMaps& maps = AudioPortMaps();
  size_t at = 0;
  // The speaker configuration selected in the engine chooses the output map. A negative index
  // becomes 0, and one past the end falls back to the first map.
  if (TQuiloStreamingEngine* engine = ExistingStreamingEngine())
    at = size_t(std::max(0, engine->GetSelectedSpeakerConfig(nullptr)));
  if (at >= maps.outputs.size())
    at = 0;
  // This check must come before outputs[at] is read, since the fallback index 0 does not exist in
  // an empty list.
  if (maps.outputs.empty())
    return 0;
  // The result is the highest channel number plus one, not the number of connected entries: {0, 5}
  // gives 6. A map of -1 entries gives 0, because -1 + 1 does not raise the count.
  int count = 0;
  for (int channel : maps.outputs[at])
    count = std::max(count, channel + 1);
  return count;
}

void TPlaybackDevice::FadeOutPlayback()
{
  ::FadeOutPlayback();
}

IQuiloBufferStreamer* TPlaybackDevice::GetStreamingEngine()
{
  return ::GetStreamingEngine();
}

void TPlaybackDevice::DeleteStreamingEngine()
{
  ::DeleteStreamingEngine();
}

void TPlaybackDevice::ResetStreamingLogFlag()
{
  ::ResetStreamingLogFlag();
}

bool TPlaybackDevice::GetFadeOption() const
{
  const TAudioStreamingConfig* config = CurrentAudioStreamingConfig();
  return config && config->m_fade;
}

int TPlaybackDevice::GetOutputBits() const
{
  const TAudioStreamingConfig* config = CurrentAudioStreamingConfig();
  // Without a configuration the output is taken as 16 bits wide.
  return config ? config->m_playbackSampleBits : 16;
}

int TPlaybackDevice::GetBufferCount(bool streamingEngine) const
{
  const TAudioStreamingConfig* config = CurrentAudioStreamingConfig();
  if (!config)
    return 4;
  // The streaming engine and the system output have separate buffer counts in the settings;
  // without a configuration both get 4.
  return streamingEngine ? config->m_playbackBufferCount : config->m_systemOutputBufferCount;
}

int TPlaybackDevice::GetBufferSize() const
{
  const TAudioStreamingConfig* config = CurrentAudioStreamingConfig();
  return config ? config->m_systemOutputBufferBytes : 16384;
}

bool TPlaybackDevice::EnsureAudioDevice(bool* justInitialised)
{
  return ::EnsureAudioDevice(justInitialised);
}

void TPlaybackDevice::MainThreadBreathingAfterQuiloInit()
{
  ::MainThreadBreathingAfterQuiloInit();
}

void TPlaybackDevice::PostAudioConnectionConfigWarning()
{
  emit TAppNotices::Instance().SignalAudioConnectionConfigWarning();
}
