// The share of one processor core that the look-ahead limiter takes per
// channel at 96 kHz on eight channels, in blocks of 2048 frames of a loud
// signal that keeps it limiting, beside a plain copy loop of the same
// buffers. Printed as a fraction of one core per channel: the time to
// process a second of audio, divided by the channels.

#include "engine/processors/builtin/TLimiter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kRate = 96000;
constexpr int kChannels = 8;
constexpr int kBlock = 2048;
constexpr int kSeconds = 20;
constexpr int kRepetitions = 7;

double Seconds(std::chrono::steady_clock::time_point since)
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double Median(std::vector<double> v)
{
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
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

  std::vector<double> limiter, copy;
  float sink = 0;
  for (int r = 0; r < kRepetitions; ++r) {
    TLimiter core;
    core.Configure(0, false, false, 1.0f, 0.9f);
    core.Init(kRate, kChannels);
    const float* in[kChannels];
    float* to[kChannels];
    auto start = std::chrono::steady_clock::now();
    for (int s = 0; s < kSeconds; ++s)
      for (int b = 0; b < blocks; ++b) {
        for (int c = 0; c < kChannels; ++c) {
          in[c] = audio[size_t(c)].data() + b * kBlock;
          to[c] = out[size_t(c)].data();
        }
        core.Process(in, to, kBlock, false);
        sink += to[0][0];
      }
    limiter.push_back(Seconds(start));

    start = std::chrono::steady_clock::now();
    for (int s = 0; s < kSeconds; ++s)
      for (int b = 0; b < blocks; ++b) {
        for (int c = 0; c < kChannels; ++c)
          std::memcpy(out[size_t(c)].data(), audio[size_t(c)].data() + b * kBlock, kBlock * sizeof(float));
        sink += out[0][0];
      }
    copy.push_back(Seconds(start));
  }
  const double audioSeconds = double(kSeconds) * blocks * kBlock / kRate;
  const double limiterShare = Median(limiter) / audioSeconds / kChannels;
  const double copyShare = Median(copy) / audioSeconds / kChannels;
  std::printf("look-ahead limiter, %d Hz, %d channels, blocks of %d: %.4f%% of one core per channel\n", kRate,
              kChannels, kBlock, 100 * limiterShare);
  std::printf("plain copy of the same buffers:                     %.4f%% of one core per channel\n",
              100 * copyShare);
  std::printf("limiter over copy: %.1f (sink %g)\n", limiterShare / copyShare, double(sink));
  return 0;
}
