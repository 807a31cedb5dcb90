#include "Oracles.h"
#include "TestSignals.h"

#include "engine/processors/loudness/KWeighting.h"
#include "engine/processors/loudness/Loudness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>

namespace {

constexpr quint64 kMasks[] = {0, 0x80000, 0x3, 0x7, 0x33, 0x37, 0x3f};
quint64 MaskOf(int channels)
{
  return channels < 7 ? kMasks[channels] : 0x3;
}

struct TMeasured
{
  float momentary, shortTerm, integrated, maxMomentary, maxShortTerm, range;
  // The largest distance to libebur128 of the momentary and short-term
  // values at every window end.
  double momentaryDistance = 0, shortTermDistance = 0;
  double oracleIntegrated, oracleRange;
  // libebur128's largest momentary value at the same window ends.
  double oracleMaxMomentary = -144;
};

// Feeds the signal in blocks of `block` frames to a meter and to libebur128,
// and compares momentary values every 100 ms and short-term values every
// second, at the same window ends.
TMeasured Measure(const TSignal& signal, double rate, int block = 2048)
{
  const int channels = int(signal.size());
  Loudness meter(block, rate);
  meter.SetSpeakerArrangement(channels, channels, 0, MaskOf(channels));
  meter.Prepare();
  meter.Reset();
  TEbur128 oracle(channels, unsigned(rate), MaskOf(channels));
  TMeasured m{};
  const int hop = int(double(0.4f) * rate) - int(0.75 * double(0.4f) * rate);
  const int frames = Frames(signal);
  int fed = 0, hops = 0;
  while (fed < frames) {
    // Up to the next hop end, in pieces of at most one block.
    const int end = std::min(frames, (fed / hop + 1) * hop);
    while (fed < end) {
      const int n = std::min(block, end - fed);
      meter.Process(Pointers(signal, fed).data(), n);
      oracle.Add(signal, fed, n);
      fed += n;
    }
    if (fed % hop != 0)
      break;
    ++hops;
    if (hops >= 4) {
      m.oracleMaxMomentary = std::max(m.oracleMaxMomentary, oracle.Momentary());
      if (oracle.Momentary() > -70)
        m.momentaryDistance =
            std::max(m.momentaryDistance, std::fabs(meter.GetMomentary() - oracle.Momentary()));
    } else {
      EXPECT_EQ(meter.GetMomentary(), -144.0f) << "no momentary value before 400 ms";
    }
    if (hops % 10 == 0 && hops >= 30 && oracle.ShortTerm() > -70)
      m.shortTermDistance =
          std::max(m.shortTermDistance, std::fabs(meter.GetShortTerm() - oracle.ShortTerm()));
  }
  m.momentary = meter.GetMomentary();
  m.shortTerm = meter.GetShortTerm();
  m.integrated = meter.GetIntegrated();
  m.maxMomentary = meter.GetMaxMomentary();
  m.maxShortTerm = meter.GetMaxShortTerm();
  m.range = meter.GetLoudnessRange();
  m.oracleIntegrated = oracle.Integrated();
  m.oracleRange = oracle.Range();
  return m;
}

// Both oracles agree with the meter on the values at the end.
void ExpectOraclesAgree(const TSignal& signal, int rate, const TMeasured& m, double rangeTolerance)
{
  EXPECT_LE(m.momentaryDistance, 0.1);
  EXPECT_LE(m.shortTermDistance, 0.1);
  EXPECT_NEAR(m.integrated, m.oracleIntegrated, 0.1);
  EXPECT_NEAR(m.range, m.oracleRange, rangeTolerance);
  const auto ffmpeg = FfmpegLoudness(signal, rate);
  ASSERT_TRUE(ffmpeg) << "ffmpeg did not run";
  // Values of silence are -144 here and minus infinity there.
  if (m.momentary > -70 || ffmpeg->momentary > -70) {
    EXPECT_NEAR(m.momentary, ffmpeg->momentary, 0.1);
  }
  if (m.shortTerm > -70 || ffmpeg->shortTerm > -70) {
    EXPECT_NEAR(m.shortTerm, ffmpeg->shortTerm, 0.1);
  }
  EXPECT_NEAR(m.integrated, ffmpeg->integrated, 0.1);
  EXPECT_NEAR(m.range, ffmpeg->range, rangeTolerance);
}

} // namespace

