#include "foundation/dsp/SincResampler.h"
#include "foundation/dsp/VectorUnits.h"
#include "foundation/testkit/ToneLevel.h"

#include <gtest/gtest.h>
#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using TSignal = std::function<double(int channel, double seconds)>;
using TChannels = std::vector<std::vector<float>>;

TChannels Generate(const TSignal& signal, int channels, int rate, int64_t frames)
{
  TChannels out(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(frames)));
  for (int c = 0; c < channels; ++c)
    for (int64_t k = 0; k < frames; ++k)
      out[size_t(c)][size_t(k)] = float(signal(c, double(k) / rate));
  return out;
}

// Runs the whole input through in blocks of the given size (output room
// of another size), then flushes.
TChannels Convert(const TChannels& input, int inputRate, int outputRate, int quality, int block = 1000,
                  int room = 777)
{
  const int channels = int(input.size());
  TSincResampler resampler(channels, inputRate, outputRate, quality);
  EXPECT_TRUE(resampler.IsValid());
  TChannels out(static_cast<size_t>(channels));
  std::vector<std::vector<float>> scratch(static_cast<size_t>(channels),
                                          std::vector<float>(static_cast<size_t>(room)));
  std::vector<float*> outPointers;
  for (auto& s : scratch)
    outPointers.push_back(s.data());
  const auto keep = [&](int made) {
    for (int c = 0; c < channels; ++c)
      out[size_t(c)].insert(out[size_t(c)].end(), scratch[size_t(c)].begin(),
                            scratch[size_t(c)].begin() + made);
  };
  const int64_t frames = int64_t(input[0].size());
  int64_t at = 0;
  while (at < frames) {
    std::vector<const float*> inPointers;
    for (const auto& channel : input)
      inPointers.push_back(channel.data() + at);
    int offered = int(std::min<int64_t>(block, frames - at));
    int made = room;
    resampler.Process(inPointers.data(), offered, outPointers.data(), made);
    EXPECT_TRUE(offered > 0 || made > 0) << "a call with input left did nothing";
    if (offered == 0 && made == 0)
      break;
    at += offered;
    keep(made);
  }
  for (;;) {
    int made = room;
    resampler.Flush(outPointers.data(), made);
    if (made == 0)
      break;
    keep(made);
  }
  return out;
}

// The level, in dB of the reference's RMS, of what the output holds beyond
// the ideal output, away from the ends (where the input starts and stops
// abruptly).
double ErrorDb(const std::vector<float>& output, const TSignal& ideal, int channel, int rate)
{
  const size_t edge = size_t(rate / 20);
  double error = 0, reference = 0;
  for (size_t k = edge; k + edge < output.size(); ++k) {
    const double want = ideal(channel, double(k) / rate);
    error += (output[k] - want) * (output[k] - want);
    reference += want * want;
  }
  return 10 * std::log10(std::max(error, 1e-30) / reference);
}

// The RMS level in dBFS of the output's middle part.
double LevelDb(const std::vector<float>& output, int rate)
{
  const size_t edge = size_t(rate / 20);
  double sum = 0;
  size_t n = 0;
  for (size_t k = edge; k + edge < output.size(); ++k, ++n)
    sum += double(output[k]) * output[k];
  return 10 * std::log10(std::max(sum / double(n), 1e-30));
}

// Least-squares gain of a sine of known frequency in the output's middle.
double SineGain(const std::vector<float>& output, double hertz, int rate, double amplitude)
{
  const size_t edge = size_t(rate / 20);
  double ss = 0, cc = 0, sy = 0, cy = 0;
  for (size_t k = edge; k + edge < output.size(); ++k) {
    const double w = 2 * M_PI * hertz * double(k) / rate;
    ss += std::sin(w) * std::sin(w);
    cc += std::cos(w) * std::cos(w);
    sy += std::sin(w) * output[k];
    cy += std::cos(w) * output[k];
  }
  const double a = sy / ss, b = cy / cc;
  return std::sqrt(a * a + b * b) / amplitude;
}

struct TRateCase
{
  int inputRate;
  int outputRate;
  int channels;
};

std::string CaseName(const testing::TestParamInfo<TRateCase>& info)
{
  return std::to_string(info.param.inputRate) + "to" + std::to_string(info.param.outputRate) + "x" +
         std::to_string(info.param.channels);
}

class SincResamplerQuality : public testing::TestWithParam<TRateCase>
{
};

