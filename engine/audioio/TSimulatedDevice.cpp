/*
 * Plays the part of a sound card without hardware. Parse turns an id into parameters, the
 * constructor makes as many inputs as outputs from them, and StartStream launches a thread on
 * which Run calls the client once per block. Each round fills the inputs, calls ProcessBlock, then
 * records the outputs or keeps them for the loopback. The loop buffers, the file and the sample
 * rate have no lock: they are set before the thread starts and left alone until StopStream has
 * joined it.
 */
#include "engine/audioio/TSimulatedDevice.h"

#include "engine/audioio/DeviceThreadPriority.h"
#include "engine/audioio/TQuiloPort.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace Vantorell::Quilo {

namespace {

constexpr double kRates[] = {8000, 11025, 16000, 22050, 32000, 44100, 48000, 88200, 96000, 176400, 192000};
// Further behind its pace than this many blocks, the device takes its pace
// again from now, as a sound card goes on after a late callback, rather than
// run the blocks it missed back to back: at a real-time priority that would
// hold its processor for as long as its client is slow.
constexpr int kBlocksBehindAtMost = 4;

// A whole decimal number within [low, high], or none.
std::optional<int> Number(const std::string& text, int low, int high)
{
  // Nine digits at most keep atoi within an int: 999999999 still fits. A sign fails the digit
  // check, so "-5" is refused.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const int value = std::atoi(text.c_str());
  if (value < low || value > high)
    return std::nullopt;
  return value;
}

} // namespace

std::optional<TSimulatedDeviceId> TSimulatedDeviceId::Parse(const std::string& id)
{
  if (id.rfind(kPrefix, 0) != 0)
    return std::nullopt;
  const size_t query = id.find('?');
  const std::string kind = id.substr(4, query == std::string::npos ? std::string::npos : query - 4);
  TSimulatedDeviceId result;
  if (kind == "out")
    result.kind = kOutput;
  else if (kind == "loop")
    result.kind = kLoopback;
  else
    return std::nullopt;
  if (query == std::string::npos)
    return result;
  size_t at = query + 1;
  // The bound is <= so that an empty last pair is still looked at and refused: after the '&' that
  // ends "sim:out?rate=48000&", at is 19, the size of the id.
  while (at <= id.size()) {
    size_t end = id.find('&', at);
    if (end == std::string::npos)
      end = id.size();
    // Looked for before the pair is cut out, since a path may itself hold '&' or '='.
    if (id.compare(at, 5, "file=") == 0) {
      result.file = id.substr(at + 5);
      if (result.file.empty())
        return std::nullopt;
      break;
    }
    const std::string pair = id.substr(at, end - at);
    const size_t equals = pair.find('=');
    if (equals == std::string::npos)
      return std::nullopt;
    const std::string key = pair.substr(0, equals);
    const std::string value = pair.substr(equals + 1);
    std::optional<int> number;
    // A known key with a bad value falls through to the last branch, just as an unknown key does;
    // a repeated key takes its last value.
    if (key == "rate" && (number = Number(value, 1000, 768000)))
      result.rate = *number;
    else if (key == "block" && (number = Number(value, 16, 16384)))
      result.block = *number;
    else if (key == "ch" && (number = Number(value, 1, 64)))
      result.channels = *number;
    else if (key == "pace" && (value == "free" || value == "real"))
      result.freePace = value == "free";
    else
      return std::nullopt;
    at = end + 1;
  }
  return result;
}

TSimulatedDevice::TSimulatedDevice(const std::string& id, const TSimulatedDeviceId& parameters,
                                   int maxChannels)
    : TBundleDevice(id, DisplayName(parameters.kind)), m_parameters(parameters)
{
  m_blockSize = parameters.block;
  m_sampleRate = parameters.rate;
  // At least one channel remains: ch=8 under a limit of 4 gives 4, under a limit of 0 gives 1.
  const int channels = std::min(parameters.channels, std::max(1, maxChannels));
  MakePorts(channels, channels);
  if (parameters.kind == TSimulatedDeviceId::kLoopback)
    for (TQuiloPort* port : Ports(kOutputPorts))
      port->SetComesBack(true);
}

TSimulatedDevice::~TSimulatedDevice()
{
  // A std::thread destroyed while joinable would end the program.
  StopStream();
}

