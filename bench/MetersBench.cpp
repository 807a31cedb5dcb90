// The three meters fed as playback feeds them, in real-time-sized blocks:
// the processing time per second of audio, and the spectroscope's FFT
// against the FFT library's own plan on the same buffers.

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
#include <ctime>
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
  // The process's processor time: the spectroscope's channel tasks run on
  // threads of their own and count too.
  const std::clock_t start = std::clock();
  for (auto _ : state) {
    for (int done = 0; done < rate; done += block) {
      manager.PushSamples(pointers.data(), channels, 0, block, position);
      position += block;
    }
  }
  const double spent = double(std::clock() - start) / CLOCKS_PER_SEC;
  manager.RemoveMeter(&level);
  manager.RemoveMeter(&scope);
  manager.RemoveSpectroscope(&spectrum);
  // The share of a core: processing time per second of audio, in percent,
  // beside the share the meters may take.
  state.counters["percent_of_a_core"] = 100.0 * spent / double(std::max<int64_t>(1, state.iterations()));
  state.counters["target_percent"] = 2.0;
}

void BM_MetersStereo96k(benchmark::State& state)
{
  FeedOneSecond(state, 96000, 2);
}
BENCHMARK(BM_MetersStereo96k)->Unit(benchmark::kMillisecond);

void BM_MetersEightChannels48k(benchmark::State& state)
{
  FeedOneSecond(state, 48000, 8);
}
BENCHMARK(BM_MetersEightChannels48k)->Unit(benchmark::kMillisecond);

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
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
