/*
 * Checks the true peak meter and its upsampling filter against sines with known crests, constants,
 * impulses, libebur128 and the kernel's own shape. The helpers build a prepared meter and feed it
 * a signal block by block, optionally resetting it once the onset is over. Several tests rest on
 * Reset clearing the peaks, positions and frame count while the filter keeps its history. With
 * four times upsampling the 81 taps delay a peak by 40 upsampled samples, which is 10 frames in
 * the positions.
 */
#include "Oracles.h"
#include "TestSignals.h"

#include "engine/processors/loudness/TruePeak.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Returns a meter ready for Process: the channels are set first, then Prepare and Reset run. The
// block length is the meter's maximum, which Feed may exceed on purpose.
std::unique_ptr<TruePeak> MakeMeter(int channels, double rate, int block = 2048)
{
  auto meter = std::make_unique<TruePeak>(block, rate, 4.0f);
  EXPECT_EQ(meter->SetChannels(channels, channels), 0);
  meter->Prepare();
  meter->Reset();
  return meter;
}

// Walks the signal in steps of block, cutting the last one to the frames that remain, so the
// length need not be a multiple of it.
void Feed(TruePeak& meter, const TSignal& signal, int block = 2048)
{
  for (int at = 0; at < Frames(signal); at += block)
    meter.Process(Pointers(signal, at).data(), std::min(block, Frames(signal) - at));
}

// The onset of a signal from silence overshoots (as a real converter
// would); these peaks are measured after it: Reset keeps the filter state.
void FeedSettled(TruePeak& meter, const TSignal& signal, int block = 2048)
{
  // The signal must be longer than these 1000 frames, as they are processed without a look at its
  // length.
  const int settle = 1000;
  meter.Process(Pointers(signal).data(), settle);
  meter.Reset();
  for (int at = settle; at < Frames(signal); at += block)
    meter.Process(Pointers(signal, at).data(), std::min(block, Frames(signal) - at));
}

// Takes a linear gain; 1 gives 0 dB and 0 gives minus infinity.
double Db(double linear)
{
  return 20 * std::log10(linear);
}

} // namespace

TEST(TruePeak, IntersamplePeaksMeetTheAnalyticPeak)
{
  // Sines whose samples miss their crests; channel c is 2c dB below the
  // first, so every channel has a peak of its own.
  struct Case
  {
    double divisor; // frequency = rate / divisor
    double phaseDegrees;
    double dBFS;
  };
  // At rate/4 and 45 degrees the samples lie 3 dB under the crest, at 0 degrees they hit it. With
  // +3 dBFS the crest is 1.41 while the samples stay just below 1.0, so a peak above full scale
  // must come through.
  const Case cases[] = {
      {4, 45, -6}, {4, 45, 0}, {4, 0, -6}, {6, 0, -6}, {8, 22.5, -6}, {4, 45, 3}, {10, 9, -1},
  };
  for (int channels : {1, 2, 5, 6}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << channels << " channels, rate/" << c.divisor << " at " << c.phaseDegrees);
      const double rate = 48000;
      TSignal signal(channels, std::vector<float>(9600));
      for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < 9600; ++i)
          signal[ch][i] = float(std::pow(10.0, (c.dBFS - 2 * ch) / 20) *
                                std::sin(2 * M_PI * i / c.divisor + c.phaseDegrees * M_PI / 180));
      auto meter = MakeMeter(channels, rate);
      FeedSettled(*meter, signal, 1000);
      for (int ch = 0; ch < channels; ++ch) {
        // The distance is in dB from the channel's own crest: channel 2 of a -6 dBFS case is
        // expected at -10.
        const double distance = Db(meter->GetPeak(ch)) - (c.dBFS - 2 * ch);
        EXPECT_LE(distance, 0.2) << ch;
        EXPECT_GE(distance, -0.4) << ch;
      }
      // Channel 0 is the loudest by 2 dB, so the overall peak must be exactly its value.
      EXPECT_EQ(meter->GetOverallPeak(), meter->GetPeak(0));
    }
  }
}

TEST(TruePeak, ConstantSignalsPassAtUnityAndPositionsAreLateByTheFilter)
{
  TSignal signal(2, std::vector<float>(3000, 0.0f));
  for (int i = 100; i < 3000; ++i)
    signal[0][i] = 0.5f;
  signal[1][2500] = -0.25f; // one impulse
  auto meter = MakeMeter(2, 44100);
  // These 50 frames end before the step at frame 100, so both channels are still pure silence.
  meter->Process(Pointers(signal).data(), 50);
  qint64 position = 0;
  EXPECT_EQ(meter->GetPeak(0, &position), 0.0f);
  EXPECT_EQ(position, -1) << "silent so far";
  meter->Process(Pointers(signal, 50).data(), 2950);
  meter->GetPeak(0, &position);
  // The step enters at frame 100 and needs the 10 frames of delay before its peak can show.
  EXPECT_GE(position, 100 + 10);
  EXPECT_NEAR(meter->GetPeak(1, &position), 0.25, 1e-3);
  EXPECT_EQ(position, 2500 + 10) << "the filter's delay of 40 upsampled samples stays in";
  EXPECT_EQ(meter->GetFrameCount(), 3000);
  // A channel the meter does not have reads as silence: peak 0 and position -1, written even
  // though the variable held 2510.
  EXPECT_EQ(meter->GetPeak(7, &position), 0.0f);
  EXPECT_EQ(position, -1);
  // Once the onset has passed, the constant comes out at about unity gain.
  meter->Reset();
  EXPECT_EQ(meter->GetOverallPeak(), 0.0f);
  // The filter still holds the 0.5 from the end of the previous run, so going on with 0.5 makes no
  // second onset and no overshoot.
  meter->Process(Pointers(signal, 1000).data(), 2000);
  EXPECT_NEAR(meter->GetPeak(0), 0.5, 0.5 * 0.001);
}

