#pragma once

#include "engine/audioio/TBundleDevice.h"

#include <atomic>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Vantorell::Quilo {

// What a simulated device's id says. The id is "sim:out" or "sim:loop",
// optionally followed by parameters, for example
// "sim:loop?rate=48000&block=512&ch=2&pace=free". "pace=free" runs the
// blocks back to back without waiting, so that tests count blocks instead
// of measuring time; otherwise a block follows every block/rate seconds.
// "file=<path>" (the last parameter, the rest of the id) makes the device a
// recorder as well: every output block it plays is appended to the file as
// interleaved 32-bit floats in the machine's byte order, so that what the
// program played can be checked frame by frame.
struct TSimulatedDeviceId
{
  enum EKind
  {
    kOutput,  // discards its output, delivers silence on its inputs
    kLoopback // feeds each output block back to the inputs one block later
  };
  EKind kind = kOutput;
  int rate = 44100;
  int block = 512;
  int channels = 2;
  bool freePace = false;
  std::string file;

  static constexpr const char* kPrefix = "sim:";
  // None for an id that is not a simulated device's or has a bad parameter.
  static std::optional<TSimulatedDeviceId> Parse(const std::string& id);
};

// A device without hardware, streaming on a thread of its own.
class TSimulatedDevice final : public TBundleDevice
{
public:
  TSimulatedDevice(const std::string& id, const TSimulatedDeviceId& parameters, int maxChannels);
  ~TSimulatedDevice() override;

  bool IsSampleRateSupported(double rate) const override;
  bool SetSampleRate(double rate) override;
  bool StartStream(IBlockClient* client) override;
  void StopStream() override;
  bool IsStreaming() const override { return m_thread.joinable(); }

  static std::u16string DisplayName(TSimulatedDeviceId::EKind kind);

private:
  // Real-time thread.
  void Run(IBlockClient* client);

  TSimulatedDeviceId m_parameters;
  std::thread m_thread;
  std::atomic<bool> m_running{false};
  // The loopback's outputs of the previous block, one buffer per channel.
  std::vector<std::vector<float>> m_loop;
  // The recording of the outputs, with its interleaving buffer.
  std::FILE* m_file = nullptr;
  std::vector<float> m_interleaved;
};

} // namespace Vantorell::Quilo
