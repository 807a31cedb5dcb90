// Time to measure the five loudness values (integrated, range, maximum
// momentary and short-term, true peak) of ten minutes of stereo at 48 kHz,
// through LoudnessHelper::Feed (blocks of 2048 frames, thread pool 1, factor
// 4), against libebur128 measuring the same buffers in the same run, both on
// one thread (ours without a task runner, so that the true peak does not run
// beside the loudness). Printed as ours over libebur128 (below 1: ours is
// faster), with both meters' values.
//
// The second table weighs the thread pool, in blocks of 2048 frames as the
// program's true-peak search and normalisation feed it: the true peak with a
// channel on each pool thread, the meter the program makes, and the loudness
// beside the true peak on a pool thread, each against one thread, as wall
// time and as processor time of the whole process.

#include "bench/RatioSpread.h"
#include "engine/processors/loudness/Loudness.h"
#include "engine/processors/loudness/LoudnessHelper.h"
#include "engine/processors/loudness/TruePeak.h"
#include "engine/processors/loudness/TruePeakMeterAnswer.h"
#include "foundation/core/TMultiTasker.h"

#include <QCoreApplication>

#include <ebur128.h>

#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr int kChannels = 2;
constexpr int kPieceSeconds = 30;
const int kRepeats = IsSmokeRun() ? 1 : 20; // 20 × 30 s = 10 minutes

double Seconds(std::chrono::steady_clock::time_point since)
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

struct TOurs
{
  double seconds;
  float values[5];
};

TOurs MeasureOurs(const std::vector<std::vector<float>>& audio)
{
  const auto start = std::chrono::steady_clock::now();
  Loudness loudness(2048, kRate);
  loudness.SetSpeakerArrangement(kChannels, kChannels, 0, 0x3);
  loudness.Prepare();
  loudness.Reset();
  TruePeak truePeak(2048, kNoThreadPool, kRate, 4.0f);
  truePeak.SetChannels(kChannels, kChannels);
  truePeak.Prepare();
  truePeak.Reset();
  const float* channels[] = {audio[0].data(), audio[1].data()};
  for (int r = 0; r < kRepeats; ++r)
    LoudnessHelper::Feed(nullptr, &loudness, &truePeak, channels, kChannels, qint64(audio[0].size()));
  return {Seconds(start),
          {loudness.GetIntegrated(), loudness.GetLoudnessRange(), loudness.GetMaxMomentary(),
           loudness.GetMaxShortTerm(), float(20 * std::log10(truePeak.GetOverallPeak()))}};
}

double MeasureEbur128(const std::vector<float>& interleaved, double values[5])
{
  const auto start = std::chrono::steady_clock::now();
  ebur128_state* state = ebur128_init(kChannels, kRate,
                                      EBUR128_MODE_M | EBUR128_MODE_S | EBUR128_MODE_I | EBUR128_MODE_LRA |
                                          EBUR128_MODE_TRUE_PEAK);
  const size_t frames = interleaved.size() / kChannels;
  double maxMomentary = -HUGE_VAL, maxShortTerm = -HUGE_VAL;
  for (int r = 0; r < kRepeats; ++r) {
    // The same blocks as ours; the maxima are taken at each block end.
    for (size_t at = 0; at < frames; at += 2048) {
      const size_t n = std::min<size_t>(2048, frames - at);
      ebur128_add_frames_float(state, interleaved.data() + at * kChannels, n);
      double m = 0, s = 0;
      ebur128_loudness_momentary(state, &m);
      ebur128_loudness_shortterm(state, &s);
      maxMomentary = std::max(maxMomentary, m);
      maxShortTerm = std::max(maxShortTerm, s);
    }
  }
  double peak = 0;
  for (unsigned c = 0; c < kChannels; ++c) {
    double p = 0;
    ebur128_true_peak(state, c, &p);
    peak = std::max(peak, p);
  }
  ebur128_loudness_global(state, &values[0]);
  ebur128_loudness_range(state, &values[1]);
  values[2] = maxMomentary;
  values[3] = maxShortTerm;
  values[4] = 20 * std::log10(peak);
  const double seconds = Seconds(start);
  ebur128_destroy(&state);
  return seconds;
}

