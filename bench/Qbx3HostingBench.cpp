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
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kBlocks[] = {32, 64, 512, 4096};
constexpr double kAim = 2.0;
const double kMinus6 = (-6.0 - Gain::kMinDb) / (Gain::kMaxDb - Gain::kMinDb);

struct TBuffers
{
  std::vector<std::vector<float>> in, out;
  std::vector<float*> inPointers, outPointers;

  explicit TBuffers(int frames) : in(2, std::vector<float>(frames)), out(2, std::vector<float>(frames))
  {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    for (auto& channel : in)
      for (float& s : channel)
        s = value(random);
    for (int c = 0; c < 2; ++c) {
      inPointers.push_back(in[c].data());
      outPointers.push_back(out[c].data());
    }
  }
};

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
  TBuffers buffers(block);
  for (auto _ : state) {
    plugin->Process(buffers.inPointers.data(), buffers.outPointers.data(), block);
    benchmark::DoNotOptimize(buffers.out[0].data());
    benchmark::ClobberMemory();
  }
}

void Plain(benchmark::State& state, int block)
{
  TBuffers buffers(block);
  const float gain = static_cast<float>(std::pow(10.0, -6.0 / 20.0));
  for (auto _ : state) {
    for (int c = 0; c < 2; ++c) {
      const float* from = buffers.inPointers[c];
      float* to = buffers.outPointers[c];
      for (int i = 0; i < block; ++i)
        to[i] = from[i] * gain;
    }
    benchmark::DoNotOptimize(buffers.out[0].data());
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
  TBuffers buffers(block);
  TAudioBlockBuffer work(96000, block, 2, TAudioBlockBuffer::kInPlace);
  // The buffer was made for `block` frames, so the length fits.
  (void)work.SetLength(block);
  work.frames = block;
  for (auto _ : state) {
    for (int c = 0; c < 2; ++c)
      std::copy_n(buffers.inPointers[c], block, work.Work()[c]);
    benchmark::DoNotOptimize(element->Process(work, 0));
    benchmark::ClobberMemory();
  }
  // The measured part is over; a stop that fails changes no figure.
  (void)element->OnStopProcessing(nullptr, nullptr);
}

void PlainInPlace(benchmark::State& state, int block)
{
  TBuffers buffers(block);
  const float gain = static_cast<float>(std::pow(10.0, -6.0 / 20.0));
  for (auto _ : state) {
    for (int c = 0; c < 2; ++c) {
      float* work = buffers.outPointers[c];
      std::copy_n(buffers.inPointers[c], block, work);
      for (int i = 0; i < block; ++i)
        work[i] *= gain;
    }
    benchmark::DoNotOptimize(buffers.out[0].data());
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
  InitializeWithRepetitions(&argc, argv);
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
  return 0;
}
