/*
 * Turns each device buffer into a call of the streamer, while other threads may exchange the
 * streamer or take the engine away. process fills the one shared context, rebuilds its port lists
 * after ResetPortsReady has cleared the flag, and passes it on. m_callbacksInProcess joins the two
 * sides: process raises it before it loads either pointer, whereas SetStreamer and DetachEngine
 * change the pointer first and then wait for 0. Reversing either order would let a callback use an
 * object already destroyed.
 */
#include "engine/devices/TProxyProcessor.h"

#include "engine/devices/TQuiloEngine.h"
#include "foundation/base/ThreadRole.h"

#include <thread>

using namespace Vantorell::Quilo;

void TTimeCodeInterpreter::setValues(std::int64_t timeCodePosition, bool valid, std::int64_t secondTime,
                                     std::int64_t devicePosition)
{
  // The positions are the same fields that process fills, so values written here last until the
  // next buffer at most.
  m_context->timeCodePosition = timeCodePosition;
  m_context->timeCodeValid = valid;
  m_context->secondTime = secondTime;
  m_context->devicePosition = devicePosition;
}

TProxyProcessor::TProxyProcessor() = default;

void TProxyProcessor::WaitForCallbacks() const
{
  // Must not be reached from inside process: that call's own count would keep the loop from
  // ending.
  while (m_callbacksInProcess.load() != 0)
    std::this_thread::yield();
}

void TProxyProcessor::SetStreamer(IQuiloBufferStreamer* streamer)
{
  // Setting the streamer already in place changes nothing, so there is no need to wait.
  if (m_streamer.exchange(streamer) != streamer)
    WaitForCallbacks();
}

void TProxyProcessor::DetachEngine(const TQuiloEngine* engine)
{
  TQuiloEngine* expected = const_cast<TQuiloEngine*>(engine);
  // Clears the pointer only while it still names this engine, so a successor already set stays.
  // The wait follows in both cases.
  m_engine.compare_exchange_strong(expected, nullptr);
  WaitForCallbacks();
}

TProxyProcessor& ProxyProcessor()
{
  static TProxyProcessor processor;
  return processor;
}

std::atomic<std::int32_t>& LastBufferFrames()
{
  static std::atomic<std::int32_t> frames{0};
  return frames;
}

ResultCode TProxyProcessor::process(std::int64_t secondTime, std::int64_t devicePosition, IDeviceSet* devices)
{
  // The device's own thread calls in; it plays no other role.
  TakeThreadRole(EThreadRole::kDeviceCallback);
  // Counted before the engine and the streamer are read: whoever clears
  // either then waits until this call is over.
  m_callbacksInProcess.fetch_add(1);
  struct TLeave
  {
    std::atomic<int>& count;
    // The destructor lowers the count on every return path, after the streamer is done. The
    // release order makes the callback's writes visible to the waiting thread once it reads 0.
    ~TLeave() { count.fetch_sub(1, std::memory_order_release); }
  } leave{m_callbacksInProcess};
  if (!devices)
    return resultFalse;
  m_context.devicePosition = devicePosition;
  m_context.secondTime = secondTime;
  const TQuiloEngine* engine = m_engine.load();
  IDeviceManager* manager = engine ? engine->DeviceManager() : nullptr;
  m_context.frames = manager ? manager->getBlockSize() : 0;
  LastBufferFrames().store(m_context.frames);
  if (m_context.portsReady.load() != 0) {
    for (TQuiloPortEntry& entry : m_context.inputs) {
      entry.exclusive = false;
      entry.accumulate = true;
    }
    for (TQuiloPortEntry& entry : m_context.outputs) {
      entry.exclusive = false;
      entry.accumulate = true;
    }
  } else {
    RebuildPorts(devices);
  }
  if (IQuiloBufferStreamer* streamer = m_streamer.load())
    streamer->StreamIoBuffers(&m_context);
  return resultOk;
}

void TProxyProcessor::RebuildPorts(IDeviceSet* devices)
{
  // Set before the lists are rebuilt, so a reset arriving meanwhile stays in force and the next
  // buffer rebuilds again. Set at the end, it would wipe out that reset.
  m_context.portsReady.store(1);
  m_context.outputIndex.fill(-1);
  m_context.inputs.clear();
  m_context.outputs.clear();
  // Every device of the set contributes its active ports in order, up to the
  // reserved room (the host keeps one device loaded).
  for (std::int32_t bus = 0; bus < devices->countDevices(); ++bus) {
    FUnknown* device = devices->getDevice(bus);
    void* answer = nullptr;
    if (!device || device->queryInterface(IPortList::iid.data(), &answer) != resultOk || !answer)
      continue;
    auto* ports = static_cast<IPortList*>(answer);
    for (std::int32_t i = 0; i < ports->countPorts(kInputPorts); ++i) {
      IPort* port = ports->getPort(kInputPorts, i);
      // Staying within the capacity keeps push_back from allocating on the real-time thread;
      // further ports are left out.
      if (port && port->isActive() && m_context.inputs.size() < m_context.inputs.capacity())
        m_context.inputs.push_back({port->getBuffer(), bus, i, false, true});
    }
    for (std::int32_t i = 0; i < ports->countPorts(kOutputPorts); ++i) {
      IPort* port = ports->getPort(kOutputPorts, i);
      if (!port || !port->isActive() || m_context.outputs.size() >= m_context.outputs.capacity())
        continue;
      // Maps a port number to its place among the active outputs. With ports 0 and 2 active,
      // outputIndex[0] is 0, outputIndex[2] is 1 and outputIndex[1] stays -1.
      if (i < TQuiloProcessContext::kMaxPorts)
        m_context.outputIndex[size_t(i)] = int(m_context.outputs.size());
      // A port that does not offer IPortLoop counts as not coming back.
      bool comesBack = false;
      void* loop = nullptr;
      if (port->queryInterface(IPortLoop::iid.data(), &loop) == resultOk && loop) {
        comesBack = static_cast<IPortLoop*>(loop)->comesBack();
        static_cast<IPortLoop*>(loop)->release();
      }
      m_context.outputs.push_back({port->getBuffer(), bus, i, false, false, comesBack});
    }
    ports->release();
  }
}