double ProcessCpuSeconds()
{
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Wall and processor seconds of one run of the work.
struct TCost
{
  double wall = 0;
  double cpu = 0;
};

TCost CostOf(const std::function<void()>& work)
{
  const double cpu = ProcessCpuSeconds();
  const double wall = SecondsOf(work);
  return {wall, ProcessCpuSeconds() - cpu};
}

// `ours` against `anchor` in turn, as wall time and as processor time.
void PrintWallAndCpu(const std::string& row, const std::function<void()>& ours,
                     const std::function<void()>& anchor, double wallAim = 0)
{
  ours();
  anchor();
  std::vector<double> oursWall, anchorWall, wallRatios, oursCpu, anchorCpu, cpuRatios;
  for (int i = 0; i < BenchRuns(); ++i) {
    // Which goes first changes from run to run.
    TCost o, b;
    if (i % 2) {
      b = CostOf(anchor);
      o = CostOf(ours);
    } else {
      o = CostOf(ours);
      b = CostOf(anchor);
    }
    oursWall.push_back(o.wall);
    anchorWall.push_back(b.wall);
    wallRatios.push_back(o.wall / b.wall);
    oursCpu.push_back(o.cpu);
    anchorCpu.push_back(b.cpu);
    cpuRatios.push_back(o.cpu / b.cpu);
  }
  PrintRatioRow(row + ", wall", {SpreadOf(oursWall), SpreadOf(anchorWall), SpreadOf(wallRatios)}, wallAim);
  PrintRatioRow(row + ", processor", {SpreadOf(oursCpu), SpreadOf(anchorCpu), SpreadOf(cpuRatios)});
}

// Programme-like material for any number of channels, one minute a piece.
std::vector<std::vector<float>> Material(int channels, int seconds)
{
  std::vector<std::vector<float>> audio(size_t(channels), std::vector<float>(size_t(seconds) * kRate));
  std::mt19937 random(11);
  std::normal_distribution<float> white(0, 0.2f);
  for (auto& channel : audio)
    for (float& sample : channel)
      sample = white(random);
  return audio;
}

void TruePeakThroughMeter(const std::vector<std::vector<float>>& audio, int workers)
{
  TTruePeakMeterAnswer answer;
  std::unique_ptr<ITruePeakMeter> meter = answer.CreateMeter(2048, workers, kRate, 4.0f, int(audio.size()));
  std::vector<const float*> channels;
  for (const auto& channel : audio)
    channels.push_back(channel.data());
  const qint64 frames = qint64(audio[0].size());
  std::vector<const float*> at(channels.size());
  for (qint64 done = 0; done < frames; done += 2048) {
    for (size_t c = 0; c < channels.size(); ++c)
      at[c] = channels[c] + done;
    meter->Process(at.data(), int(std::min<qint64>(2048, frames - done)));
  }
  meter->Finish();
}

// The true peak on the dedicated pool (a channel on each pool thread, the
// last in the caller) or on one thread.
void TruePeakOn(const std::vector<std::vector<float>>& audio, int pool)
{
  const int count = int(audio.size());
  TruePeak truePeak(2048, pool, kRate, 4.0f);
  truePeak.SetChannels(count, count);
  truePeak.Prepare();
  truePeak.Reset();
  std::vector<const float*> channels;
  for (const auto& channel : audio)
    channels.push_back(channel.data());
  LoudnessHelper::Feed(nullptr, nullptr, &truePeak, channels.data(), count, qint64(audio[0].size()));
}

void LoudnessAndTruePeak(const std::vector<std::vector<float>>& audio, TMultiTasker* runner)
{
  const int count = int(audio.size());
  Loudness loudness(2048, kRate);
  loudness.SetSpeakerArrangement(count, count, 0, count == 2 ? 0x3 : 0x3f);
  loudness.Prepare();
  loudness.Reset();
  TruePeak truePeak(2048, kNoThreadPool, kRate, 4.0f);
  truePeak.SetChannels(count, count);
  truePeak.Prepare();
  truePeak.Reset();
  std::vector<const float*> channels;
  for (const auto& channel : audio)
    channels.push_back(channel.data());
  LoudnessHelper::Feed(runner, &loudness, &truePeak, channels.data(), count, qint64(audio[0].size()));
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication application(argc, argv);
  // Programme-like material: pink-ish noise under a slow envelope.
  std::vector<std::vector<float>> audio(kChannels, std::vector<float>(size_t(kPieceSeconds) * kRate));
  std::mt19937 random(7);
  std::normal_distribution<float> white(0, 1);
  for (int c = 0; c < kChannels; ++c) {
    float low = 0;
    for (size_t i = 0; i < audio[c].size(); ++i) {
      low = 0.98f * low + 0.02f * white(random);
      const double envelope = std::pow(10.0, (-20 + 8 * std::sin(double(i) / kRate * 0.9 + c)) / 20);
      audio[c][i] = float(envelope * (0.5 * white(random) + 3 * low));
    }
  }
  std::vector<float> interleaved(audio[0].size() * kChannels);
  for (size_t i = 0; i < audio[0].size(); ++i)
    for (int c = 0; c < kChannels; ++c)
      interleaved[i * kChannels + c] = audio[c][i];

  double reference[5];
  TOurs ours{};
  const TPairedTimes times =
      TimePaired([&] { ours = MeasureOurs(audio); }, [&] { MeasureEbur128(interleaved, reference); });
  std::printf("libebur128: I %.2f  LRA %.2f  M max %.2f  S max %.2f  TP %.2f dB\n", reference[0],
              reference[1], reference[2], reference[3], reference[4]);
  std::printf("ours:       I %.2f  LRA %.2f  M max %.2f  S max %.2f  TP %.2f dB\n\n", ours.values[0],
              ours.values[1], ours.values[2], ours.values[3], ours.values[4]);
  PrintRatioHeader("libebur128");
  PrintRatioRow("10 min stereo 48 kHz, M S I LRA TP, 1 thread", times);

  std::printf("\nThe thread pool against one thread; the program's meter runs on one thread (aim: as fast as "
              "one thread)\n");
  PrintRatioHeader("one thread");
  for (const int count : {2, 6, 8}) {
    const std::vector<std::vector<float>> material = Material(count, IsSmokeRun() ? 2 : 60);
    const std::string minute = "1 min " + std::to_string(count) + " ch";
    PrintWallAndCpu(
        minute + " true peak on the pool", [&] { TruePeakOn(material, kDedicatedThreadPool); },
        [&] { TruePeakOn(material, kNoThreadPool); });
    PrintWallAndCpu(
        minute + " true peak, the program's meter", [&] { TruePeakThroughMeter(material, 1); },
        [&] { TruePeakOn(material, kNoThreadPool); }, 1.05);
    TMultiTasker runner(kDedicatedThreadPool);
    PrintWallAndCpu(
        minute + " loudness beside true peak", [&] { LoudnessAndTruePeak(material, &runner); },
        [&] { LoudnessAndTruePeak(material, nullptr); });
  }
  return 0;
}
