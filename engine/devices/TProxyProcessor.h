#pragma once

#include "engine/audioio/QuiloInterfaces.h"
#include "engine/audioio/QuiloUnknown.h"
#include "engine/devices/TQuiloProcessContext.h"

#include <atomic>

class TQuiloEngine;

// Lets a device's time-code provider write time code into the context.
class TTimeCodeInterpreter final : public Vantorell::Quilo::TUncounted<Vantorell::Quilo::ITimeCodeInterpreter>
{
public:
  explicit TTimeCodeInterpreter(TQuiloProcessContext* context) : m_context(context) {}
  void setValidity(bool valid) override { m_context->timeCodeValid = valid; }
  void setValues(std::int64_t timeCodePosition, bool valid, std::int64_t secondTime,
                 std::int64_t devicePosition) override;
  void reserved1() override {}
  void reserved2() override {}

private:
  TQuiloProcessContext* m_context;
};

// The processor the bundle calls once per device buffer on its real-time
// thread. It describes the buffer in one context (frames, positions, the
// active ports) and hands it to the streamer. It takes no lock, waits for
// nothing and allocates nothing. One process-wide object.
class TProxyProcessor final : public Vantorell::Quilo::TUncounted<Vantorell::Quilo::IProcessor>
{
public:
  TProxyProcessor();

  // Real-time thread. 1 without a device set, else 0.
  ResultCode process(std::int64_t secondTime, std::int64_t devicePosition,
                     Vantorell::Quilo::IDeviceSet* devices) override;

  // Device thread: clears ports ready, so the next buffer rebuilds the lists.
  void ResetPortsReady() { m_context.portsReady.store(0); }
  // Setting another streamer or none returns once no callback uses the
  // previous one, so that it may be destroyed then.
  void SetStreamer(IQuiloBufferStreamer* streamer);
  IQuiloBufferStreamer* Streamer() const { return m_streamer.load(); }
  void SetEngine(TQuiloEngine* engine) { m_engine.store(engine); }
  // The engine's end: once this returns, no callback uses it.
  void DetachEngine(const TQuiloEngine* engine);
  TTimeCodeInterpreter* TimeCodeInterpreter() { return &m_interpreter; }
  const TQuiloProcessContext& Context() const { return m_context; }

private:
  void RebuildPorts(Vantorell::Quilo::IDeviceSet* devices);
  // Waits for the callbacks in process now; the device never blocks in one
  // for long, and a callback waits for nothing.
  void WaitForCallbacks() const;

  TQuiloProcessContext m_context;
  TTimeCodeInterpreter m_interpreter{&m_context};
  std::atomic<IQuiloBufferStreamer*> m_streamer{nullptr};
  std::atomic<TQuiloEngine*> m_engine{nullptr};
  std::atomic<int> m_callbacksInProcess{0};
};

TProxyProcessor& ProxyProcessor();

// The frames of the last device buffer, written on every buffer; the
// streaming engine clears it and waits for it while it starts the device.
std::atomic<std::int32_t>& LastBufferFrames();
