#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

// One active port of a device buffer as the real-time callback hands it on.
struct TQuiloPortEntry
{
  void* data = nullptr;     // the port's sample buffer (block-size floats)
  std::int32_t bus = 0;     // the device's position in the call's device set
  std::int32_t channel = 0; // the port's number among the device's ports of its direction
  bool exclusive = false;
  bool accumulate = false;
  bool comesBack = false; // an output the device plays back on its input of the same number
};

// What the real-time callback hands the streaming engine for one device
// buffer. The port lists are rebuilt only on the first buffer after ports
// ready was cleared; their storage is reserved up front, so that no buffer
// allocates.
struct TQuiloProcessContext
{
  // The most ports per direction the host addresses (the option given to
  // the device manager at set-up).
  static constexpr int kMaxPorts = 32;

  TQuiloProcessContext()
  {
    inputs.reserve(kMaxPorts);
    outputs.reserve(kMaxPorts);
    outputIndex.fill(-1);
  }

  std::atomic<std::int32_t> portsReady{0}; // 0: rebuild the lists at the next buffer
  std::int32_t frames = 0;
  std::int64_t devicePosition = 0;
  std::int64_t timeCodePosition = 0;
  std::int64_t secondTime = 0;
  bool timeCodeValid = false;
  std::vector<TQuiloPortEntry> inputs;
  std::vector<TQuiloPortEntry> outputs;
  // Output port number -> index in outputs, -1 for none.
  std::array<int, kMaxPorts> outputIndex;
};

// Moves the audio of one device buffer (the streaming engine). Real-time thread.
class IQuiloBufferStreamer
{
public:
  virtual void StreamIoBuffers(TQuiloProcessContext* context) = 0;

protected:
  ~IQuiloBufferStreamer() = default;
};
