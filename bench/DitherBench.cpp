// The share of one processor core that the built-in dither takes per
// channel of an 8-channel 96 kHz stream (triangular dither to 16 bits: the
// noise shaping has no filter at that rate), beside a plain copy of the same
// buffers, and the same for noise-shaped dither at 48 kHz. Ten seconds of
// audio in blocks of 2048 frames. The aim is well under 1 % per channel:
// each row's ratio is the share of one core per channel, against 0.01.

#include "bench/RatioReporter.h"
#include "engine/processing/TAudioBlockBuffer.h"
#include "engine/processors/builtin/Dither.h"
#include "engine/processors/builtin/DitherOpcodes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kChannels = 8;
constexpr int kBlockFrames = 2048;
// One second in a smoke run.
int AudioSeconds()
{
  return IsSmokeRun() ? 1 : 10;
}

struct TRun
{
  int rate;
  int shaping;
  const char* name;
};
constexpr TRun kRuns[] = {{96000, 3, "dither 96 kHz"}, {48000, 3, "shaped dither 48 kHz"}};

int Iterations()
{
  return IsSmokeRun() ? 1 : 3;
}

int BlocksOf(int rate)
{
  return (AudioSeconds() * rate + kBlockFrames - 1) / kBlockFrames;
}

void Fill(TAudioBlockBuffer& block)
{
  block.SetLength(kBlockFrames);
  for (int c = 0; c < kChannels; ++c)
    for (int i = 0; i < kBlockFrames; ++i)
      block.Work()[c][i] = 0.5f * std::sin(0.01f * float(i) * float(c + 1));
}

void PlainCopy(benchmark::State& state, int rate)
{
  TAudioBlockBuffer block(rate, kBlockFrames, kChannels, TAudioBlockBuffer::kInPlace);
  TAudioBlockBuffer copy(rate, kBlockFrames, kChannels, TAudioBlockBuffer::kInPlace);
  Fill(block);
  for (auto _ : state)
    for (int b = 0; b < BlocksOf(rate); ++b) {
      for (int c = 0; c < kChannels; ++c)
        std::memcpy(copy.Work()[c], block.Work()[c], kBlockFrames * sizeof(float));
      benchmark::DoNotOptimize(copy.Work()[0][b % kBlockFrames]);
    }
}

void Dithering(benchmark::State& state, TRun run)
{
  DitherOpcodes set;
  set.SetValue(DitherOpcodes::kShaping, run.shaping);
  set.SetValue(DitherOpcodes::kActive, 1);
  Dither element(nullptr, nullptr, &set.GetRef());
  qint32 rate = run.rate, channels = kChannels, reserved = 0, flags = 0;
  element.OnInsertElement(rate, channels, reserved, flags);
  element.OnStartProcessing(nullptr, 0);
  TAudioBlockBuffer block(run.rate, kBlockFrames, kChannels, TAudioBlockBuffer::kInPlace);
  Fill(block);
  for (auto _ : state)
    for (int b = 0; b < BlocksOf(run.rate); ++b) {
      // The same input every block: refilling would time the copy too.
      element.Process(block, 0);
      benchmark::DoNotOptimize(block.Work()[0][0]);
    }
}

std::string NameOf(const std::string& name)
{
  return name + "/iterations:" + std::to_string(Iterations()) + "/real_time";
}

} // namespace

int main(int argc, char** argv)
{
  InitializeWithRepetitions(&argc, argv);
  for (const TRun& run : kRuns) {
    benchmark::RegisterBenchmark((std::string("copy ") + std::to_string(run.rate)).c_str(), PlainCopy,
                                 run.rate)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(Iterations())
        ->UseRealTime();
    benchmark::RegisterBenchmark(run.name, Dithering, run)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(Iterations())
        ->UseRealTime();
  }
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\n%d channels, %d s of audio per run; the share of one core per channel against the aim\n",
              kChannels, AudioSeconds());
  PrintRatioHeader("plain copy");
  for (const TRun& run : kRuns) {
    const std::string copy = NameOf(std::string("copy ") + std::to_string(run.rate));
    const std::string ours = NameOf(run.name);
    PrintRatioRow(std::string(run.name) + " / plain copy", reporter.Paired(ours, copy));
    // A channel's second of audio against a second of one core.
    const double channelSeconds = double(BlocksOf(run.rate)) * kBlockFrames / run.rate * kChannels;
    PrintRatioRow(std::string(run.name) + ", per channel / one core",
                  AgainstBudget(Scaled(reporter.RealTime(ours), 1 / channelSeconds), 1.0), 0.01);
  }
  benchmark::Shutdown();
  return BenchExitStatus();
}
