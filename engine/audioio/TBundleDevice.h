#pragma once

#include "engine/audioio/QuiloInterfaces.h"
#include "engine/audioio/QuiloUnknown.h"
#include "engine/audioio/TQuiloPort.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vantorell::Quilo {

// What the device manager needs of a device while it streams: the one
// stream it runs calls back once per block.
class IBlockClient
{
public:
  // Real-time thread: one device block. The device's input ports hold the
  // block just captured; the output ports are played after the call.
  virtual void ProcessBlock(std::int64_t secondTime, std::int64_t devicePosition) = 0;
  // Real-time thread: the device failed for good (for example it went away).
  virtual void DeviceFailed() = 0;

protected:
  ~IBlockClient() = default;
};

// The base of the module's devices: ports in both directions, the rate and
// the block size; the backends add the stream.
class TBundleDevice : public TCounted<IDevice, IPortList>
{
public:
  TBundleDevice(std::string id, std::u16string name) : m_id(std::move(id)), m_name(std::move(name)) {}
  ~TBundleDevice() override;

  std::int32_t countPorts(std::int32_t direction) override;
  IPort* getPort(std::int32_t direction, std::int32_t index) override;
  ResultCode openControlPanel() override { return resultNotImplemented; }
  ITimeCodeProvider* getTimeCodeProvider() override { return nullptr; }

  const std::string& Id() const { return m_id; }
  const std::u16string& Name() const { return m_name; }
  int BlockSize() const { return m_blockSize; }
  double SampleRate() const { return m_sampleRate; }
  virtual bool IsSampleRateSupported(double rate) const = 0;
  // Device thread, while not streaming; false when the device refuses.
  virtual bool SetSampleRate(double rate) = 0;

  // Starts the stream that calls the client once per block; false when the
  // device cannot stream. Device thread.
  virtual bool StartStream(IBlockClient* client) = 0;
  // Ends the stream and waits for its thread. Device thread.
  virtual void StopStream() = 0;
  virtual bool IsStreaming() const = 0;
  // Real-time thread, before each block: outputs start silent, as on a
  // host's mix bus, because the callback adds into them after its first block.
  void SilenceOutputs();

protected:
  // Makes the ports ("<prefix> 1", "<prefix> 2", ...) with buffers of the block size.
  void MakePorts(int inputs, int outputs);
  void ResizePorts();
  std::vector<TQuiloPort*>& Ports(int direction) { return direction == kInputPorts ? m_inputs : m_outputs; }

  std::string m_id;
  std::u16string m_name;
  int m_blockSize = 512;
  double m_sampleRate = 44100;

private:
  std::vector<TQuiloPort*> m_inputs;
  std::vector<TQuiloPort*> m_outputs;
};

} // namespace Vantorell::Quilo
