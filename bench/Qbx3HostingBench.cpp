// The cost of hosting a plug-in of version 3: the built-in "Gain" plug-in,
// loaded from its module, through the wrapper (parameter traffic, process
// record, the plug-in's own loop) against the same gain by a plain loop
// over the same buffers, stereo at 96 kHz, in blocks of 32, 64, 512 and
// 4096 frames. Printed as the overhead per block in ns and as a ratio; the
// aim is under 2x at 512.
//
// The same plug-in also runs as the program runs it: through the effect
// element of audio queues (input copies, latency bookkeeping, the wrapper),
// created as the engine creates it. The element works in place, so both it
// and its plain loop first take the block's input from the same buffers.
// Every variant of a block size works on the same buffers, made once.

#include "bench/RatioReporter.h"
#include "engine/plugins/host/QBXWrapper.h"
#include "engine/plugins/host/TQbx3HostedInstance.h"
#include "engine/plugins/qbx3/TQbx3Plugin.h"
#include "engine/plugins/qbx3/TQbxModuleRef.h"
#include "engine/plugins/qbx3/gain/GainPlugin.h"
#include "engine/processing/TAudioBlockBuffer.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kBlocks[] = {32, 64, 512, 4096};
constexpr double kAim = 2.0;
const double kMinus6 = (-6.0 - Gain::kMinDb) / (Gain::kMaxDb - Gain::kMinDb);

// The buffers of one block size, made once and shared by every variant, so
// that ours and its anchor read and write the same memory. Each channel
// starts on a cache line and is placed so that no two of them (the queue's
// block included) lie within a few lines of a multiple of 4 KB apart (there
// a load waits on a store that merely looks alike). The in-place anchor
// still runs at 0.15 or 0.3 us at 512 frames depending on where the heap put
// the queue's block, while the element's own time does not move: read its
// ratio together with the anchor's time.
struct TBuffers
{
  static constexpr uintptr_t kLine = 64;
  static constexpr uintptr_t kPage = 4096;
  static constexpr uintptr_t kMargin = 4 * kLine;

  std::unique_ptr<char[]> arena;
  float* in[2] = {};
  float* out[2] = {};
  TAudioBlockBuffer work;

  explicit TBuffers(int frames) : work(96000, frames, 2, TAudioBlockBuffer::kInPlace)
  {
    const uintptr_t bytes = (uintptr_t(frames) * sizeof(float) + kLine - 1) / kLine * kLine;
    arena.reset(new char[4 * (bytes + kPage) + kPage]());
    std::vector<uintptr_t> placed{uintptr_t(work.Work()[0]), uintptr_t(work.Work()[1])};
    uintptr_t next = (reinterpret_cast<uintptr_t>(arena.get()) + kLine - 1) / kLine * kLine;
    const auto place = [&] {
      const auto clear = [&](uintptr_t at) {
        for (const uintptr_t other : placed) {
          const uintptr_t apart = (at - other) % kPage;
          if (apart < kMargin || apart > kPage - kMargin)
            return false;
        }
        return true;
      };
      // Five margins leave most of a page free, so a place is always found
      // within one page; the bound only keeps a changed margin from looping.
      for (uintptr_t tries = 0; tries < kPage / kLine && !clear(next); ++tries)
        next += kLine;
      placed.push_back(next);
      float* channel = reinterpret_cast<float*>(next);
      next += bytes;
      return channel;
    };
    for (float*& channel : in)
      channel = place();
    for (float*& channel : out)
      channel = place();
    std::mt19937 random(3);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    for (float* channel : in)
      for (int i = 0; i < frames; ++i)
        channel[i] = value(random);
    // The buffer was made for `frames`, so the length fits.
    (void)work.SetLength(frames);
    work.frames = frames;
  }
};

// One set per block size for the whole run.
TBuffers& BuffersFor(int block)
{
  static std::map<int, std::unique_ptr<TBuffers>> sets;
  std::unique_ptr<TBuffers>& set = sets[block];
  if (!set)
    set = std::make_unique<TBuffers>(block);
  return *set;
}

TQbxModuleRef* g_module = nullptr;

std::unique_ptr<TQbx3Plugin> StartedGain(int block)
{
  char id[40] = {};
  Gain::kProcessorClassId.toRegistryString(id);
  auto plugin = std::make_unique<TQbx3Plugin>(
      g_module->GetFactory(), TPluginRef::Create(QStringLiteral("Gain"), kPluginTypeQbx3, id));
  SpeakerArrangement out = 0;
  bool temp = false;
  plugin->SetupBusArrangements(QbxArrangement::kStereo, out, temp);
  plugin->SetupProcessing(96000, block, 0);
  plugin->EnsureController();
  plugin->SetPlaying(true);
  plugin->SetActive(true);
  plugin->SetProcessing(true);
  plugin->SetParameterValue("0", kMinus6);
  return plugin;
}

void Hosted(benchmark::State& state, int block)
{
  auto plugin = StartedGain(block);
  TBuffers& buffers = BuffersFor(block);
  for (auto _ : state) {
    plugin->Process(buffers.in, buffers.out, block);
    benchmark::DoNotOptimize(buffers.out[0]);
    benchmark::ClobberMemory();
  }
}

