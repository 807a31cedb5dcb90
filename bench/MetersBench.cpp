// The three meters fed as playback feeds them, in real-time-sized blocks:
// the process's processor time per second of audio against that second
// (the aim: 2 % of a core), and the spectroscope's FFT against the FFT
// library's own plan on the same buffers (no aim is set for it).

#include "bench/RatioReporter.h"
#include "engine/meters/IMeterStreamSources.h"
#include "engine/meters/TAudioMeterManager.h"
#include "engine/meters/TLevelMeter.h"
#include "engine/meters/TOscilloscope.h"
#include "engine/meters/TSpectroscope.h"
#include "foundation/dsp/TFftUnit.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

class TBenchSources : public IMeterStreamSources
{
public:
  bool IsPlaybackRunning() const override { return true; }
};

// One second of audio of that format through the three meters, in blocks
// of 512 frames; the time per iteration is the time per second of audio.
void FeedOneSecond(benchmark::State& state, int rate, int channels)
{
  TBenchSources sources;
  TAudioMeterManager manager(0, &sources, false);
  manager.SetSource(EModeMonitoring::kPlayback, true);
  const TSamplePattern pattern(0x40111, channels, false, rate);
  manager.ResetMeters(&pattern, EModeMonitoring::kPlayback, false, 0);
  TLevelMeterConfig settings;
  TLevelMeter level(&manager, nullptr, &settings);
  TOscilloscope scope(&manager, nullptr);
  TSpectroscope spectrum(&manager, nullptr);
  manager.AddMeter(&level);
  manager.AddMeter(&scope);
  manager.AddSpectroscope(&spectrum);
  const int block = 512;
  std::vector<std::vector<float>> data(static_cast<size_t>(channels),
                                       std::vector<float>(static_cast<size_t>(block)));
  for (int c = 0; c < channels; ++c)
    for (int i = 0; i < block; ++i)
      data[size_t(c)][size_t(i)] = float(0.5 * std::sin(0.01 * i * (c + 1)));
  std::vector<const float*> pointers;
  for (auto& channel : data)
    pointers.push_back(channel.data());
  int position = 0;
  for (auto _ : state) {
    for (int done = 0; done < rate; done += block) {
      manager.PushSamples(pointers.data(), channels, 0, block, position);
      position += block;
    }
  }
  manager.RemoveMeter(&level);
  manager.RemoveMeter(&scope);
  manager.RemoveSpectroscope(&spectrum);
}

void BM_MetersStereo96k(benchmark::State& state)
{
  FeedOneSecond(state, 96000, 2);
}
BENCHMARK(BM_MetersStereo96k)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_MetersEightChannels48k(benchmark::State& state)
{
  FeedOneSecond(state, 48000, 8);
}
BENCHMARK(BM_MetersEightChannels48k)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Our FFT of the spectroscope's size at 96 kHz, and the library's own plan.
void BM_FftUnit4096(benchmark::State& state)
{
  TFftUnit fft;
  fft.Init(12);
  std::vector<float> data(4096, 0.25f);
  for (auto _ : state) {
    fft.Execute(data.data());
    benchmark::DoNotOptimize(data.data());
  }
}
BENCHMARK(BM_FftUnit4096);

void BM_FftwOwnPlan4096(benchmark::State& state)
{
  float* data = fftwf_alloc_real(4096);
  for (int i = 0; i < 4096; ++i)
    data[i] = 0.25f;
  fftwf_plan plan = fftwf_plan_r2r_1d(4096, data, data, FFTW_R2HC, FFTW_MEASURE);
  for (int i = 0; i < 4096; ++i)
    data[i] = 0.25f;
  for (auto _ : state) {
    fftwf_execute(plan);
    benchmark::DoNotOptimize(data);
  }
  fftwf_destroy_plan(plan);
  fftwf_free(data);
}
BENCHMARK(BM_FftwOwnPlan4096);

} // namespace

int main(int argc, char** argv)
{
  // The presets look for their folders under the settings root.
  QCoreApplication application(argc, argv);
  InitializeWithRepetitions(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("\n");
  PrintRatioHeader("anchor");
  // The spectroscope's channel tasks run on threads of their own: the
  // process's processor time counts them.
  PrintRatioRow("meters, stereo 96 kHz / a second of audio",
                AgainstBudget(reporter.ProcessorTime("BM_MetersStereo96k/process_time"), 1.0), 0.02);
  PrintRatioRow("meters, 8 channels 48 kHz / a second of audio",
                AgainstBudget(reporter.ProcessorTime("BM_MetersEightChannels48k/process_time"), 1.0), 0.02);
  PrintRatioRow("FFT of 4096 / the library's own plan",
                reporter.Paired("BM_FftUnit4096", "BM_FftwOwnPlan4096"));
  return BenchExitStatus();
}