std::u16string TSimulatedDevice::DisplayName(TSimulatedDeviceId::EKind kind)
{
  return kind == TSimulatedDeviceId::kLoopback ? u"Simulated Loopback" : u"Simulated Output";
}

bool TSimulatedDevice::IsSampleRateSupported(double rate) const
{
  return rate == m_parameters.rate ||
         std::find(std::begin(kRates), std::end(kRates), rate) != std::end(kRates);
}

bool TSimulatedDevice::SetSampleRate(double rate)
{
  if (IsStreaming() || !IsSampleRateSupported(rate))
    return false;
  m_sampleRate = rate;
  return true;
}

bool TSimulatedDevice::StartStream(IBlockClient* client)
{
  if (IsStreaming() || !client)
    return false;
  // Fresh zeros, so that the first block of a restarted loopback hears silence and not the end of
  // the last stream.
  m_loop.assign(size_t(countPorts(kOutputPorts)), std::vector<float>(size_t(m_blockSize), 0.0f));
  if (!m_parameters.file.empty()) {
    // Appending keeps what earlier streams recorded. A failed open returns before the thread
    // exists, so IsStreaming stays false.
    m_file = std::fopen(m_parameters.file.c_str(), "ab");
    if (!m_file)
      return false;
    m_interleaved.assign(size_t(countPorts(kOutputPorts)) * size_t(m_blockSize), 0.0f);
  }
  m_running = true;
  m_thread = std::thread([this, client] { Run(client); });
  return true;
}

void TSimulatedDevice::StopStream()
{
  // The order matters: Run ends after its current block, the join waits for that, and only then
  // may the file it writes be closed. A second call finds nothing to do. The streaming thread must
  // not call this, as it cannot join itself.
  m_running = false;
  if (m_thread.joinable())
    m_thread.join();
  if (m_file)
    std::fclose(m_file);
  m_file = nullptr;
}

void TSimulatedDevice::Run(IBlockClient* client)
{
  using Clock = std::chrono::steady_clock;
  const int frames = m_blockSize;
  const auto period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frames / m_sampleRate));
  const bool loopback = m_parameters.kind == TSimulatedDeviceId::kLoopback;
  const int inputs = countPorts(kInputPorts);
  const int outputs = countPorts(kOutputPorts);
  // Back to back it never sleeps: at a real-time priority it would hold its
  // processor for good.
  if (!m_parameters.freePace)
    TakeDeviceThreadPriority();
  std::int64_t position = 0;
  Clock::time_point next = Clock::now();
  while (m_running.load(std::memory_order_relaxed)) {
    for (int c = 0; c < inputs; ++c) {
      float* samples = static_cast<float*>(getPort(kInputPorts, c)->getBuffer());
      if (loopback && c < outputs)
        std::copy_n(m_loop[size_t(c)].data(), frames, samples);
      else
        std::fill_n(samples, frames, 0.0f);
    }
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
    client->ProcessBlock(now, position);
    // Recording is what this device is for: its thread may wait for the
    // file, as a sound card's own recorder would take its time.
    if (m_file) {
      for (int c = 0; c < outputs; ++c) {
        const float* samples = static_cast<const float*>(getPort(kOutputPorts, c)->getBuffer());
        // Interleaves by frame: with two channels, frame 3 of channel 1 lands at 3 * 2 + 1 = 7.
        for (int i = 0; i < frames; ++i)
          m_interleaved[size_t(i) * size_t(outputs) + size_t(c)] = samples[i];
      }
      std::fwrite(m_interleaved.data(), sizeof(float), m_interleaved.size(), m_file);
      std::fflush(m_file);
    }
    if (loopback)
      for (int c = 0; c < outputs; ++c)
        std::copy_n(static_cast<const float*>(getPort(kOutputPorts, c)->getBuffer()), frames,
                    m_loop[size_t(c)].data());
    position += frames;
    if (!m_parameters.freePace) {
      // The deadline moves on from the last deadline, not from now, so small delays do not add up.
      // 512 frames at 48000 Hz give a period of about 10.7 ms; when more than four of them behind,
      // about 42.7 ms, the next block runs at once and the pace starts anew.
      next += period;
      const Clock::time_point now = Clock::now();
      if (now - next > kBlocksBehindAtMost * period)
        next = now;
      std::this_thread::sleep_until(next);
    }
  }
}

} // namespace Vantorell::Quilo
