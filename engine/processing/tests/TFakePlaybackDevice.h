#pragma once

// A playback device that the test plays by hand: queued buffers wait until
// PlayBuffer takes the oldest one, copies its planes out and frees it, as a
// device callback would. Waits for a free buffer answer at once unless they
// are made to block. Its settings are the test's to set.

#include "engine/processing/IPlaybackDevice.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

class TFakePlaybackDevice : public IPlaybackDevice
{
public:
  struct TQueued
  {
    float* data;
    std::atomic<qint32>* inUse;
    int channels;
    int frames;
  };

  bool IsInUse() override { return true; }
  EStreamsPrepared PrepareDeviceStreams(int sampleRate, int bufferCount, bool preview, qint32* bytes) override
  {
    std::lock_guard lock(m_mutex);
    m_preparedRate = sampleRate;
    m_nodes = bufferCount;
    m_preview = preview;
    if (m_prepareAnswer == EStreamsPrepared::kReady && bytes)
      *bytes = m_blockFrames * 4;
    return m_prepareAnswer;
  }
  bool StartStreams(bool, bool play) override
  {
    std::lock_guard lock(m_mutex);
    if (m_startFails)
      return false;
    if (play && !m_playing) {
      // As on the device: a playback's count starts with its own frames.
      m_playedFrames = 0;
      m_playing = true;
      ++m_starts;
    }
    return true;
  }
  void StopStreams(bool, bool play) override
  {
    std::lock_guard lock(m_mutex);
    if (play && m_playing) {
      DropQueue();
      m_playing = false;
      ++m_stops;
      m_freed.notify_all();
    }
  }
  void FlushPlaybackQueue(bool restartOrigin) override
  {
    std::lock_guard lock(m_mutex);
    DropQueue();
    if (restartOrigin)
      m_playedFrames = 0;
  }
  bool QueuePlaybackBuffer(float* data, std::atomic<qint32>* inUse, int channels, int frames) override
  {
    std::lock_guard lock(m_mutex);
    if (!m_playing || int(m_queue.size()) >= m_nodes) {
      inUse->store(0);
      ++m_refused;
      return false;
    }
    m_queue.push_back({data, inUse, channels, frames});
    return true;
  }
  bool WaitForFreeAudioPlaybackBuffer() override
  {
    std::unique_lock lock(m_mutex);
    if (m_blockingWait) {
      ++m_waiters;
      m_freed.wait_for(lock, std::chrono::milliseconds(20000),
                       [this] { return int(m_queue.size()) < m_nodes || !m_playing; });
      --m_waiters;
    }
    return m_waitAnswer && int(m_queue.size()) < m_nodes;
  }
  int GetQueuedPlaybackBufferCount() override
  {
    if (m_autoPlay)
      PlayBuffer();
    std::lock_guard lock(m_mutex);
    return int(m_queue.size());
  }
  bool IsPlaybackStreaming() override
  {
    std::lock_guard lock(m_mutex);
    return m_playing;
  }
  qint64 GetPlayedFrames(bool reset) override
  {
    std::lock_guard lock(m_mutex);
    if (reset)
      m_playedFrames = 0;
    return m_playedFrames;
  }
  int GetStreamingLatency(int buffers) override { return m_blockFrames * (buffers > 0 ? buffers : m_nodes); }
  int GetStreamingSampleRate() override { return m_preparedRate; }
  bool CanPlayRate(int rate) override
  {
    std::lock_guard lock(m_mutex);
    return !m_fixedRate || rate == m_preparedRate;
  }
  int GetPlaybackChannelCount() override { return m_playbackChannels; }
  void FadeOutPlayback() override { ++m_fadeOuts; }

  bool GetFadeOption() const override { return m_fade; }
  int GetBufferCount(bool) const override { return m_bufferCount; }
  int GetBufferSize() const override { return m_bufferSize; }
  int GetOutputBits() const override { return m_outputBits; }
  bool EnsureAudioDevice(bool* justInitialised) override
  {
    if (justInitialised)
      *justInitialised = false;
    return m_deviceAvailable;
  }
  void MainThreadBreathingAfterQuiloInit() override {}
  void PostAudioConnectionConfigWarning() override { ++m_warnings; }

  // Plays the oldest queued buffer into out (one vector per channel,
  // appended); false when nothing is queued.
  bool PlayBuffer(std::vector<std::vector<float>>* out = nullptr)
  {
    std::lock_guard lock(m_mutex);
    if (m_queue.empty())
      return false;
    TQueued buffer = m_queue.front();
    m_queue.pop_front();
    if (out) {
      out->resize(size_t(buffer.channels));
      for (int c = 0; c < buffer.channels; ++c)
        (*out)[c].insert((*out)[c].end(), buffer.data + size_t(c) * buffer.frames,
                         buffer.data + size_t(c + 1) * buffer.frames);
    }
    buffer.inUse->store(0);
    m_playedFrames += buffer.frames;
    m_freed.notify_all();
    return true;
  }
  void PlayAll(std::vector<std::vector<float>>* out = nullptr)
  {
    while (PlayBuffer(out)) {
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_freed;
  std::deque<TQueued> m_queue;
  int m_blockFrames = 64;
  int m_nodes = 0;
  int m_preparedRate = 0;
  // A device held at m_preparedRate, which takes no other.
  bool m_fixedRate = false;
  // The channels the connection plays; 0: it does not say.
  int m_playbackChannels = 0;
  bool m_preview = false;
  bool m_playing = false;
  bool m_waitAnswer = true;
  // Waits for a free buffer wait (bounded) for another thread to play one.
  bool m_blockingWait = false;
  std::atomic<int> m_waiters{0}; // threads inside such a wait
  bool m_autoPlay = false;       // every count query plays one buffer, as time passes
  EStreamsPrepared m_prepareAnswer = EStreamsPrepared::kReady;
  bool m_startFails = false;
  int m_starts = 0;
  int m_stops = 0;
  int m_refused = 0;
  std::atomic<int> m_fadeOuts{0};
  qint64 m_playedFrames = 0;

  bool m_fade = false;
  int m_bufferCount = 4;
  int m_bufferSize = 16384;
  int m_outputBits = 16;
  bool m_deviceAvailable = true;
  int m_warnings = 0;

private:
  void DropQueue()
  {
    for (TQueued& buffer : m_queue)
      buffer.inUse->store(0);
    m_queue.clear();
    m_freed.notify_all();
  }
};
