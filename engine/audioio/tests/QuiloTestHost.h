#pragma once

// A small host for the device manager's tests: a processor that records
// what every block brought and writes a ramp to the outputs, and host
// classes whose messages reach a receiver at once.

#include "engine/audioio/QuiloInterfaces.h"
#include "engine/audioio/QuiloUnknown.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace QuiloTest {

using namespace Vantorell::Quilo;

// Records blocks on the real-time thread. Tests read the record after the
// stream stopped (the join orders the memory).
class TRecordingProcessor final : public TCounted<IProcessor>
{
public:
  // How many blocks to keep; later ones are only counted.
  explicit TRecordingProcessor(int keep = 64) : m_keep(keep) {}

  ResultCode process(std::int64_t secondTime, std::int64_t position, IDeviceSet* devices) override;

  std::atomic<int> blocks{0};
  // The scheduling policy of the thread that ran the last block.
  std::atomic<int> policy{-1};
  std::vector<std::int64_t> positions;
  // Per block kept: the first sample of each input port.
  std::vector<std::vector<float>> firstInputSamples;
  // Outputs get the value block * 100 + channel in every sample.
  static float OutputValue(int block, int channel) { return float(block * 100 + channel); }

private:
  int m_keep;
};

// The messages the manager sent, by id, in the order they came.
class TMessageLog final : public TCounted<IMessageReceiver>
{
public:
  std::int32_t onMessage(IMessage2* message) override;
  std::vector<std::string> Ids();

private:
  std::mutex m_lock;
  std::vector<std::string> m_ids;
};

// Host classes that make plain messages; no messenger or platform, so the
// manager calls the receiver directly.
class TPlainHostClasses final : public TCounted<IHostClasses>
{
public:
  ResultCode createClassInstance(const TUID classId, FUnknown** result) override;
};

} // namespace QuiloTest
