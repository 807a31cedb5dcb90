// Time to measure the five loudness values (integrated, range, maximum
// momentary and short-term, true peak) of ten minutes of stereo at 48 kHz,
// through LoudnessHelper::Feed (blocks of 2048 frames, factor 4), against
// libebur128 measuring the same buffers in the same run, both on one thread. Printed as ours over libebur128
// (below 1: ours is faster), with both meters' values. The meters have no thread pool: on one, in the blocks
// of 2048 frames the program feeds, they took more wall time than on one thread for about twice the processor
// time.

#include "bench/RatioSpread.h"
#include "engine/processors/loudness/Loudness.h"
#include "engine/processors/loudness/LoudnessHelper.h"
#include "engine/processors/loudness/TruePeak.h"

#include <QCoreApplication>

#include <ebur128.h>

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
  TruePeak truePeak(2048, kRate, 4.0f);
  truePeak.SetChannels(kChannels, kChannels);
  truePeak.Prepare();
  truePeak.Reset();
  const float* channels[] = {audio[0].data(), audio[1].data()};
  for (int r = 0; r < kRepeats; ++r)
    LoudnessHelper::Feed(&loudness, &truePeak, channels, kChannels, qint64(audio[0].size()));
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
  return BenchExitStatus();
}