TEST(TruePeak, ResetKeepsTheFilterState)
{
  TSignal impulse(1, std::vector<float>(512, 0.0f));
  impulse[0][511] = 1.0f;
  auto meter = MakeMeter(1, 48000);
  Feed(*meter, impulse);
  EXPECT_LT(meter->GetPeak(0), 0.01f) << "still inside the filter";
  meter->Reset();
  Feed(*meter, TSignal(1, std::vector<float>(512, 0.0f)));
  qint64 position = -2;
  EXPECT_NEAR(meter->GetPeak(0, &position), 1.0, 1e-3) << "the last samples of the previous run come out";
  // The impulse at frame 511 comes out 10 frames later, at 521; counted from the Reset after 512
  // frames that is 9.
  EXPECT_EQ(position, 9);
}

TEST(TruePeak, BlocksLongerThanTheMaximumGiveTheResultsOfBlocksThatFit)
{
  for (int channels : {1, 2, 5, 6}) {
    SCOPED_TRACE(channels);
    const TSignal signal = EnvelopedPinkNoise(48000, channels, 2, unsigned(channels));
    auto pieces = MakeMeter(channels, 48000, 512);
    auto fitting = MakeMeter(channels, 48000, 512);
    // Blocks longer than the maximum block size are measured in pieces.
    Feed(*pieces, signal, 1500);
    // The two meters see different block boundaries, yet peaks and positions must be equal to the
    // bit, so no history may be lost between pieces.
    Feed(*fitting, signal, 512);
    for (int c = 0; c < channels; ++c) {
      qint64 a = 0, b = 0;
      EXPECT_EQ(pieces->GetPeak(c, &a), fitting->GetPeak(c, &b));
      EXPECT_EQ(a, b);
    }
    EXPECT_EQ(pieces->GetOverallPeak(), fitting->GetOverallPeak());
  }
}

TEST(TruePeak, ProgrammeLikeMaterialAgreesWithLibebur128)
{
  for (int rate : {44100, 48000, 96000}) {
    SCOPED_TRACE(rate);
    for (const TSignal& signal : {EnvelopedPinkNoise(rate, 2, 6, 3), DecayingChords(rate, 5, 4)}) {
      const int channels = int(signal.size());
      auto meter = MakeMeter(channels, rate);
      Feed(*meter, signal);
      // The masks have one bit per channel: 0x3 for the stereo noise, 0x37 with bits 0, 1, 2, 4
      // and 5 for the five-channel chords.
      TEbur128 oracle(channels, unsigned(rate), channels == 2 ? 0x3 : 0x37, true);
      oracle.Add(signal, 0, Frames(signal));
      for (int c = 0; c < channels; ++c)
        EXPECT_NEAR(Db(meter->GetPeak(c)), Db(oracle.TruePeak(c)), 0.2) << c;
    }
  }
}

TEST(TruePeak, TheKernelIsAWindowedSincOf81Taps)
{
  UpsamplerSinc upsampler(64, 48000, 4.0f);
  upsampler.Prepare();
  const std::vector<float>& kernel = upsampler.GetKernel();
  ASSERT_EQ(kernel.size(), 81u);
  EXPECT_NEAR(kernel[40], 1.0f, 1e-6);
  EXPECT_NEAR(kernel[0], 0.0f, 1e-9);
  for (int k = 1; k <= 40; ++k) {
    EXPECT_NEAR(kernel[40 - k], kernel[40 + k], 1e-6) << k;
    // Every fourth tap from the centre falls on an input sample, where the sinc is zero, so the
    // original samples pass unchanged.
    if (k % 4 == 0) {
      EXPECT_NEAR(kernel[40 + k], 0.0f, 1e-7) << k;
    }
  }
  // Two taps from the centre is half an input sample, where a bare sinc is 0.64 and the window
  // takes off a little.
  EXPECT_GT(kernel[42], 0.5f);
  // A factor below 1 means no upsampling, never a buffer too short.
  TruePeak plain(64, 48000, 0.0f);
  plain.Prepare();
  std::vector<float> samples(64, 0.25f);
  const float* inputs[] = {samples.data()};
  plain.Process(inputs, 64);
  EXPECT_NEAR(plain.GetPeak(0), 0.25f, 1e-6);
  // Anything but 0 is a refusal: this upsampler does not take two channels.
  EXPECT_EQ(upsampler.SetChannels(2, 2), 1);
  Fir fir(64, 81, kernel.data(), 192000);
  EXPECT_EQ(fir.GetLatency(), 41);
}
