#pragma once

// The output device as playback uses it: the device side's streaming engine
// and the audio connection settings in force. The devices make the one of
// the program and hand it to the playback engine when the device thread
// starts; the engine hands it on to its stream and its output node. Any
// thread except where stated.

#include <QtGlobal>

#include <atomic>

// What preparing the device streams answered.
enum class EStreamsPrepared
{
  kReady,
  kRateRefused,         // the device could not be set to the rate
  kNoConnection,        // no engine, no device or no connection of the side, or it did not start
  kResetWhileRecording, // a device reset is needed while recording or monitoring
};

class IPlaybackDevice
{
public:
  virtual ~IPlaybackDevice() = default;

  // Whether the streaming engine exists (playback goes to the device).
  virtual bool IsInUse() = 0;
  // Prepares the device for playback at rate with bufferCount buffers,
  // through the preview routing when preview is set. When ready, the bytes
  // of one 32-bit float channel buffer go to *bytesPerChannelBuffer.
  virtual EStreamsPrepared PrepareDeviceStreams(int sampleRate, int bufferCount, bool preview,
                                                qint32* bytesPerChannelBuffer) = 0;
  // False when the device could not be started.
  [[nodiscard]] virtual bool StartStreams(bool record, bool play) = 0;
  virtual void StopStreams(bool record, bool play) = 0;
  virtual void FlushPlaybackQueue(bool restartOrigin) = 0;
  // Queues channels planes of frames floats (plane c at data + c * frames);
  // the engine writes 0 to *inUse once it has played or dropped them.
  // False when the buffer was refused (nothing free or not playing); *inUse
  // is then cleared too.
  virtual bool QueuePlaybackBuffer(float* data, std::atomic<qint32>* inUse, int channels, int frames) = 0;
  // No buffer follows those queued until the playback side starts again:
  // the device buffers that find the queue empty after them are the play's
  // end, not buffers the producer failed to fill in time.
  virtual void EndPlaybackQueue() {}
  // A stop was asked: the producer queues nothing more, and until the
  // playback side stops, an empty queue is the stop taking effect rather
  // than a buffer filled too late. Any thread; never blocks.
  virtual void AnnouncePlaybackStop() {}
  // Waits up to 2000 ms for a free playback buffer.
  virtual bool WaitForFreeAudioPlaybackBuffer() = 0;
  virtual int GetQueuedPlaybackBufferCount() = 0;
  // Whether the playback side is started.
  virtual bool IsPlaybackStreaming() = 0;
  virtual qint64 GetPlayedFrames(bool reset) = 0;
  // Frames of that many buffers (0 or less: all playback buffers).
  virtual int GetStreamingLatency(int buffers) = 0;
  virtual int GetStreamingSampleRate() = 0;
  // Whether the device can be set to play at rate; a device fixed at its
  // own rate (or held there by a recording) cannot. Main thread.
  virtual bool CanPlayRate(int rate) { return true; }
  // The playback channels the connection in force plays (ports take
  // channels 0 to this - 1); 0 when it does not say.
  virtual int GetPlaybackChannelCount() { return 0; }
  // Requests the fade-out of playback and waits up to 200 ms for it.
  virtual void FadeOutPlayback() = 0;

  // The fade option ("fad"): starts fade in, stops fade out.
  virtual bool GetFadeOption() const = 0;
  // Playback buffers while the streaming engine is in use, or otherwise.
  virtual int GetBufferCount(bool streamingEngine) const = 0;
  // Bytes of one playback buffer.
  virtual int GetBufferSize() const = 0;
  // The sample bits of the playback connection (before NormalizeBitDepth).
  virtual int GetOutputBits() const = 0;
  // Makes sure a device is open; false when there is none. justInitialised
  // tells that the device was opened by this call.
  virtual bool EnsureAudioDevice(bool* justInitialised) = 0;
  // Main thread: lets the application process events after a device was
  // just opened.
  virtual void MainThreadBreathingAfterQuiloInit() = 0;
  // Queues the application's audio-connection warning once.
  virtual void PostAudioConnectionConfigWarning() = 0;
};
