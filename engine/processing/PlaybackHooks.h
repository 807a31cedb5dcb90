#pragma once

// The calls of playback into the layers above the audio engine: the device
// side's streaming engine and its audio connection settings, and the meter
// manager. The devices install their answers at start-up; tests use
// TScopedHook. The neutral answers describe a program without a device: no
// streaming engine, nothing streams, every wait fails.

#include "foundation/base/THook.h"

#include <QtGlobal>

#include <atomic>

class TSamplePattern;

// The streaming engine of the device side, as the playback stream uses it.
// Any thread except where stated.
class IStreamingEngineCalls
{
public:
  virtual ~IStreamingEngineCalls() = default;
  // Whether the streaming engine exists (playback goes to the device).
  virtual bool IsInUse() { return false; }
  // Prepares the device for playback at rate with bufferCount buffers,
  // through the preview routing when preview is set: 0 ready, 1 the rate
  // could not be set, 2 no engine or no playback connection, 3 a device
  // reset is needed while recording or monitoring. On 0 the bytes of one
  // 32-bit float channel buffer go to *bytesPerChannelBuffer.
  virtual int PrepareDeviceStreams(int sampleRate, int bufferCount, bool preview,
                                   qint32* bytesPerChannelBuffer)
  {
    return 2;
  }
  // 0 on success, -1 when the device could not be started.
  virtual int StartStreams(bool record, bool play) { return 0; }
  virtual void StopStreams(bool record, bool play) {}
  virtual void FlushPlaybackQueue(bool restartOrigin) {}
  // Queues channels planes of frames floats (plane c at data + c * frames);
  // the engine writes 0 to *inUse once it has played or dropped them.
  // False when the buffer was refused (nothing free or not playing); *inUse
  // is then cleared too.
  virtual bool QueuePlaybackBuffer(float* data, std::atomic<qint32>* inUse, int channels, int frames)
  {
    inUse->store(0);
    return false;
  }
  // Waits up to 2000 ms for a free playback buffer.
  virtual bool WaitForFreeAudioPlaybackBuffer() { return false; }
  virtual int GetQueuedPlaybackBufferCount() { return 0; }
  // Whether the playback side is started.
  virtual bool IsPlaybackStreaming() { return false; }
  virtual qint64 GetPlayedFrames(bool reset) { return 0; }
  // Frames of that many buffers (0 or less: all playback buffers).
  virtual int GetStreamingLatency(int buffers) { return 4410; }
  virtual int GetStreamingSampleRate() { return 44100; }
  // Requests the fade-out of playback and waits up to 200 ms for it.
  virtual void FadeOutPlayback() {}
};
extern THook<IStreamingEngineCalls> g_streamingEngineCalls;

// The audio connection settings in force, as playback reads them.
class IPlaybackDeviceSettings
{
public:
  virtual ~IPlaybackDeviceSettings() = default;
  // The fade option ("fad"): starts fade in, stops fade out.
  virtual bool GetFadeOption() const { return false; }
  // Playback buffers while the streaming engine is in use, or otherwise.
  virtual int GetBufferCount(bool streamingEngine) const { return 4; }
  // Bytes of one playback buffer.
  virtual int GetBufferSize() const { return 16384; }
  // The sample bits of the playback connection (before NormalizeBitDepth).
  virtual int GetOutputBits() const { return 16; }
  // Makes sure a device is open; false when there is none. justInitialised
  // tells that the device was opened by this call.
  virtual bool EnsureAudioDevice(bool* justInitialised)
  {
    if (justInitialised)
      *justInitialised = false;
    return false;
  }
  // Lets the main thread process events after a device was just opened.
  virtual void MainThreadBreathingAfterQuiloInit() {}
  // Queues the application's audio-connection warning once.
  virtual void PostAudioConnectionConfigWarning() {}
  // Whether a rendering with a plug-in using a KEDU input runs.
  virtual bool ExistPlaybackAntagonistTask() const { return false; }
};
extern THook<IPlaybackDeviceSettings> g_playbackDeviceSettings;

// The meter manager, as playback feeds it. Called on the writer's thread.
class IPlaybackMeters
{
public:
  virtual ~IPlaybackMeters() = default;
  // 1 when the meters take their audio from playback.
  virtual int GetMode() const { return 0; }
  virtual void SetPlaybackFormat(const TSamplePattern& pattern) {}
  virtual void PushPlaybackSamples(const float* const* channels, int channelCount, int frames,
                                   qint64 position)
  {
  }
  virtual void ResetMeters() {}
};
extern THook<IPlaybackMeters> g_playbackMeters;

// The master section's playback queue (the queue road). Main or command thread.
class IMasterSectionPlayback
{
public:
  virtual ~IMasterSectionPlayback() = default;
  // Starts the playback queue for a playback of that source kind when
  // playback through the master section ("MSPlay") is on; false otherwise,
  // and the engine plays from its own loop.
  virtual bool StartPlaybackQueue(qint32 kind, bool notMono, bool signalFlag) { return false; }
};
extern THook<IMasterSectionPlayback> g_masterSectionPlayback;