void Plain(benchmark::State& state, int block)
{
  TBuffers& buffers = BuffersFor(block);
  const float gain = static_cast<float>(std::pow(10.0, -6.0 / 20.0));
  for (auto _ : state) {
    for (int c = 0; c < 2; ++c) {
      const float* from = buffers.in[c];
      float* to = buffers.out[c];
      for (int i = 0; i < block; ++i)
        to[i] = from[i] * gain;
    }
    benchmark::DoNotOptimize(buffers.out[0]);
    benchmark::ClobberMemory();
  }
}

// The element as a queue drives it: inserted at 96 kHz stereo, started,
// then one block per call; the gain at -6 dB through its controller.
void Element(benchmark::State& state, int block)
{
  char id[40] = {};
  Gain::kProcessorClassId.toRegistryString(id);
  QBXWrapper::TRequest request;
  request.ref = TPluginRef::Create(QStringLiteral("Gain"), kPluginTypeQbx3, id);
  request.path = QStringLiteral(SONMIRA_GAIN_MODULE);
  request.blockSize = block;
  auto created = QBXWrapper::Create(request);
  if (!created) {
    state.SkipWithError("the element could not be created");
    return;
  }
  std::unique_ptr<QBXWrapper> element = std::move(created).Value();
  qint32 rate = 96000, channels = 2, reserved = 0, flags = 0;
  // The fixture plug-in accepts stereo at any rate; the run below fails loudly if it did not.
  (void)element->OnInsertElement(rate, channels, reserved, flags);
  (void)element->OnStartProcessing(nullptr, 0);
  GetQbx3Plugin(element->Shell())->SetParameterValue("0", kMinus6);
  TBuffers& buffers = BuffersFor(block);
  TAudioBlockBuffer& work = buffers.work;
  for (auto _ : state) {
    for (int c = 0; c < 2; ++c)
      std::copy_n(buffers.in[c], block, work.Work()[c]);
    benchmark::DoNotOptimize(element->Process(work, 0));
    benchmark::ClobberMemory();
  }
  // The measured part is over; a stop that fails changes no figure.
  (void)element->OnStopProcessing(nullptr, nullptr);
}

void PlainInPlace(benchmark::State& state, int block)
{
  TBuffers& buffers = BuffersFor(block);
  const float gain = static_cast<float>(std::pow(10.0, -6.0 / 20.0));
  for (auto _ : state) {
    for (int c = 0; c < 2; ++c) {
      float* work = buffers.work.Work()[c];
      std::copy_n(buffers.in[c], block, work);
      for (int i = 0; i < block; ++i)
        work[i] *= gain;
    }
    benchmark::DoNotOptimize(buffers.work.Work()[0]);
    benchmark::ClobberMemory();
  }
}

std::string Name(const char* kind, int block)
{
  return std::string(kind) + "/" + std::to_string(block);
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication application(argc, argv);
  // Each repetition warms its caches and the plug-in first, so that no
  // figure depends on which variant ran before it.
  std::vector<char*> arguments(argv, argv + argc);
  static char warmUp[] = "--benchmark_min_warmup_time=0.05";
  arguments.push_back(warmUp);
  int count = int(arguments.size());
  arguments.push_back(nullptr);
  InitializeWithRepetitions(&count, arguments.data());
  g_module = new TQbxModuleRef;
  if (!g_module->Load(QStringLiteral(SONMIRA_GAIN_MODULE))) {
    std::fprintf(stderr, "the Gain module did not load: %s\n", SONMIRA_GAIN_MODULE);
    return 1;
  }
  for (int block : kBlocks) {
    benchmark::RegisterBenchmark(Name("hosted", block).c_str(), Hosted, block);
    benchmark::RegisterBenchmark(Name("plain", block).c_str(), Plain, block);
    benchmark::RegisterBenchmark(Name("element", block).c_str(), Element, block);
    benchmark::RegisterBenchmark(Name("plain-in-place", block).c_str(), PlainInPlace, block);
  }
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  const auto print = [&reporter](const char* title, const char* ours, const char* anchor) {
    std::printf("\n%s per block (stereo, 96 kHz):\n", title);
    for (int block : kBlocks) {
      if (!reporter.Has(Name(ours, block)) || !reporter.Has(Name(anchor, block)))
        continue;
      const double hosted = reporter.Median(Name(ours, block));
      const double plain = reporter.Median(Name(anchor, block));
      std::printf("  %5d frames: %8.1f ns per block\n", block, (hosted - plain) * 1e9);
    }
    std::printf("\n");
    PrintRatioHeader("plain loop");
    for (int block : kBlocks) {
      if (reporter.Has(Name(ours, block)) && reporter.Has(Name(anchor, block)))
        PrintRatioRow(Name(ours, block), reporter.Paired(Name(ours, block), Name(anchor, block)),
                      block == 512 ? kAim : 0);
    }
  };
  print("Overhead of hosting", "hosted", "plain");
  print("Overhead of the effect element", "element", "plain-in-place");
  delete g_module;
  CleanupQbxDlls();
  benchmark::Shutdown();
  return BenchExitStatus();
}
