// Frames per second of a background queue that runs a chain of four
// pass-through elements over ten minutes of stereo 44.1 kHz float in blocks
// of 2048 frames, printed as ours over a plain copy of the same blocks
// through one buffer, measured in the same run (1.0 = as fast as the copy;
// the aim is 2.0 or less).

#include "bench/RatioReporter.h"
#include "engine/processing/AudioEngineHooks.h"
#include "engine/processing/TAbstractAudioQueueElement.h"
#include "engine/processing/TAudioBlockBuffer.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TAudioQueue.h"
#include "foundation/core/FastMemory.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBlockFrames = 2048;
// Ten minutes; two seconds in a smoke run.
const int kBlocks = ((IsSmokeRun() ? 2 : 10 * 60) * kRate + kBlockFrames - 1) / kBlockFrames;
// Counts whole blocks, not the exact duration: 600 s at 44100 Hz is 26,460,000 frames, which round
// up to 12,920 blocks and so 26,460,160 frames. A smoke run's 88,200 frames become 44 blocks, or
// 90,112 frames.
const double kFrames = double(kBlocks) * kBlockFrames;

// One block of a sine per channel, which every block of the run repeats.
struct TSignal
{
  std::vector<std::vector<float>> channels;
  TSignal() : channels(kChannels, std::vector<float>(kBlockFrames))
  {
    // The phase step is 0.01 radians a frame for the first channel and twice that for the second,
    // about 70 and 140 Hz at 44.1 kHz, so the two channels differ.
    for (int c = 0; c < kChannels; ++c)
      for (int i = 0; i < kBlockFrames; ++i)
        channels[c][i] = 0.5f * std::sin(0.01f * float(i) * float(c + 1));
  }
};
// Built on the first call and then shared; the language makes that first construction safe when
// several threads arrive at once.
const TSignal& Signal()
{
  static const TSignal signal;
  return signal;
}

// An element that does the least the protocol allows.
class TBenchElement : public TAbstractAudioQueueElement
{
public:
  TBenchElement(const TPluginRef& ref, CBQueueDispatcher callback, void* data, int blocks)
      : TAbstractAudioQueueElement(callback, data, 0), m_blocks(blocks)
  {
    SetPluginRef(ref);
  }
  int Process(TAudioBlockBuffer& block, int) override
  {
    // A negative count marks a pass-through, which reports the block's length and leaves its
    // samples untouched.
    if (m_blocks < 0)
      return block.frames; // pass-through
    // The source delivers m_blocks blocks, and the call after the last returns 0 to end the
    // stream. With a count of 44, calls 1 to 44 fill a block and call 45 returns 0.
    if (m_done++ == m_blocks)
      return 0;
    // The signal holds kBlockFrames samples per channel, so a longer block would read past its
    // end; QueueChain launches the queue with that same length.
    for (int c = 0; c < kChannels; ++c)
      FastCopyEx(block.Work()[c], Signal().channels[c].data(), block.frames);
    return block.frames;
  }
  int ProcessFinal(TAudioBlockBuffer&) override { return -1011; }
  void SetParameters(TRefOpcodes&) override {}
  void GetParameters(TRefOpcodes&) override {}
  // Answers with the benchmark's fixed rate and channel count whatever was passed in, so source
  // and pass-throughs agree on one format.
  int OnInsertElement(qint32& rate, qint32& channels, qint32& reserved, qint32&) override
  {
    m_sampleRate = rate = kRate;
    m_inputChannels = m_outputChannels = channels = kChannels;
    reserved = 0;
    return 0;
  }
  int OnRemoveElement() override { return 0; }
  int OnStartProcessing(const TAudioQueueContext*, int) override { return 0; }
  int OnStopProcessing(FnCollectFlushedSamples, void*) override { return 0; }
  int OnFormatChange(int, qint32&, qint32&, qint32&, qint32&) override { return 0; }
  int GetLatency() override { return 0; }

private:
  int m_blocks;
  int m_done = 0;
};

// Tells the benchmark when the run finished.
class TFinishWatch : public IAudioQueueStatusSink
{
public:
  void ReportQueueStatus(int id, int status, const QString& text) override
  {
    // The id is not compared, so a status of 3 from any queue releases the waiter; the benchmark
    // therefore runs one queue at a time.
    if (status == 3) {
      std::lock_guard<std::mutex> guard(m_mutex);
      m_finished = true;
      m_changed.notify_all();
    }
    IAudioQueueStatusSink::ReportQueueStatus(id, status, text);
  }
  void Reset() { m_finished = false; }
  void Wait()
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    // Testing the flag covers a finish reported before the wait began, as well as spurious
    // wakeups.
    m_changed.wait(lock, [this] { return m_finished; });
  }

