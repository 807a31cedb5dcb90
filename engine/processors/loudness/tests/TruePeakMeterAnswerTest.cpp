#include "engine/processors/loudness/TruePeakMeterAnswer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// A sine at a quarter of the rate, sampled 45 degrees off its crests: every
// sample is at 0.707 of the amplitude, the waveform between them reaches it.
TEST(TruePeakMeterAnswer, TheMeterFindsThePeakBetweenTheSamples)
{
  constexpr int kRate = 48000;
  constexpr float kAmplitude = 0.5f;
  TTruePeakMeterAnswer answer;
  for (int channels : {1, 2, 6}) {
    SCOPED_TRACE(channels);
    std::unique_ptr<ITruePeakMeter> meter = answer.CreateMeter(2048, 1, kRate, 4.0f, channels);
    ASSERT_TRUE(meter);
    std::vector<std::vector<float>> blocks(size_t(channels), std::vector<float>(2048));
    std::vector<const float*> pointers;
    for (auto& block : blocks)
      pointers.push_back(block.data());
    for (int at = 0; at < kRate; at += 2048) {
      for (int c = 0; c < channels; ++c)
        for (int i = 0; i < 2048; ++i)
          blocks[size_t(c)][size_t(i)] =
              kAmplitude * (c + 1) / float(channels) * float(std::sin(M_PI / 2 * (at + i) + M_PI / 4));
      meter->Process(pointers.data(), 2048);
    }
    for (int c = 0; c < channels; ++c) {
      const float amplitude = kAmplitude * (c + 1) / float(channels);
      EXPECT_GT(meter->GetPeak(c), 0.95f * amplitude) << "channel " << c;
      EXPECT_LT(meter->GetPeak(c), 1.2f * amplitude) << "channel " << c;
    }
  }
}