TEST(Loudness, SteadySinesAndLevelStepsMeetTheExpectedValues)
{
  struct Case
  {
    const char* name;
    std::vector<TSegment> segments;
    double expected; // M, S and I for steady sines; I for the steps
  };
  const Case cases[] = {
      {"-23 dBFS", {{20, -23}}, -23},
      {"-33 dBFS", {{20, -33}}, -33},
      {"relative gate", {{10, -36}, {60, -23}, {10, -36}}, -23},
      {"both gates", {{10, -72}, {10, -36}, {60, -23}, {10, -36}, {10, -72}}, -23},
      {"-26 -20 -26", {{20, -26}, {20.1, -20}, {20, -26}}, -23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TSignal signal = SineSegments(48000, 2, c.segments);
    const TMeasured m = Measure(signal, 48000);
    EXPECT_NEAR(m.integrated, c.expected, 0.1);
    if (c.segments.size() == 1) {
      EXPECT_NEAR(m.momentary, c.expected, 0.1);
      EXPECT_NEAR(m.shortTerm, c.expected, 0.1);
    }
    ExpectOraclesAgree(signal, 48000, m, 1.0);
  }
}

TEST(Loudness, EveryChannelCountIsWeightedByItsSpeakers)
{
  // 1 kHz in every channel; the expected loudness sums the weighted powers
  // (L, R, C at -28 dBFS and the surrounds at -24.5 dBFS weighted 1.41; the
  // low-frequency channel of six does not count however loud it is).
  struct Case
  {
    int channels;
    std::vector<double> gains;
    double expected;
  };
  const Case cases[] = {
      {1, {0}, -28 - 3.0103},
      {2, {0, 0}, -28},
      {5, {0, 0, 0, 3.5, 3.5}, -21.32},
      {6, {0, 0, 0, 12, 3.5, 3.5}, -21.32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channels);
    const TSignal signal = SineSegments(48000, c.channels, {{6, -28}}, 1000, c.gains);
    const TMeasured m = Measure(signal, 48000);
    EXPECT_NEAR(m.integrated, c.expected, 0.1);
    EXPECT_NEAR(m.momentary, c.expected, 0.1);
    ExpectOraclesAgree(signal, 48000, m, 1.0);
  }
}

TEST(Loudness, AlternatingLevelsKeepShortTermAndMomentaryConstant)
{
  // Periods that fill a window exactly: every window holds the same energy.
  {
    std::vector<TSegment> segments;
    for (int i = 0; i < 7; ++i)
      segments.insert(segments.end(), {{1.34, -20}, {1.66, -30}});
    const TSignal signal = SineSegments(48000, 2, segments);
    const TMeasured m = Measure(signal, 48000);
    EXPECT_NEAR(m.shortTerm, -23, 0.1);
    EXPECT_NEAR(m.maxShortTerm, -23, 0.1);
    ExpectOraclesAgree(signal, 48000, m, 1.0);
  }
  {
    std::vector<TSegment> segments;
    for (int i = 0; i < 50; ++i)
      segments.insert(segments.end(), {{0.18, -20}, {0.22, -30}});
    const TSignal signal = SineSegments(48000, 2, segments);
    const TMeasured m = Measure(signal, 48000);
    EXPECT_NEAR(m.momentary, -23, 0.1);
    EXPECT_NEAR(m.maxMomentary, -23, 0.1);
    ExpectOraclesAgree(signal, 48000, m, 1.0);
  }
  {
    // Bursts of 0.5 s: the loudest momentary window is the burst itself.
    std::vector<TSegment> segments;
    for (int i = 0; i < 6; ++i)
      segments.insert(segments.end(), {{0.5, -20}, {1.5, -300}});
    const TSignal signal = SineSegments(48000, 2, segments);
    const TMeasured m = Measure(signal, 48000);
    EXPECT_NEAR(m.maxMomentary, -20, 0.1);
    ExpectOraclesAgree(signal, 48000, m, 1.0);
  }
}

TEST(Loudness, RangeSequencesMeetTheirRanges)
{
  struct Case
  {
    std::vector<TSegment> segments;
    double range;
  };
  const Case cases[] = {
      {{{20, -20}, {20, -30}}, 10},
      {{{20, -20}, {20, -15}}, 5},
      {{{20, -40}, {20, -20}}, 20},
      {{{20, -50}, {20, -35}, {20, -20}, {20, -35}, {20, -50}}, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    const TSignal signal = SineSegments(48000, 2, c.segments);
    const TMeasured m = Measure(signal, 48000, 4096);
    EXPECT_NEAR(m.range, c.range, 1.0);
    ExpectOraclesAgree(signal, 48000, m, 1.0);
  }
}

TEST(Loudness, ProgrammeLikeMaterialAgreesWithTheOraclesAtEveryRate)
{
  // Long enough for the range: ffmpeg takes a short-term value every 100 ms,
  // the meter and libebur128 every second.
  for (const auto& [rate, channels] : {std::pair{44100, 2}, {48000, 5}, {96000, 2}}) {
    SCOPED_TRACE(rate);
    const TSignal noise = EnvelopedPinkNoise(rate, channels, 44, unsigned(rate + channels));
    ExpectOraclesAgree(noise, rate, Measure(noise, rate), 1.0);
    const TSignal chords = DecayingChords(rate, 1, 12);
    ExpectOraclesAgree(chords, rate, Measure(chords, rate, 1000), 1.0);
  }
}

TEST(Loudness, QuietProgrammeStillGetsAnIntegratedValue)
{
  // Around -62 LUFS: the relative gate lies below the absolute one, so every
  // window above -70 LUFS counts.
  const TSignal signal = SineSegments(48000, 2, {{5, -62}, {5, -66}});
  const TMeasured m = Measure(signal, 48000);
  EXPECT_NEAR(m.integrated, m.oracleIntegrated, 0.1);
  EXPECT_NEAR(m.integrated, 10 * std::log10((std::pow(10, -6.2) + std::pow(10, -6.6)) / 2), 0.1);
  EXPECT_GE(m.range, 0.0f);
  EXPECT_TRUE(std::isfinite(m.range));
}

TEST(Loudness, SilenceHasNoValues)
{
  Loudness meter(1024, 44100);
  meter.Prepare();
  meter.Reset();
  EXPECT_EQ(meter.GetHighLoudness(), 0.0f);
  EXPECT_EQ(meter.GetMinMomentary(), 48.0f);
  EXPECT_EQ(meter.GetMinShortTerm(), 48.0f);
  std::vector<float> silence(1024, 0.0f);
  const float* inputs[] = {silence.data()};
  for (int i = 0; i < 200; ++i)
    meter.Process(inputs, 1024);
  for (float value :
       {meter.GetMomentary(), meter.GetShortTerm(), meter.GetIntegrated(), meter.GetHighLoudness(),
        meter.GetLowLoudness(), meter.GetMaxMomentary(), meter.GetMaxShortTerm()})
    EXPECT_EQ(value, -144.0f);
  EXPECT_EQ(meter.GetLoudnessRange(), 0.0f);
  EXPECT_EQ(meter.GetMinMomentary(), 48.0f);
}

TEST(Loudness, ANonsensicalRateMeasuresWithoutFault)
{
  for (double rate : {0.0, 1.0, -48000.0}) {
    Loudness meter(256, rate);
    meter.Prepare();
    std::vector<float> samples(1000, 0.5f);
    const float* inputs[] = {samples.data()};
    meter.Process(inputs, 1000);
    EXPECT_FALSE(std::isnan(meter.GetIntegrated())) << rate;
  }
}

TEST(Loudness, ProgrammeAboveZeroLufsReadsItsOwnLoudness)
{
  // Windows above 0 LUFS share the histogram's top bin, but what the meter
  // shows is each window's own loudness, as libebur128 shows it.
  struct Case
  {
    const char* name;
    int channels;
    double dBFS; // peak of the 12 kHz sine in every channel
  };
  const Case cases[] = {
      {"mono above full scale", 1, 2.0},
      {"stereo", 2, -0.9},
      {"5.1 with weighted surrounds", 6, -6.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TSignal signal = SineSegments(48000, c.channels, {{6, c.dBFS}}, 12000);
    const TMeasured m = Measure(signal, 48000);
    ASSERT_GT(m.oracleMaxMomentary, 0.5) << "the case must lie above 0 LUFS";
    EXPECT_LE(m.momentaryDistance, 0.05);
    EXPECT_NEAR(m.maxMomentary, m.oracleMaxMomentary, 0.05);
    EXPECT_NEAR(m.maxShortTerm, m.oracleMaxMomentary, 0.05) << "a steady tone";
    EXPECT_NEAR(m.integrated, m.oracleIntegrated, 0.05);
  }

  // A full-scale square wave in two channels is about +3 LUFS.
  TSignal square(2, std::vector<float>(48000 * 4));
  for (auto& channel : square)
    for (size_t i = 0; i < channel.size(); ++i)
      channel[i] = (i / 24) % 2 ? 1.0f : -1.0f;
  const TMeasured m = Measure(square, 48000);
  EXPECT_GT(m.maxMomentary, 1.0f);
  EXPECT_LE(m.momentaryDistance, 0.05);
  EXPECT_NEAR(m.maxMomentary, m.oracleMaxMomentary, 0.05);
  EXPECT_GT(m.shortTerm, 1.0f);
  EXPECT_NEAR(m.integrated, m.oracleIntegrated, 0.1) << "the window's real power is gated";
}

TEST(Loudness, SuccessiveShortTermValuesAlternateByTwoThousandths)
{
  const TSignal signal = SineSegments(48000, 2, {{8, -23}});
  Loudness meter(48000, 48000);
  meter.SetSpeakerArrangement(2, 2, 0, 0x3);
  meter.Prepare();
  meter.Reset();
  std::vector<float> values;
  for (int second = 0; second < 8; ++second) {
    meter.Process(Pointers(signal, second * 48000).data(), 48000);
    values.push_back(meter.GetShortTerm());
  }
  EXPECT_EQ(values[1], -144.0f);
  for (int i = 3; i < 8; ++i)
    EXPECT_NEAR(std::fabs(values[i] - values[i - 1]), 0.002, 1e-4) << i;
}

TEST(Loudness, LongBlocksAreSplitAndMissNoWindow)
{
  // Blocks of two seconds against a maximum block size of 1000 frames, at a
  // rate whose hop is shorter than a block: the same results as short blocks.
  const TSignal signal = SineSegments(8000, 2, {{3, -30}, {0.5, -10}, {3, -30}});
  Loudness a(1000, 8000), b(64, 8000);
  for (Loudness* meter : {&a, &b}) {
    meter->SetSpeakerArrangement(2, 2, 0, 0x3);
    meter->Prepare();
    meter->Reset();
  }
  for (int at = 0; at < Frames(signal); at += 16000)
    a.Process(Pointers(signal, at).data(), std::min(16000, Frames(signal) - at));
  for (int at = 0; at < Frames(signal); at += 64)
    b.Process(Pointers(signal, at).data(), std::min(64, Frames(signal) - at));
  EXPECT_EQ(a.GetMaxMomentary(), b.GetMaxMomentary());
  EXPECT_NEAR(a.GetMaxMomentary(), -10, 0.2);
  EXPECT_EQ(a.GetIntegrated(), b.GetIntegrated());
  EXPECT_EQ(a.GetMinShortTerm(), b.GetMinShortTerm());
}

TEST(Loudness, WeighingThenMeasuringLongRunsGivesEveryValueOfProcess)
{
  // Runs longer than several hops, of lengths that start and end inside a
  // hop, measured in one piece: exactly the values of Process in blocks;
  // also where the two families of measures go through the runs apart,
  // one after the other.
  for (int channels : {1, 2, 3}) {
    SCOPED_TRACE(channels);
    const TSignal signal = EnvelopedPinkNoise(48000, channels, 9.5);
    Loudness blocks(2048, 48000), runs(2048, 48000), apart(2048, 48000);
    for (Loudness* meter : {&blocks, &runs, &apart}) {
      meter->SetSpeakerArrangement(channels, channels, 0, MaskOf(channels));
      meter->Prepare();
      meter->Reset();
    }
    const int frames = Frames(signal);
    for (int at = 0; at < frames; at += 2048)
      blocks.Process(Pointers(signal, at).data(), std::min(2048, frames - at));
    TSignal squares(size_t(channels), std::vector<float>(size_t(frames), 0.0f));
    std::vector<float*> out;
    for (std::vector<float>& channel : squares)
      out.push_back(channel.data());
    const auto eachRun = [&](const auto& step) {
      for (int at = 0, run = 7001; at < frames; at += run, run = run * 3 % 50000 + 4000)
        step(at, std::min(run, frames - at));
    };
    eachRun([&](int at, int n) {
      for (int c = 0; c < channels; ++c)
        runs.Weigh(c, Pointers(signal, at)[size_t(c)], out[size_t(c)] + at, n);
      runs.ProcessWeighted(Pointers(squares, at).data(), n);
    });
    for (Loudness::EMeasures measures :
         {Loudness::EMeasures::kMomentaryAndIntegrated, Loudness::EMeasures::kShortTermAndRange})
      eachRun([&](int at, int n) { apart.ProcessWeighted(measures, Pointers(squares, at).data(), n); });
    for (Loudness* meter : {&runs, &apart}) {
      SCOPED_TRACE(meter == &runs ? "together" : "apart");
      EXPECT_EQ(meter->GetMomentary(), blocks.GetMomentary());
      EXPECT_EQ(meter->GetShortTerm(), blocks.GetShortTerm());
      EXPECT_EQ(meter->GetIntegrated(), blocks.GetIntegrated());
      EXPECT_EQ(meter->GetMaxMomentary(), blocks.GetMaxMomentary());
      EXPECT_EQ(meter->GetMinMomentary(), blocks.GetMinMomentary());
      EXPECT_EQ(meter->GetMaxShortTerm(), blocks.GetMaxShortTerm());
      EXPECT_EQ(meter->GetMinShortTerm(), blocks.GetMinShortTerm());
      EXPECT_EQ(meter->GetLoudnessRange(), blocks.GetLoudnessRange());
      EXPECT_EQ(meter->GetHighLoudness(), blocks.GetHighLoudness());
      EXPECT_EQ(meter->GetLowLoudness(), blocks.GetLowLoudness());
    }
    EXPECT_GT(blocks.GetIntegrated(), -70.0f);
  }
}

TEST(Loudness, LongRunsWeighedInStepsMeasureAsProcess)
{
  // Each channel's runs weighed in the steps of a pass on several threads
  // (every first pass, then the carries in order, then the last passes
  // backwards): the squares of WeighLongRun bit for bit, and loudness
  // values within a ten-thousandth of a LU of Process's, which weighs every
  // sample after the one before (they differ by a float's last bit at most).
  struct TCase
  {
    double rate;
    int channels;
  };
  const TCase cases[] = {{44100, 1}, {44100, 8}, {48000, 1},  {48000, 2}, {48000, 3},
                         {48000, 4}, {48000, 5}, {48000, 6},  {48000, 7}, {48000, 8},
                         {96000, 2}, {96000, 6}, {192000, 1}, {192000, 8}};
  constexpr int kRun = 65536;
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channels");
    const TSignal signal = EnvelopedPinkNoise(c.rate, c.channels, 3.3, 11);
    const int frames = Frames(signal);
    Loudness blocks(2048, c.rate), inTurn(2048, c.rate), steps(2048, c.rate);
    for (Loudness* meter : {&blocks, &inTurn, &steps}) {
      meter->SetSpeakerArrangement(c.channels, c.channels, 0, MaskOf(c.channels));
      meter->Prepare();
      meter->Reset();
      meter->PrepareLongRuns(kRun);
    }
    for (int at = 0; at < frames; at += 2048)
      blocks.Process(Pointers(signal, at).data(), std::min(2048, frames - at));
    std::vector<int> starts;
    for (int at = 0; at < frames; at += kRun)
      starts.push_back(at);
    const auto length = [&](int at) { return std::min(kRun, frames - at); };
    TSignal expected(size_t(c.channels), std::vector<float>(size_t(frames))), got = expected;
    for (int at : starts)
      for (int ch = 0; ch < c.channels; ++ch)
        inTurn.WeighLongRun(ch, signal[size_t(ch)].data() + at, expected[size_t(ch)].data() + at, length(at));
    std::vector<std::vector<Loudness::TLongRunSteps>> runs(starts.size(),
                                                           std::vector<Loudness::TLongRunSteps>(c.channels));
    for (size_t r = starts.size(); r-- > 0;)
      for (int ch = 0; ch < c.channels; ++ch)
        steps.WeighLongRunFromRest(signal[size_t(ch)].data() + starts[r], length(starts[r]), runs[r][ch]);
    for (size_t r = 0; r < starts.size(); ++r)
      for (int ch = 0; ch < c.channels; ++ch)
        steps.CarryLongRun(ch, signal[size_t(ch)].data() + starts[r], got[size_t(ch)].data() + starts[r],
                           length(starts[r]), runs[r][ch]);
    for (size_t r = starts.size(); r-- > 0;)
      for (int ch = 0; ch < c.channels; ++ch)
        steps.WeighLongRunFromStart(signal[size_t(ch)].data() + starts[r], got[size_t(ch)].data() + starts[r],
                                    runs[r][ch]);
    ASSERT_EQ(got, expected);
    for (int at : starts)
      steps.ProcessWeighted(Pointers(got, at).data(), length(at));
    const std::pair<float, float> values[] = {{steps.GetMomentary(), blocks.GetMomentary()},
                                              {steps.GetShortTerm(), blocks.GetShortTerm()},
                                              {steps.GetIntegrated(), blocks.GetIntegrated()},
                                              {steps.GetMaxMomentary(), blocks.GetMaxMomentary()},
                                              {steps.GetMinMomentary(), blocks.GetMinMomentary()},
                                              {steps.GetMaxShortTerm(), blocks.GetMaxShortTerm()},
                                              {steps.GetLoudnessRange(), blocks.GetLoudnessRange()},
                                              {steps.GetHighLoudness(), blocks.GetHighLoudness()},
                                              {steps.GetLowLoudness(), blocks.GetLowLoudness()}};
    for (const auto& [measured, serial] : values)
      EXPECT_NEAR(measured, serial, 1e-4);
    EXPECT_GT(blocks.GetIntegrated(), -70.0f);
  }
}

TEST(Loudness, SpeakerMasksWeightOnlyTheirChannels)
{
  Loudness meter(512, 48000);
  meter.SetSpeakerArrangement(6, 6, 0, 0x3f);
  const float six[] = {1, 1, 1, 0, 1.41f, 1.41f};
  for (int c = 0; c < 6; ++c)
    EXPECT_EQ(meter.GetWeight(c), six[c]) << c;
  // Same count, another mask: only the channels it names change. In 0x30f
  // bit 0x8 is channel 3 again; bits 0x100 and 0x200 carry no weight.
  meter.SetSpeakerArrangement(6, 6, 0, 0x103);
  for (int c = 0; c < 6; ++c)
    EXPECT_EQ(meter.GetWeight(c), six[c]) << c;
  meter.SetSpeakerArrangement(6, 6, 0, 0x40013);
  EXPECT_EQ(meter.GetWeight(2), 1.41f) << "0x10 is the third bit of the mask";
  EXPECT_EQ(meter.GetWeight(3), 0.0f) << "0x40000 is the fourth";
  EXPECT_EQ(meter.GetWeight(4), 1.41f) << "untouched";
  // A new count rebuilds with every weight 1 first.
  meter.SetSpeakerArrangement(5, 5, 0, 0x7);
  for (int c = 0; c < 5; ++c)
    EXPECT_EQ(meter.GetWeight(c), 1.0f) << c;
}

TEST(Loudness, KWeightingFormulasMeetTheFixedTapsAt48000)
{
  // The formulas at (almost) 48000 Hz make the same filter as the fixed
  // taps, up to a gain of a few hundredths of a dB.
  const auto response = [](const TKWeighting& k, double frequency, double rate) {
    const std::complex<double> z = std::polar(1.0, -2 * M_PI * frequency / rate);
    double gain = 1;
    for (const TBiquadCoefficients& c : {k.shelf, k.highPass})
      gain *= std::abs((double(c.b0) + double(c.b1) * z + double(c.b2) * z * z) /
                       (1.0 + double(c.a1) * z + double(c.a2) * z * z));
    return 20 * std::log10(gain);
  };
  const TKWeighting fixed = KWeightingForRate(48000);
  const TKWeighting formula = KWeightingForRate(48000.0000001);
  for (double frequency : {20.0, 38.0, 100.0, 1000.0, 1500.0, 5000.0, 15000.0})
    EXPECT_NEAR(response(formula, frequency, 48000), response(fixed, frequency, 48000), 0.05) << frequency;
  EXPECT_NEAR(response(fixed, 1000, 48000), 0.691, 0.01);
  EXPECT_NEAR(response(KWeightingForRate(44100), 1000, 44100), 0.691, 0.05);
  EXPECT_EQ(fixed.shelf.b0, 1.5351249f);
  EXPECT_EQ(fixed.highPass.a2, 0.99007225f);
}
