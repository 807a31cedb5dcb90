// The share of one processor core that the look-ahead limiter takes per
// channel at 96 kHz on eight channels, in blocks of 2048 frames of a loud
// signal that keeps it limiting, beside a plain copy loop of the same
// buffers, the two in turn. Printed against the copy and as the share of
// one core per channel (the time to process a second of audio, divided by
// the channels); no aim is set for either.

#include "bench/RatioSpread.h"
#include "engine/processors/builtin/TLimiter.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kRate = 96000;
constexpr int kChannels = 8;
constexpr int kBlock = 2048;
// One second in a smoke run.
int AudioSeconds()
{
  return IsSmokeRun() ? 1 : 20;
}

} // namespace

int main()
{
  // One second of music-like audio per channel, played over and over.
  std::mt19937 random(11);
  std::normal_distribution<float> noise(0.0f, 0.3f);
  std::vector<std::vector<float>> audio(kChannels, std::vector<float>(kRate));
  for (int c = 0; c < kChannels; ++c)
    for (int i = 0; i < kRate; ++i)
      audio[size_t(c)][size_t(i)] =
          float(1.5 * std::sin(2 * M_PI * (110.0 + 20 * c) * i / kRate)) + noise(random) * 0.2f;
  std::vector<std::vector<float>> out(kChannels, std::vector<float>(kBlock));
  const int blocks = kRate / kBlock;

  float sink = 0;
  const auto limit = [&] {
    // A limiter of its own each run, as a play starts one.
    TLimiter core;
    const float* in[kChannels];
    float* to[kChannels];
    core.Configure(0, false, false, 1.0f, 0.9f);
    core.Init(kRate, kChannels);
    for (int s = 0; s < AudioSeconds(); ++s)
      for (int b = 0; b < blocks; ++b) {
        for (int c = 0; c < kChannels; ++c) {
          in[c] = audio[size_t(c)].data() + b * kBlock;
          to[c] = out[size_t(c)].data();
        }
        core.Process(in, to, kBlock, false);
        sink += to[0][0];
      }
  };
  const auto copy = [&] {
    for (int s = 0; s < AudioSeconds(); ++s)
      for (int b = 0; b < blocks; ++b) {
        for (int c = 0; c < kChannels; ++c)
          std::memcpy(out[size_t(c)].data(), audio[size_t(c)].data() + b * kBlock, kBlock * sizeof(float));
        sink += out[0][0];
      }
  };
  const TPairedTimes times = TimePaired(limit, copy);
  const double channelSeconds = double(AudioSeconds()) * blocks * kBlock / kRate * kChannels;
  std::printf("look-ahead limiter, %d Hz, %d channels, blocks of %d (sink %g)\n", kRate, kChannels, kBlock,
              double(sink));
  PrintRatioHeader("plain copy");
  PrintRatioRow("limiter / plain copy", times);
  PrintRatioRow("limiter, per channel / one core",
                AgainstBudget(Scaled(times.ours, 1 / channelSeconds), 1.0));
  return BenchExitStatus();
}