// Every channel carries its own sine (frequency and phase), so that a
// mixed-up or shifted channel shows as error.
TEST_P(SincResamplerQuality, SinesSweepsAndAliasesAtEveryQuality)
{
  const TRateCase rates = GetParam();
  const int lower = std::min(rates.inputRate, rates.outputRate);
  const double nyquist = lower / 2.0;
  const int64_t frames = rates.inputRate / 2;
  for (int quality = 0; quality <= 3; ++quality) {
    SCOPED_TRACE("quality " + std::to_string(quality));
    const TSincResamplerDesign design = TSincResampler::DesignOf(quality);
    // Float samples and coefficients bound what any design reaches, at
    // about 138 dB.
    const double floor = std::min(design.stopbandDb - 4, 133.0);

    // THD+N of sines in the passband, against the ideal at the new rate: a
    // delay, a lost or a doubled frame, imaging and aliasing all count.
    const TSignal low = [&](int c, double t) {
      return 0.5 * std::sin(2 * M_PI * nyquist * (0.05 + 0.07 * c) * t + c);
    };
    const TChannels lowOut = Convert(Generate(low, rates.channels, rates.inputRate, frames), rates.inputRate,
                                     rates.outputRate, quality);
    for (int c = 0; c < rates.channels; ++c)
      EXPECT_LT(ErrorDb(lowOut[size_t(c)], low, c, rates.outputRate), -floor) << "channel " << c;

    // Passband ripple: the gain of sines up to the passband edge.
    for (double edge : {0.2, 0.6, 1.0}) {
      const double hertz = nyquist * design.passband * edge;
      const TSignal sine = [&](int, double t) { return 0.5 * std::sin(2 * M_PI * hertz * t); };
      const TChannels out =
          Convert(Generate(sine, 1, rates.inputRate, frames), rates.inputRate, rates.outputRate, quality);
      EXPECT_NEAR(20 * std::log10(SineGain(out[0], hertz, rates.outputRate, 0.5)), 0.0, 0.001)
          << hertz << " Hz";
    }

    if (rates.outputRate < rates.inputRate) {
      // Stopband: a sweep over everything above the new Nyquist frequency
      // must vanish, not fold back.
      const double from = nyquist * 1.02, to = rates.inputRate / 2.0 * 0.98;
      const double duration = double(frames) / rates.inputRate;
      const TSignal sweep = [&](int, double t) {
        return std::sin(2 * M_PI * (from * t + (to - from) * t * t / (2 * duration)));
      };
      const TChannels out =
          Convert(Generate(sweep, 1, rates.inputRate, frames), rates.inputRate, rates.outputRate, quality);
      EXPECT_LT(LevelDb(out[0], rates.outputRate) + 3.01, -floor) << "aliasing of the sweep";
    } else {
      // Imaging: a sine near the passband edge leaves no images between the
      // old and the new Nyquist frequencies.
      const double hertz = nyquist * design.passband * 0.98;
      const TSignal sine = [&](int, double t) { return 0.5 * std::sin(2 * M_PI * hertz * t); };
      const TChannels out =
          Convert(Generate(sine, 1, rates.inputRate, frames), rates.inputRate, rates.outputRate, quality);
      EXPECT_LT(ErrorDb(out[0], sine, 0, rates.outputRate), -floor + 3) << "images of " << hertz << " Hz";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, SincResamplerQuality,
                         testing::Values(TRateCase{44100, 48000, 1}, TRateCase{48000, 44100, 2},
                                         TRateCase{96000, 44100, 6}, TRateCase{8000, 48000, 1},
                                         TRateCase{192000, 44100, 8}, TRateCase{44100, 44101, 1},
                                         TRateCase{88200, 48000, 3}, TRateCase{44100, 88200, 2},
                                         TRateCase{96000, 48000, 1}),
                         CaseName);

// The same input through libsoxr's very-high-quality recipe, in one go.
std::vector<float> SoxrVeryHigh(const std::vector<float>& input, int inputRate, int outputRate)
{
  const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
  const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_VHQ, 0);
  std::vector<float> out(input.size() * size_t(outputRate) / size_t(inputRate) + 64);
  size_t made = 0;
  EXPECT_EQ(soxr_oneshot(inputRate, outputRate, 1, input.data(), input.size(), nullptr, out.data(),
                         out.size(), &made, &io, &quality, nullptr),
            nullptr);
  out.resize(made);
  return out;
}

// What the output's middle holds beside a sine of known frequency, fitted
// by amplitude and phase (delay and passband gain do not count), in dB of
// the sine's power.
double BesideSineDb(const std::vector<float>& output, double hertz, int rate, double amplitude)
{
  const size_t edge = size_t(rate / 20);
  double ss = 0, cc = 0, sc = 0, sy = 0, cy = 0;
  for (size_t k = edge; k + edge < output.size(); ++k) {
    const double w = 2 * M_PI * hertz * double(k) / rate;
    ss += std::sin(w) * std::sin(w), cc += std::cos(w) * std::cos(w), sc += std::sin(w) * std::cos(w);
    sy += std::sin(w) * output[k], cy += std::cos(w) * output[k];
  }
  const double det = ss * cc - sc * sc;
  const double a = (sy * cc - cy * sc) / det, b = (cy * ss - sy * sc) / det;
  double residual = 0;
  size_t n = 0;
  for (size_t k = edge; k + edge < output.size(); ++k, ++n) {
    const double w = 2 * M_PI * hertz * double(k) / rate;
    const double e = output[k] - a * std::sin(w) - b * std::cos(w);
    residual += e * e;
  }
  return 10 * std::log10(std::max(residual / double(n), 1e-30) / (amplitude * amplitude / 2));
}

class SincResamplerBest : public testing::TestWithParam<TRateCase>
{
};

// At its best quality the converter adds no noise and no images or
// aliases beyond what libsoxr's very-high-quality recipe leaves, within
// 1 dB: both then sit at the rounding noise of float input and output.
// Every channel carries its own sine (a step of a sweep across the
// passband), so that every lane of the channel loops is measured.
TEST_P(SincResamplerBest, MatchesLibsoxrVeryHighQuality)
{
  const TRateCase rates = GetParam();
  const double nyquist = std::min(rates.inputRate, rates.outputRate) / 2.0;
  const int64_t frames = rates.inputRate / 2;
  const double fractions[] = {0.05, 0.9, 0.3, 0.85, 0.6, 0.2, 0.75, 0.45};
  const auto hertzOf = [&](int c) { return nyquist * fractions[size_t(c) % std::size(fractions)]; };
  const TSignal sines = [&](int c, double t) { return 0.5 * std::sin(2 * M_PI * hertzOf(c) * t + c); };
  const TChannels input = Generate(sines, rates.channels, rates.inputRate, frames);
  const TChannels ours = Convert(input, rates.inputRate, rates.outputRate, 3);
  for (int c = 0; c < rates.channels; ++c) {
    const std::vector<float> soxr = SoxrVeryHigh(input[size_t(c)], rates.inputRate, rates.outputRate);
    const double oursDb = BesideSineDb(ours[size_t(c)], hertzOf(c), rates.outputRate, 0.5);
    const double soxrDb = BesideSineDb(soxr, hertzOf(c), rates.outputRate, 0.5);
    EXPECT_LT(oursDb, soxrDb + 1) << "channel " << c << ", " << hertzOf(c) << " Hz";
  }

  if (rates.outputRate < rates.inputRate) {
    // A sweep over everything above the new Nyquist frequency, in every
    // channel, folds back no more than through libsoxr.
    const double from = nyquist, to = rates.inputRate / 2.0 * 0.98;
    const double duration = double(frames) / rates.inputRate;
    const TSignal sweep = [&](int c, double t) {
      return 0.5 * std::sin(2 * M_PI * (from * t + (to - from) * t * t / (2 * duration)) + c);
    };
    const TChannels swept = Generate(sweep, rates.channels, rates.inputRate, frames);
    const TChannels out = Convert(swept, rates.inputRate, rates.outputRate, 3);
    const double soxrDb =
        LevelDb(SoxrVeryHigh(swept[0], rates.inputRate, rates.outputRate), rates.outputRate);
    for (int c = 0; c < rates.channels; ++c)
      EXPECT_LT(LevelDb(out[size_t(c)], rates.outputRate), soxrDb + 1) << "aliases in channel " << c;
  }
}

std::vector<TRateCase> BestCases()
{
  std::vector<TRateCase> cases;
  for (const auto& [in, out] :
       {std::pair{44100, 48000}, std::pair{48000, 44100}, std::pair{96000, 44100}, std::pair{44100, 96000}})
    for (int channels = 1; channels <= 8; ++channels)
      cases.push_back({in, out, channels});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Rates, SincResamplerBest, testing::ValuesIn(BestCases()), CaseName);

// What a sine leaves at one other frequency: an image or an alias.
struct TToneCase
{
  int inputRate;
  int outputRate;
  double sine;     // Hz at the input rate
  double unwanted; // Hz at the output rate
  const char* what;
};

// Below this, in a bin of six seconds, the float rounding of the samples
// decides the level as much as the filters do: from one channel's phase to
// the next it moves by several dB.
constexpr double kToneNoiseFloorDb = -188;

// At its best quality the converter's stopband holds within 3 dB of
// libsoxr's very-high-quality recipe (or below the noise floor of the
// measurement): the images of a sine high in the passband, the aliases of
// sines just above the new Nyquist frequency, and what the polyphase stage
// of the cascade lets through of a sine in the middle. The frequencies are
// not round, so that the rounding errors of the samples spread over the
// spectrum instead of gathering on the bins measured.
TEST(SincResampler, StopbandAtTheBestQualityHoldsLibsoxrsVeryHighQuality)
{
  const TToneCase cases[] = {
      {44100, 48000, 20200.37, 23899.63, "image"},
      {44100, 96000, 20200.37, 23899.63, "image"},
      {96000, 44100, 24100.37, 19999.63, "alias"},
      {48000, 44100, 22600.37, 21499.63, "alias at the band edge"},
      {96000, 44100, 10000.37, 2200.37, "alias through the polyphase stage"},
      {44100, 48000, 10000.37, 17800.37, "image through the polyphase stage"},
  };
  for (const TToneCase& tone : cases)
    // A channel pair and a lone channel take other paths through the FFT
    // stage.
    for (int channels : {1, 2}) {
      SCOPED_TRACE(std::to_string(tone.inputRate) + " -> " + std::to_string(tone.outputRate) + ", " +
                   tone.what + " of " + std::to_string(tone.sine) + " Hz, " + std::to_string(channels) +
                   " channels");
      const TSignal sine = [&](int c, double t) { return 0.5 * std::sin(2 * M_PI * tone.sine * t + c); };
      // Six seconds: the longer the transform, the lower the noise in its bin.
      const TChannels input = Generate(sine, channels, tone.inputRate, 6 * tone.inputRate);
      const TChannels ours = Convert(input, tone.inputRate, tone.outputRate, 3, 4096, 4096);
      for (int c = 0; c < channels; ++c) {
        const double oursDb = ToneLevelDb(ours[size_t(c)], tone.unwanted, tone.outputRate);
        const double soxrDb = ToneLevelDb(SoxrVeryHigh(input[size_t(c)], tone.inputRate, tone.outputRate),
                                          tone.unwanted, tone.outputRate);
        EXPECT_LT(oursDb, std::max(soxrDb + 3, kToneNoiseFloorDb))
            << "channel " << c << ", libsoxr " << soxrDb;
      }
    }
}

size_t SoxrLength(int64_t frames, int inputRate, int outputRate)
{
  soxr_error_t error = nullptr;
  const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
  soxr_t soxr = soxr_create(inputRate, outputRate, 1, &error, nullptr, &quality, nullptr);
  std::vector<float> in(static_cast<size_t>(frames), 0.25f),
      out(size_t(frames * outputRate / inputRate + 4096));
  size_t used = 0, made = 0, total = 0;
  soxr_process(soxr, in.data(), size_t(frames), &used, out.data(), out.size(), &made);
  total += made;
  do {
    soxr_process(soxr, nullptr, 0, nullptr, out.data(), out.size(), &made);
    total += made;
  } while (made > 0);
  soxr_delete(soxr);
  return total;
}

TEST(SincResampler, OutputLengthIsLibsoxrsToTheFrame)
{
  for (const TRateCase rates :
       {TRateCase{44100, 48000, 1}, TRateCase{48000, 44100, 1}, TRateCase{96000, 44100, 1},
        TRateCase{8000, 48000, 1}, TRateCase{192000, 44100, 1}, TRateCase{48000, 24000, 1}}) {
    for (int64_t frames : {1, 2, 3, 5, 7, 1001, 1002, 44099, 96001}) {
      SCOPED_TRACE(std::to_string(rates.inputRate) + " -> " + std::to_string(rates.outputRate) + ", " +
                   std::to_string(frames) + " frames");
      const size_t soxr = SoxrLength(frames, rates.inputRate, rates.outputRate);
      EXPECT_EQ(TSincResampler::OutputLength(frames, rates.inputRate, rates.outputRate), int64_t(soxr));
      const TChannels in(1, std::vector<float>(static_cast<size_t>(frames), 0.25f));
      // The float stages and the wide ones of the best quality.
      for (int quality : {1, 3})
        for (int block : {1, 13, 4096}) {
          const TChannels out =
              Convert(in, rates.inputRate, rates.outputRate, quality, block, block == 1 ? 1 : 300);
          EXPECT_EQ(out[0].size(), soxr) << "quality " << quality << ", blocks of " << block;
        }
    }
  }
}

TEST(SincResampler, BlockSizesDoNotChangeTheOutput)
{
  const TSignal noise = [](int c, double t) {
    return std::sin(t * 7919.0 * (c + 1)) * std::cos(t * 104729.0);
  };
  // Halving and doubling; a channel pair and a lone channel, whose
  // segments the FFT stage packs two by two, and whose outputs a whole
  // period apart the polyphase stage takes as a pair when a run holds two
  // periods (and one by one in short runs).
  for (const auto& [from, to] : {std::pair{48000, 44100}, std::pair{44100, 48000}, std::pair{96000, 44100}}) {
    const TChannels in = Generate(noise, 3, from, 20000);
    const TChannels whole = Convert(in, from, to, 3, 20000, 30000);
    for (const auto& [block, room] : {std::pair{1, 1}, std::pair{17, 5}, std::pair{4096, 2048}})
      EXPECT_EQ(Convert(in, from, to, 3, block, room), whole)
          << from << " -> " << to << ", " << block << " / " << room;
  }
}

TEST(SincResampler, PortableLoopsGiveWhatTheVectorOnesGive)
{
  // Exact and interpolated phases (44100 -> 44101 has too many to keep),
  // with channel pairs and an odd channel left over.
  const TSignal tones = [](int c, double t) { return 0.4 * std::sin(2 * M_PI * (440.0 + 1000 * c) * t + c); };
  for (const auto& [rates, quality] :
       {std::pair{TRateCase{44100, 48000, 2}, 3}, std::pair{TRateCase{96000, 44100, 3}, 3},
        std::pair{TRateCase{44100, 44101, 1}, 0}}) {
    SCOPED_TRACE(std::to_string(rates.inputRate) + " -> " + std::to_string(rates.outputRate));
    const TChannels in = Generate(tones, rates.channels, rates.inputRate, rates.inputRate / 4);
    AllowAvx2(false);
    const TChannels portable = Convert(in, rates.inputRate, rates.outputRate, quality);
    AllowAvx2(true);
    const TChannels vector = Convert(in, rates.inputRate, rates.outputRate, quality);
    ASSERT_EQ(portable[0].size(), vector[0].size());
    for (size_t c = 0; c < vector.size(); ++c)
      for (size_t k = 0; k < vector[c].size(); ++k)
        ASSERT_NEAR(portable[c][k], vector[c][k], 1e-6) << "channel " << c << ", frame " << k;
  }
}

TEST(SincResampler, EqualRatesGiveTheInputBack)
{
  const TSignal noise = [](int, double t) { return std::sin(t * 12345.0) * 0.9; };
  const TChannels in = Generate(noise, 1, 44100, 5000);
  const TChannels out = Convert(in, 44100, 44100, 1);
  ASSERT_EQ(out[0].size(), in[0].size());
  for (size_t k = 0; k < in[0].size(); ++k)
    ASSERT_NEAR(out[0][k], in[0][k], 1e-6) << k;
}

TEST(SincResampler, RefusesWhatItCannotConvert)
{
  for (const auto& [channels, in, out] : {std::tuple{0, 44100, 48000}, std::tuple{2, 0, 48000},
                                          std::tuple{2, 44100, -1}, std::tuple{65, 8000, 16000}}) {
    TSincResampler resampler(channels, in, out, 1);
    EXPECT_FALSE(resampler.IsValid()) << channels << " " << in << " " << out;
    int frames = 10;
    resampler.Flush(nullptr, frames);
    EXPECT_EQ(frames, 0);
  }
  EXPECT_EQ(TSincResampler::OutputLength(0, 44100, 48000), 0);
  // Ten hours at 384 kHz do not overflow.
  EXPECT_EQ(TSincResampler::OutputLength(int64_t(384000) * 36000, 384000, 44100), int64_t(44100) * 36000);
}

} // namespace
