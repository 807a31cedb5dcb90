#pragma once

// The streamer the device's real-time callback reaches in the device tests,
// the transport's device tests and the playback benchmarks: it hands each
// device buffer on to an engine source's streaming engine (or ends the
// chain itself), and on request notes what the callback handed it, keeps
// what the outputs carried and times the handed-on call. All its storage is
// reserved up front: the real-time call neither allocates nor locks.

#include "engine/devices/IStreamingEngineSource.h"
#include "engine/devices/TQuiloProcessContext.h"

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <vector>

#include <time.h>

struct TStreamerProbeOptions
{
  // Whose streaming engine gets each buffer; none: the probe ends the chain.
  IStreamingEngineSource* engine = nullptr;
  // Output frames kept per port while tapping; 0: no tap.
  qint64 tapFrames = 0;
  // Buffers whose times are kept one by one while timing; 0: totals only.
  size_t timedBuffers = 0;
};

class TStreamerProbe final : public IQuiloBufferStreamer, public IStreamingEngineSource
{
public:
  using TOptions = TStreamerProbeOptions;
  // What the callback handed over for one buffer.
  struct TBufferFacts
  {
    int frames = 0;
    qint64 position = 0;
    std::vector<int> inputChannels;
    std::vector<int> outputChannels;
    bool outputsAccumulate = false;
    bool inputsAccumulate = false;
  };
  // One timed buffer: the handed-on call's wall and processor time, and
  // whether the outputs came out silent.
  struct TBufferTime
  {
    double seconds = 0;
    double cpuSeconds = 0;
    bool silent = true;
  };
  static constexpr int kKeptFacts = 16; // the first buffers' facts are kept
  static constexpr int kTapPorts = 8;

  explicit TStreamerProbe(const TOptions& options = {})
      : m_engine(options.engine), m_times(options.timedBuffers)
  {
    for (TBufferFacts& facts : m_facts) {
      facts.inputChannels.reserve(TQuiloProcessContext::kMaxPorts);
      facts.outputChannels.reserve(TQuiloProcessContext::kMaxPorts);
    }
    if (options.tapFrames > 0)
      for (std::vector<float>& port : m_ports)
        port.assign(size_t(options.tapFrames), 0.0f);
  }

  // Real-time thread.
  void StreamIoBuffers(TQuiloProcessContext* context) override
  {
    const bool timing = m_timing.load(std::memory_order_relaxed);
    // The processor clock is a system call: read only for the kept times.
    const bool timingEach = timing && !m_times.empty();
    const double cpuStart = timingEach ? ThreadCpuSeconds() : 0.0;
    const auto start = std::chrono::steady_clock::now();
    if (IQuiloBufferStreamer* streamer = m_streamer.load())
      streamer->StreamIoBuffers(context);
    if (timing) {
      const auto wall = std::chrono::steady_clock::now() - start;
      NoteTime(*context, wall, timingEach ? ThreadCpuSeconds() - cpuStart : 0.0);
    }
    NoteFacts(*context);
    // Counted before the flag is read: a tap switched off waits for the
    // count, so that it never changes the kept frames under this one.
    m_tapsRunning.fetch_add(1);
    if (m_tapping.load())
      Tap(*context);
    m_tapsRunning.fetch_sub(1);
  }
  // Device thread.
  IQuiloBufferStreamer* GetStreamingEngine() override
  {
    if (m_engine)
      m_streamer.store(m_engine->GetStreamingEngine());
    return this;
  }
  void DeleteStreamingEngine() override
  {
    m_streamer.store(nullptr);
    if (m_engine)
      m_engine->DeleteStreamingEngine();
  }
  void ResetStreamingLogFlag() override
  {
    if (m_engine)
      m_engine->ResetStreamingLogFlag();
  }

  // The buffers seen so far.
  int Count() const { return m_count.load(); }
  bool WaitFor(int buffers) const
  {
    QDeadlineTimer deadline(20000);
    while (Count() < buffers && !deadline.hasExpired())
      QThread::msleep(1);
    return Count() >= buffers;
  }
  // One of the first kKeptFacts buffers; valid after the device stopped.
  const TBufferFacts& Facts(int buffer) const { return m_facts[size_t(buffer)]; }

  // Keeps the outputs from the next device buffer on, from frame 0.
  void TapOutputs()
  {
    EndTap();
    for (std::vector<float>& port : m_ports)
      std::fill(port.begin(), port.end(), 0.0f);
    m_tappedFrames.store(0);
    m_tapping.store(true);
  }
  void StopTap() { EndTap(); }
  qint64 TappedFrames() const { return m_tappedFrames.load(); }
  // The frames kept of the port (every port not given is silence).
  std::vector<float> TappedPort(int port) const
  {
    const std::vector<float>& kept = m_ports[size_t(port)];
    return std::vector<float>(kept.begin(), kept.begin() + TappedFrames());
  }

