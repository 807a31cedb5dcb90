/*
 * Runs the two meter factories end to end through the interfaces they hand out. Each test makes a
 * fresh meter per channel count, feeds it planar blocks through an array of channel pointers and
 * reads the result after the last block. The peak test knows its answer from the sine's amplitude;
 * the loudness test gives the same noise to a libebur128 oracle and compares the values by index.
 */
#include "Oracles.h"

#include "engine/processors/loudness/LoudnessHelper.h"
#include "engine/processors/loudness/TruePeakMeterAnswer.h"
#include "engine/processors/loudness/WrittenLoudnessMeterAnswer.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    // The pointers are taken once; the loop below refills the blocks in place and never resizes
    // them, so they stay valid.
    for (auto& block : blocks)
      pointers.push_back(block.data());
    for (int at = 0; at < kRate; at += 2048) {
      // Channel c gets (c + 1) / channels of the amplitude, with six channels 0.083 up to 0.5, so
      // a mixed-up channel order shows.
      for (int c = 0; c < channels; ++c)
        for (int i = 0; i < 2048; ++i)
          blocks[size_t(c)][size_t(i)] =
              kAmplitude * (c + 1) / float(channels) * float(std::sin(M_PI / 2 * (at + i) + M_PI / 4));
      meter->Process(pointers.data(), 2048);
    }
    for (int c = 0; c < channels; ++c) {
      const float amplitude = kAmplitude * (c + 1) / float(channels);
      // A meter that looked only at the samples would report 0.707 of the amplitude and fail here;
      // the upper bound leaves room for overshoot at the onset.
      EXPECT_GT(meter->GetPeak(c), 0.95f * amplitude) << "channel " << c;
      EXPECT_LT(meter->GetPeak(c), 1.2f * amplitude) << "channel " << c;
    }
  }
}

// The loudness of a written file agrees with libebur128 on the same audio,
// mono to six channels, in blocks of any size; silence has no ReplayGain
// source and a peak at the floor.
TEST(WrittenLoudnessMeterAnswer, TheValuesAgreeWithLibebur128)
{
  constexpr int kRate = 48000;
  TWrittenLoudnessMeterAnswer answer;
  for (int channels : {1, 2, 6}) {
    SCOPED_TRACE(channels);
    const TSignal signal = EnvelopedPinkNoise(kRate, channels, 12.0, 5);
    const int frames = int(signal[0].size());
    std::unique_ptr<IWrittenLoudnessMeter> meter = answer.CreateMeter(kRate, channels);
    ASSERT_TRUE(meter);
    TEbur128 oracle(channels, kRate, LoudnessHelper::ChannelMaskForCount(channels), true);
    oracle.Add(signal, 0, frames);
    std::vector<const float*> at(size_t(channels), nullptr);
    // Block sizes run 777, 1555, 3111 and so on; the last is cut to the frames left, and adding
    // the uncut n then ends the loop.
    for (int done = 0, n = 777; done < frames; done += n, n = n * 2 + 1) {
      const int count = std::min(n, frames - done);
      for (int c = 0; c < channels; ++c)
        at[size_t(c)] = signal[size_t(c)].data() + done;
      meter->Process(at.data(), count);
    }
    const TWrittenLoudness values = meter->Finish();
    EXPECT_NEAR(values[0], oracle.Integrated(), 0.1);
    EXPECT_EQ(values[2], values[0]) << "the ReplayGain source is the integrated loudness";
    EXPECT_NEAR(values[1], oracle.Range(), 0.1);
    double peak = 0;
    // The file has a single peak value, so it is held against the loudest channel of the oracle,
    // converted from linear to dB.
    for (int c = 0; c < channels; ++c)
      peak = std::max(peak, oracle.TruePeak(c));
    EXPECT_NEAR(values[5], 20 * std::log10(peak), 0.2);
    EXPECT_GT(values[3], values[0]) << "the loudest moment is above the average";
  }
  std::unique_ptr<IWrittenLoudnessMeter> silent = answer.CreateMeter(kRate, 2);
  const std::vector<float> zeros(kRate, 0.0f);
  const float* both[] = {zeros.data(), zeros.data()};
  silent->Process(both, kRate);
  const TWrittenLoudness none = silent->Finish();
  EXPECT_EQ(none[2], kLoudnessUnmeasured[2]);
  EXPECT_EQ(none[5], -144.0f);
  EXPECT_EQ(answer.CreateMeter(0, 2), nullptr);
}
