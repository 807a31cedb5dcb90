#pragma once

// An interactive application with the settings group read and the device
// thread running on the staged bundle, the playback engine made with the
// device side's own playback device as in the program, and a streamer that
// records what the real-time callback hands it.

#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/IStreamingEngineSource.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/devices/TPlaybackDevice.h"
#include "engine/devices/TQuiloEngine.h"
#include "engine/devices/TQuiloProcessContext.h"
#include "engine/devices/tests/DeviceTestApplication.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QThread>

#include <atomic>
#include <mutex>
#include <vector>

// Records, per device buffer, the context's frames, position and ports.
class TRecordingStreamer final : public IQuiloBufferStreamer, public IStreamingEngineSource
{
public:
  struct TBuffer
  {
    int frames = 0;
    qint64 position = 0;
    std::vector<int> inputChannels;
    std::vector<int> outputChannels;
    bool outputsAccumulate = false;
    bool inputsAccumulate = false;
  };
  void StreamIoBuffers(TQuiloProcessContext* context) override
  {
    if (count.load() < kKept) {
      TBuffer& buffer = m_buffers[size_t(count.load())];
      buffer.frames = context->frames;
      buffer.position = context->devicePosition;
      buffer.inputChannels.clear();
      buffer.outputChannels.clear();
      for (const TQuiloPortEntry& entry : context->inputs) {
        buffer.inputChannels.push_back(entry.channel);
        buffer.inputsAccumulate = entry.accumulate;
      }
      for (const TQuiloPortEntry& entry : context->outputs) {
        buffer.outputChannels.push_back(entry.channel);
        buffer.outputsAccumulate = entry.accumulate;
      }
    }
    count.fetch_add(1);
  }
  IQuiloBufferStreamer* GetStreamingEngine() override { return this; }
  void DeleteStreamingEngine() override {}
  void ResetStreamingLogFlag() override {}

  // Valid after the device stopped.
  const TBuffer& Buffer(int i) const { return m_buffers[size_t(i)]; }
  bool WaitFor(int buffers) const
  {
    QDeadlineTimer deadline(20000);
    while (count.load() < buffers && !deadline.hasExpired())
      QThread::msleep(1);
    return count.load() >= buffers;
  }

  static constexpr int kKept = 16;
  std::atomic<int> count{0};

private:
  TBuffer m_buffers[kKept];
};

class TEngineFixture : public ::testing::Test
{
protected:
  void SetUp() override;
  void TearDown() override;
  // Sets the current configuration's output device and applies it.
  void UseDevice(const QByteArray& id);
  TQuiloEngine& Engine() { return *QuiloEngine(); }
  TAudioStreamingConfig& Config() { return *CurrentAudioStreamingConfig(); }
  // Runs the device thread's idle chance now (from the main thread).
  void IdleTick() { Engine().Idle(); }

  std::unique_ptr<TDeviceTestApplication> m_app;
  TRecordingStreamer m_streamer;
  // What the playback engine plays to; a fixture that plays to the device
  // streams through it too (m_source = &m_playbackDevice).
  TPlaybackDevice m_playbackDevice;
  // What the device thread streams through; a fixture that streams
  // through another source sets it before SetUp.
  IStreamingEngineSource* m_source = &m_streamer;
};