  // Times the buffers from now on, from nothing.
  void StartTiming()
  {
    m_timedNanoseconds.store(0);
    m_timedBuffers.store(0);
    m_keptTimes.store(0);
    m_timing.store(true);
  }
  void StopTiming() { m_timing.store(false); }
  qint64 TimedBuffers() const { return m_timedBuffers.load(); }
  qint64 TimedNanoseconds() const { return m_timedNanoseconds.load(); }
  // The buffers whose times were kept one by one, and one of them.
  size_t KeptTimes() const { return m_keptTimes.load(std::memory_order_acquire); }
  const TBufferTime& Time(size_t buffer) const { return m_times[buffer]; }

private:
  // The time the calling thread has run: a buffer whose wall time is far
  // above it waited for the processor, not for the engine.
  static double ThreadCpuSeconds()
  {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
  }
  // Switches the tap off and waits until a buffer that saw it on is done
  // (a wait of a fixed time was not enough on a loaded machine).
  void EndTap()
  {
    m_tapping.store(false);
    while (m_tapsRunning.load() != 0)
      QThread::yieldCurrentThread();
  }

  // Real-time thread, as the three below.
  void NoteTime(const TQuiloProcessContext& context, std::chrono::steady_clock::duration wall,
                double cpuSeconds)
  {
    m_timedNanoseconds.fetch_add(std::chrono::duration_cast<std::chrono::nanoseconds>(wall).count());
    m_timedBuffers.fetch_add(1);
    const size_t n = m_keptTimes.load(std::memory_order_relaxed);
    if (n >= m_times.size())
      return;
    TBufferTime& time = m_times[n];
    time.seconds = std::chrono::duration<double>(wall).count();
    time.cpuSeconds = cpuSeconds;
    time.silent = true;
    for (const TQuiloPortEntry& entry : context.outputs)
      for (int i = 0; time.silent && entry.data && i < context.frames; ++i)
        time.silent = static_cast<const float*>(entry.data)[i] == 0.0f;
    m_keptTimes.store(n + 1, std::memory_order_release);
  }
  void NoteFacts(const TQuiloProcessContext& context)
  {
    const int n = m_count.load();
    if (n < kKeptFacts) {
      TBufferFacts& facts = m_facts[size_t(n)];
      facts.frames = context.frames;
      facts.position = context.devicePosition;
      KeepChannels(context.inputs, facts.inputChannels, facts.inputsAccumulate);
      KeepChannels(context.outputs, facts.outputChannels, facts.outputsAccumulate);
    }
    m_count.fetch_add(1);
  }
  // Within the capacity reserved for the most ports a device buffer has.
  static void KeepChannels(const std::vector<TQuiloPortEntry>& entries, std::vector<int>& channels,
                           bool& accumulate)
  {
    channels.clear();
    for (const TQuiloPortEntry& entry : entries) {
      if (channels.size() < channels.capacity())
        channels.push_back(entry.channel);
      accumulate = entry.accumulate;
    }
  }
  void Tap(const TQuiloProcessContext& context)
  {
    const qint64 at = m_tappedFrames.load();
    const int frames = context.frames;
    if (at + frames > qint64(m_ports[0].size()))
      return;
    for (const TQuiloPortEntry& entry : context.outputs)
      if (entry.data && entry.channel >= 0 && entry.channel < kTapPorts)
        std::copy_n(static_cast<const float*>(entry.data), frames,
                    m_ports[size_t(entry.channel)].begin() + at);
    m_tappedFrames.store(at + frames);
  }

  IStreamingEngineSource* const m_engine;
  std::atomic<IQuiloBufferStreamer*> m_streamer{nullptr};

  std::atomic<int> m_count{0};
  std::array<TBufferFacts, kKeptFacts> m_facts;

  std::atomic<bool> m_tapping{false};
  std::atomic<int> m_tapsRunning{0};
  std::atomic<qint64> m_tappedFrames{0};
  std::array<std::vector<float>, kTapPorts> m_ports;

  std::atomic<bool> m_timing{false};
  std::atomic<qint64> m_timedNanoseconds{0};
  std::atomic<qint64> m_timedBuffers{0};
  std::atomic<size_t> m_keptTimes{0};
  std::vector<TBufferTime> m_times;
};
