/*
 * Drives a sample rate converter block by block with generated signals and checks the output
 * against the signal computed at the new rate. Most tests make a converter, which reports the
 * silent lead-in it needs, and hand both to a shared routine that feeds the silence, the signal
 * and then the end. Ratios come either from two fixed rates or from a callback that answers the
 * input frames to advance per output frame. The last test converts a whole buffer in one call
 * instead.
 */
#include "foundation/dsp/SincResampler.h"
#include "model/audio/TSampleRateConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

TMultiChannelFifo Block(int channels, int frames, const std::function<float(int c, int64_t k)>& value,
                        int64_t first = 0)
{
  TMultiChannelFifo fifo;
  // Room for at least one frame is made even for an empty block, whose range 0 to 0 is then what
  // marks it as empty.
  fifo.EnsureSize(channels, std::max(1, frames));
  for (int c = 0; c < channels; ++c)
    for (int k = 0; k < frames; ++k)
      fifo.GetChannels()[c][k] = value(c, first + k);
  fifo.SetLinearRange(0, frames);
  return fifo;
}

// Feeds the lead-in, then the input in blocks, then ends; answers every
// output frame of channel `channel`.
std::vector<float> Convert(TSampleRateConverter& converter, int channels, int leadIn, int64_t frames,
                           const std::function<float(int c, int64_t k)>& value, int channel = 0,
                           int block = 700, int room = 500)
{
  std::vector<float> out;
  TMultiChannelFifo output;
  output.EnsureSize(channels, room);
  // Copies from index 0 up to the output's end, so it has to run after each Process call, before
  // the next one replaces the output.
  const auto keep = [&] {
    out.insert(out.end(), output.GetChannels()[channel], output.GetChannels()[channel] + output.GetEnd());
  };
  const auto feed = [&](const TMultiChannelFifo& input) {
    int status = converter.Process(input, output, TSampleRateConverter::kNewBlock);
    keep();
    // The output holds 500 frames by default and a block 700, so one block can need several calls;
    // kSameBlock continues it, where kNewBlock would present it as new input.
    while (status == TSampleRateConverter::kOutputFull) {
      status = converter.Process(input, output, TSampleRateConverter::kSameBlock);
      keep();
    }
  };
  if (leadIn > 0)
    feed(Block(channels, leadIn, [](int, int64_t) { return 0.0f; }));
  for (int64_t at = 0; at < frames; at += block)
    feed(Block(channels, int(std::min<int64_t>(block, frames - at)), value, at));
  const TMultiChannelFifo none = Block(channels, 0, value);
  // The bound keeps a converter that never answers kEnded from hanging the test. The output is
  // kept before the status is looked at, as the final call may still deliver frames.
  for (int calls = 0; calls < 100000; ++calls) {
    const int status = converter.Process(none, output, TSampleRateConverter::kEnd);
    keep();
    if (status == TSampleRateConverter::kEnded)
      break;
  }
  return out;
}

double Unity(int64_t, void*, int)
{
  return 1.0;
}
double Half(int64_t, void*, int)
{
  return 0.5;
}
double Glide(int64_t consumed, void*, int)
{
  // The step swings between 0.7 and 1.3 with the input consumed so far.
  return 1.0 + 0.3 * std::sin(double(consumed) / 500.0);
}

TEST(SampleRateConverter, AFixedPairOfWholeRatesUsesTheCoreResampler)
{
  int leadIn = -1;
  TSampleRateConverter converter(2, -1, 44100, leadIn, 1, 48000.0);
  EXPECT_TRUE(converter.UsesCoreResampler());
  EXPECT_EQ(leadIn, 0);
  const auto sine = [](int c, int64_t k) { return float(0.5 * std::sin(0.01 * double(k) + c)); };
  const std::vector<float> right = Convert(converter, 2, leadIn, 44100, sine, 1);
  ASSERT_EQ(int64_t(right.size()), TSincResampler::OutputLength(44100, 44100, 48000));
  // Output frame k lies at input position k * 44100 / 48000. The first and last 2000 frames are
  // left out, as the filter reaches past the signal near its ends.
  for (size_t k = 2000; k + 2000 < right.size(); k += 101)
    ASSERT_NEAR(right[k], 0.5 * std::sin(0.01 * double(k) * 44100 / 48000 + 1), 1e-4) << k;

  // A rate that is not whole goes through the interpolator.
  TSampleRateConverter fractional(1, -1, 44100, leadIn, 1, 48000.5);
  EXPECT_FALSE(fractional.UsesCoreResampler());
  EXPECT_EQ(leadIn, 128);
}

TEST(SampleRateConverter, TheTableHasItsSincZerosAndItsNormalisation)
{
  int leadIn = 0;
  TSampleRateConverter converter(1, -1, 44100, leadIn, &Unity, nullptr, false, 1);
  ASSERT_EQ(converter.GetTablePointsPerUnit(), 120);
  EXPECT_EQ(converter.GetHalfLength(), 19);
  for (int m = 1; m < 20; ++m) {
    EXPECT_NEAR(converter.TableAt(120 * m), 0.0, 1e-7) << m;
    EXPECT_NEAR(converter.TableAt(-120 * m), 0.0, 1e-7) << m;
  }
  EXPECT_EQ(converter.TableAt(2400), 0.0f);
  EXPECT_EQ(converter.TableAt(-2400), 0.0f);
  EXPECT_EQ(converter.TableAt(2401), 0.0f);
  // Sums the centre and the points one step before each zero, on both sides: 119, 239 and so on to
  // 2399. This sum, not the centre value alone, is what equals 1.
  double e = converter.TableAt(0);
  for (int m = 1; 120 * m - 1 <= 2400; ++m)
    e += double(converter.TableAt(120 * m - 1)) + converter.TableAt(-(120 * m - 1));
  EXPECT_NEAR(e, 1.0, 1e-6);
}