private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_finished = false;
};

void PlainCopy(benchmark::State& state)
{
  TAudioBlockBuffer block(kRate, 4 * kBlockFrames, 8, TAudioBlockBuffer::kInPlace);
  for (auto _ : state) {
    for (int b = 0; b < kBlocks; ++b) {
      block.SetLength(kBlockFrames);
      for (int c = 0; c < kChannels; ++c)
        FastCopyEx(block.inputs[c], Signal().channels[c].data(), kBlockFrames);
      // Nothing reads the copied samples, so without these two barriers the compiler could drop
      // copies that the next block overwrites.
      benchmark::DoNotOptimize(block.inputs[0]);
      benchmark::ClobberMemory();
    }
  }
  state.counters["frames/s"] = benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate);
}

void QueueChain(benchmark::State& state, TAudioEngine* engine, TFinishWatch* watch)
{
  const TPluginRef source = TPluginRef::Create("Bench source", kPluginTypeQueueNode);
  const TPluginRef pass = TPluginRef::Create("Bench pass-through", kPluginTypeBuiltIn);
  TPluginFactories sourceFactories;
  // Each call makes a new element, whose block count starts at 0; a source that had already run
  // out could not feed another run.
  sourceFactories.createElement = [source](CBQueueDispatcher callback, void* data, TRefOpcodes*) {
    return &(new TBenchElement(source, callback, data, kBlocks))->Handle();
  };
  TPluginFactories passFactories;
  passFactories.createElement = [pass](CBQueueDispatcher callback, void* data, TRefOpcodes*) {
    return &(new TBenchElement(pass, callback, data, -1))->Handle();
  };
  engine->AddInternalPlugIn(source, QString(), QString(), sourceFactories);
  engine->AddInternalPlugIn(pass, QString(), QString(), passFactories);
  const std::vector<TQueueElementSpec> specs{{source, 0}, {pass, 4}, {pass, 4}, {pass, 4}, {pass, 4}};
  for (auto _ : state) {
    // Building the queue stays off the clock; timing covers the start command up to the reported
    // finish.
    state.PauseTiming();
    int id = 0;
    engine->LaunchBackgroundQueue(id, nullptr, false, specs, kQueueKindBackground, 3, kBlockFrames);
    // Must precede the start command: clearing the flag later could erase a finish already
    // reported and leave Wait blocked forever.
    watch->Reset();
    state.ResumeTiming();
    engine->CommandToQueue(id, TAudioEngine::kCommandStart);
    watch->Wait();
    state.PauseTiming();
    engine->WaitAudioQueueAlmostKilled(id);
    state.ResumeTiming();
  }
  state.counters["frames/s"] = benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv); // the engine's thread posts to it
  InitializeWithRepetitions(&argc, argv);
  TAudioEngine engine;
  SetAudioEngine(&engine);
  engine.Start();
  TFinishWatch watch;
  // Declared after the watch, so it is destroyed first and the hook does not outlast the object it
  // points to.
  TScopedHook<THook<IAudioQueueStatusSink>> finishHook(g_audioQueueStatusHook, &watch);

  benchmark::RegisterBenchmark("plain copy", PlainCopy)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(5)
      ->UseRealTime();
  // Wall time is needed because this thread sleeps in Wait while the queue works elsewhere; its
  // own processor time would miss that work.
  benchmark::RegisterBenchmark("queue of 4 pass-through", QueueChain, &engine, &watch)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(5)
      ->UseRealTime();
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  // The library builds these names from the registered name, iteration count and real-time
  // setting, so a change to any of them above must be repeated here, or the ratio row silently
  // disappears.
  const std::string copy = "plain copy/iterations:5/real_time";
  const std::string chain = "queue of 4 pass-through/iterations:5/real_time";
  if (reporter.Has(copy) && reporter.Has(chain)) {
    std::printf("\n");
    PrintRatioHeader("copy");
    PrintRatioRow("4-element queue / copy, " + std::to_string(kBlockFrames) + "-frame blocks",
                  reporter.Paired(chain, copy), 2.0);
  }

  engine.KillAllQueues();
  SetAudioEngine(nullptr);
  benchmark::Shutdown();
  return BenchExitStatus();
}
