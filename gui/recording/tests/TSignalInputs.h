#pragma once

// A device source for the record window's tests: before each device buffer
// reaches the program's streaming engine, its input ports are filled with a
// generated signal, so that what a recording holds can be checked sample
// for sample. Channel c of device frame n carries Level(c, n), a value that
// 16-bit, 24-bit and float files all hold exactly.

#include "engine/devices/IStreamingEngineSource.h"
#include "engine/devices/TQuiloProcessContext.h"

#include <atomic>

class TSignalInputs final : public IQuiloBufferStreamer, public IStreamingEngineSource
{
public:
  static constexpr int kPeriod = 65536;

  explicit TSignalInputs(IStreamingEngineSource& engine) : m_engine(engine) {}

  // The value step of frame n, channel c: a ramp that wraps.
  static int Step(int channel, qint64 frame) { return int((frame + qint64(channel) * 4099) % kPeriod); }
  static float Level(int channel, qint64 frame) { return float(Step(channel, frame) - 32768) / 32768.0f; }

  IQuiloBufferStreamer* GetStreamingEngine() override
  {
    // Set on the device thread while the real-time thread may stream.
    m_next.store(m_engine.GetStreamingEngine());
    return this;
  }
  void DeleteStreamingEngine() override { m_engine.DeleteStreamingEngine(); }
  void ResetStreamingLogFlag() override { m_engine.ResetStreamingLogFlag(); }

  void StreamIoBuffers(TQuiloProcessContext* context) override
  {
    const qint64 first = m_frames.load(std::memory_order_relaxed);
    if (context->portsReady.load() != 0) {
      for (const TQuiloPortEntry& input : context->inputs) {
        auto* samples = static_cast<float*>(input.data);
        if (!samples)
          continue;
        for (int i = 0; i < context->frames; ++i)
          samples[i] = Level(input.channel, first + i);
      }
    }
    m_frames.store(first + context->frames, std::memory_order_relaxed);
    if (IQuiloBufferStreamer* next = m_next.load())
      next->StreamIoBuffers(context);
  }

private:
  IStreamingEngineSource& m_engine;
  std::atomic<IQuiloBufferStreamer*> m_next{nullptr};
  std::atomic<qint64> m_frames{0};
};