TEST(SampleRateConverter, ARatioOfOneConsumesAFramePerOutputFrame)
{
  int leadIn = 0;
  TSampleRateConverter converter(1, -1, 48000, leadIn, &Unity, nullptr, false, 1);
  const auto noise = [](int, int64_t k) { return float(std::sin(double(k) * 1.7) * 0.8); };
  const std::vector<float> out = Convert(converter, 1, leadIn, 3000, noise);
  ASSERT_EQ(out.size(), 3000u);
  EXPECT_EQ(converter.GetConsumed(), 3000);
  EXPECT_EQ(converter.GetIntegerPhase(), 0);
  // Only the centre tap is not a zero of the sinc: each frame, scaled.
  for (int64_t k = 0; k < 3000; ++k)
    ASSERT_NEAR(out[size_t(k)], noise(0, k) * converter.TableAt(0), 1e-5) << k;
}

TEST(SampleRateConverter, AKnownStopPositionEndsTheOutputThereThoughMoreInputFollows)
{
  int leadIn = 0;
  TSampleRateConverter converter(2, -1, 48000, leadIn, &Unity, nullptr, false, 1);
  // The length is a position in the input; at a ratio of 1 it also gives 1000 output frames,
  // though 5000 are fed.
  converter.SetLength(1000);
  const auto ramp = [](int c, int64_t k) { return float(k % 100) / 100.0f + float(c); };
  const std::vector<float> out = Convert(converter, 2, leadIn, 5000, ramp, 1);
  EXPECT_EQ(out.size(), 1000u);
  EXPECT_EQ(converter.GetConsumed(), 1000);
}

TEST(SampleRateConverter, AVaryingRatioFollowsTheCallback)
{
  int leadIn = 0;
  // Half an input frame per output frame: twice as many output frames, and
  // a tone at half its frequency per output frame.
  TSampleRateConverter half(1, -1, 44100, leadIn, &Half, nullptr, false, 1);
  const auto tone = [](int, int64_t k) { return float(0.5 * std::sin(0.02 * double(k))); };
  const std::vector<float> doubled = Convert(half, 1, leadIn, 4000, tone);
  // 4000 input frames at 0.5 per output frame give 8000.
  EXPECT_NEAR(double(doubled.size()), 8000.0, 2.0);
  for (size_t k = 200; k + 200 < doubled.size(); k += 37)
    ASSERT_NEAR(doubled[k], 0.5 * std::sin(0.01 * double(k)) * half.TableAt(0), 2e-3) << k;

  TSampleRateConverter glide(1, -1, 44100, leadIn, &Glide, nullptr, false, 1);
  const std::vector<float> bent = Convert(glide, 1, leadIn, 20000, tone);
  // The last output frame may step over the end by a frame.
  EXPECT_NEAR(double(glide.GetConsumed()), 20000.0, 1.0);
  // Over a full swing the glide yields 1 / sqrt(1 - 0.09), about 1.05 output frames per input
  // frame, so the count lands near 21,000, well inside these bounds.
  EXPECT_GT(bent.size(), 15000u);
  EXPECT_LT(bent.size(), 25000u);
}

TEST(SampleRateConverter, ConvertsAWholeBufferToItsLengthAtTheNewRate)
{
  const int frames = 10000;
  TMultiChannelFifo source;
  ASSERT_TRUE(source.EnsureSize(2, frames));
  for (int c = 0; c < 2; ++c)
    for (int k = 0; k < frames; ++k)
      source.GetChannels()[c][k] = float(0.5 * std::sin(0.03 * k + c));
  for (const double rate : {44100.0, 96000.0, 44100.5}) {
    SCOPED_TRACE(rate);
    TMultiChannelFifo destination;
    const int written =
        TSampleRateConverter::ConvertSampleRateOfBuffer(source, destination, 48000, true, rate, 1);
    EXPECT_GE(destination.GetCapacity(), int(std::ceil(frames * rate / 48000)) + 10);
    EXPECT_NEAR(written, frames * rate / 48000, 1.0);
    EXPECT_EQ(destination.GetEnd(), written);
    const double gain = rate == std::floor(rate) ? 1.0 : 0.99; // the interpolator's table
    for (int k = 500; k + 500 < written; k += 53)
      ASSERT_NEAR(destination.GetChannels()[1][k], 0.5 * std::sin(0.03 * k * 48000 / rate + 1) * gain, 0.02)
          << k;
  }
  // Without sizing, the destination's capacity bounds what is written.
  TMultiChannelFifo small;
  ASSERT_TRUE(small.EnsureSize(2, 100));
  // The full result would be about 9188 frames; the conversion stops at the 100 that fit.
  EXPECT_EQ(TSampleRateConverter::ConvertSampleRateOfBuffer(source, small, 48000, false, 44100.0, 1), 100);
}

} // namespace
