#pragma once

// The playback device with its waits for a free device buffer timed: the
// processor time the waiting thread spends inside them (going to sleep,
// waking, the lock), summed over every thread. A producer that runs ahead
// of a device at its free pace waits once a buffer and one behind it never
// does; leaving this time out of the producer's own leaves the work it does
// for each block, whichever side is ahead.

#include "engine/devices/TPlaybackDevice.h"

#include <atomic>
#include <ctime>

class TTimedWaitPlaybackDevice final : public IPlaybackDevice
{
public:
  explicit TTimedWaitPlaybackDevice(TPlaybackDevice& device) : m_device(device) {}

  // Seconds of thread processor time spent in the waits so far.
  static double WaitSeconds() { return double(s_waitNanoseconds.load()) / 1e9; }

  bool WaitForFreeAudioPlaybackBuffer() override
  {
    const qint64 start = ThreadNanoseconds();
    const bool answer = m_device.WaitForFreeAudioPlaybackBuffer();
    s_waitNanoseconds.fetch_add(ThreadNanoseconds() - start, std::memory_order_relaxed);
    return answer;
  }

  bool IsInUse() override { return m_device.IsInUse(); }
  EStreamsPrepared PrepareDeviceStreams(int sampleRate, int bufferCount, bool preview,
                                        qint32* bytesPerChannelBuffer) override
  {
    return m_device.PrepareDeviceStreams(sampleRate, bufferCount, preview, bytesPerChannelBuffer);
  }
  bool StartStreams(bool record, bool play) override { return m_device.StartStreams(record, play); }
  void StopStreams(bool record, bool play) override { m_device.StopStreams(record, play); }
  void FlushPlaybackQueue(bool restartOrigin) override { m_device.FlushPlaybackQueue(restartOrigin); }
  bool QueuePlaybackBuffer(float* data, std::atomic<qint32>* inUse, int channels, int frames) override
  {
    return m_device.QueuePlaybackBuffer(data, inUse, channels, frames);
  }
  int GetQueuedPlaybackBufferCount() override { return m_device.GetQueuedPlaybackBufferCount(); }
  bool IsPlaybackStreaming() override { return m_device.IsPlaybackStreaming(); }
  qint64 GetPlayedFrames(bool reset) override { return m_device.GetPlayedFrames(reset); }
  int GetStreamingLatency(int buffers) override { return m_device.GetStreamingLatency(buffers); }
  int GetStreamingSampleRate() override { return m_device.GetStreamingSampleRate(); }
  bool CanPlayRate(int rate) override { return m_device.CanPlayRate(rate); }
  int GetPlaybackChannelCount() override { return m_device.GetPlaybackChannelCount(); }
  void FadeOutPlayback() override { m_device.FadeOutPlayback(); }
  bool GetFadeOption() const override { return m_device.GetFadeOption(); }
  int GetBufferCount(bool streamingEngine) const override { return m_device.GetBufferCount(streamingEngine); }
  int GetBufferSize() const override { return m_device.GetBufferSize(); }
  int GetOutputBits() const override { return m_device.GetOutputBits(); }
  bool EnsureAudioDevice(bool* justInitialised) override
  {
    return m_device.EnsureAudioDevice(justInitialised);
  }
  void MainThreadBreathingAfterQuiloInit() override { m_device.MainThreadBreathingAfterQuiloInit(); }
  void PostAudioConnectionConfigWarning() override { m_device.PostAudioConnectionConfigWarning(); }

private:
  static qint64 ThreadNanoseconds()
  {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
  }

  TPlaybackDevice& m_device;
  static inline std::atomic<qint64> s_waitNanoseconds{0};
};
