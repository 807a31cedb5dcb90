#include "model/audio/SampleConversion.h"
#include "model/audio/G711.h"
#include "model/audio/SampleConversionKernels.h"
#include "model/audio/TSampleFormat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Every stored integer and float code the kernels know, with its bit count.
struct TCodeCase
{
  qint32 code;
  int bits; // 0 for floating point
};
const TCodeCase kLinearCodes[] = {
    {kFormatSigned8, 8},   {kFormatSigned8LE, 8}, {kFormatUnsigned8, 8},    {0x4105, 12},
    {kFormatInt16LE, 16},  {kFormatInt16BE, 16},  {kFormatInt20LE, 20},     {kFormatInt20BE, 20},
    {kFormatInt24LE, 24},  {kFormatInt24BE, 24},  {kFormatInt24In32LE, 24}, {kFormatInt32LE, 32},
    {kFormatInt32BE, 32},  {kFormatFloat32LE, 0}, {kFormatFloat32BE, 0},    {kFormatFloat64LE, 0},
    {kFormatFloat64BE, 0},
};

float RoundTrip(float v, qint32 code)
{
  uint8_t bytes[8] = {};
  const float* src[] = {&v};
  ConvertFromFloat(src, 1, 1, bytes, code);
  float out = -99.0f;
  float* dst[] = {&out};
  ConvertToFloat(bytes, 0, 1, -1, 1, dst, 0, -1, code);
  return out;
}

std::vector<uint8_t> Store(float v, qint32 code)
{
  std::vector<uint8_t> bytes(SampleBytesOfCode(code), 0xEE);
  const float* src[] = {&v};
  ConvertFromFloat(src, 1, 1, bytes.data(), code);
  return bytes;
}

std::vector<float> Noise(int n, unsigned seed)
{
  std::mt19937 gen(seed);
  std::uniform_real_distribution<float> dist(-1.2f, 1.2f);
  std::vector<float> v(n);
  for (auto& s : v)
    s = dist(gen);
  return v;
}

} // namespace

TEST(SampleConversion, RoundTripsScaleRoundAndClipForEveryCode)
{
  for (const TCodeCase& c : kLinearCodes) {
    SCOPED_TRACE(testing::Message() << std::hex << "code 0x" << c.code);
    if (c.bits == 0) {
      for (float v : {0.0f, 1.0f, -1.0f, 1.5f, -0.123456789f, kInf})
        EXPECT_EQ(RoundTrip(v, c.code), v);
      EXPECT_TRUE(std::isnan(RoundTrip(kNaN, c.code)));
      continue;
    }
    const double full = std::ldexp(1.0, c.bits - 1);
    const float top = static_cast<float>((full - 1.0) / full);
    const float lsb = static_cast<float>(1.0 / full);
    EXPECT_EQ(RoundTrip(0.0f, c.code), 0.0f);
    EXPECT_EQ(RoundTrip(-1.0f, c.code), -1.0f);
    EXPECT_EQ(RoundTrip(0.5f, c.code), 0.5f);
    EXPECT_EQ(RoundTrip(1.0f, c.code), top);
    EXPECT_EQ(RoundTrip(1.5f, c.code), top);
    EXPECT_EQ(RoundTrip(-1.5f, c.code), -1.0f);
    EXPECT_EQ(RoundTrip(kInf, c.code), top);
    EXPECT_EQ(RoundTrip(-kInf, c.code), -1.0f);
    EXPECT_EQ(RoundTrip(kNaN, c.code), 0.0f);
    // Round to nearest, ties to even.
    EXPECT_EQ(RoundTrip(1.4f * lsb, c.code), lsb);
    EXPECT_EQ(RoundTrip(1.5f * lsb, c.code), 2 * lsb);
    EXPECT_EQ(RoundTrip(2.5f * lsb, c.code), 2 * lsb);
    EXPECT_EQ(RoundTrip(-1.5f * lsb, c.code), -2 * lsb);
  }
}

TEST(SampleConversion, StoredBytesAndByteOrder)
{
  struct Case
  {
    qint32 code;
    float value;
    std::vector<uint8_t> bytes;
  };
  const float lsb20 = 1.0f / 524288.0f;
  for (const Case& c : {
           Case{kFormatInt16LE, 0.5f, {0x00, 0x40}},
           Case{kFormatInt16BE, 0.5f, {0x40, 0x00}},
           Case{kFormatInt16BE, -1.0f, {0x80, 0x00}},
           Case{kFormatUnsigned8, 0.0f, {0x80}},
           Case{kFormatUnsigned8, -1.0f, {0x00}},
           Case{kFormatSigned8, -1.0f, {0x80}},
           Case{0x4105, 1.0f / 2048.0f, {0x10, 0x00}},
           Case{kFormatInt20LE, lsb20, {0x10, 0x00, 0x00}},
           Case{kFormatInt20BE, -1.0f, {0x80, 0x00, 0x00}},
           Case{kFormatInt24LE, -1.0f, {0x00, 0x00, 0x80}},
           Case{kFormatInt24BE, 0.5f, {0x40, 0x00, 0x00}},
           Case{kFormatInt24In32LE, -1.0f / 8388608.0f, {0xFF, 0xFF, 0xFF, 0xFF}},
           Case{kFormatInt24In32LE, 0.5f, {0x00, 0x00, 0x40, 0x00}},
           Case{kFormatInt32LE, -1.0f, {0x00, 0x00, 0x00, 0x80}},
           Case{kFormatInt32BE, 0.5f, {0x40, 0x00, 0x00, 0x00}},
           Case{kFormatFloat32BE, 1.0f, {0x3F, 0x80, 0x00, 0x00}},
           Case{kFormatFloat32LE, 1.0f, {0x00, 0x00, 0x80, 0x3F}},
           Case{kFormatFloat64BE, -2.0f, {0xC0, 0x00, 0, 0, 0, 0, 0, 0}},
           Case{kFormatFloat64LE, 1.0f, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
       })
    EXPECT_EQ(Store(c.value, c.code), c.bytes) << std::hex << c.code << " " << c.value;

  // The top byte of a 24-in-32 word is ignored on reading.
  const uint8_t word[] = {0xFF, 0xFF, 0xFF, 0x00};
  EXPECT_EQ(ReadSampleAsDouble(word, 0, 1, kFormatInt24In32LE), -1.0 / 8388608.0);
}

TEST(SampleConversion, CodesWithoutSizeConvertNothing)
{
  uint8_t bytes[4] = {1, 2, 3, 4};
  const float v = 0.5f;
  const float* src[] = {&v};
  for (qint32 code : {-2, 0x100, 0x4111}) {
    ConvertFromFloat(src, 1, 1, bytes, code);
    EXPECT_EQ(bytes[0], 1);
  }
}

// The block, vector, pair and strided paths must all agree with the
// one-sample functions for the frames given (one input per channel).
static void ExpectPathsAgreeWithSingleSamples(qint32 code, const std::vector<std::vector<float>>& in)
{
  const int channels = int(in.size());
  const int frames = int(in[0].size());
  std::vector<const float*> src(channels);
  for (int ch = 0; ch < channels; ++ch)
    src[ch] = in[ch].data();
  const int bytes = SampleBytesOfCode(code);
  std::vector<uint8_t> stored(frames * channels * bytes), expected(stored.size());
  ConvertFromFloat(src.data(), channels, frames, stored.data(), code);
  for (int f = 0; f < frames; ++f)
    for (int ch = 0; ch < channels; ++ch)
      WriteSampleFromDouble(expected.data(), f * channels + ch, 1, code, in[ch][f]);
  ASSERT_EQ(stored, expected);

  std::vector<std::vector<float>> out(channels, std::vector<float>(frames));
  std::vector<float*> dst(channels);
  for (int ch = 0; ch < channels; ++ch)
    dst[ch] = out[ch].data();
  ConvertToFloat(stored.data(), 0, channels, -1, frames, dst.data(), 0, -1, code);
  for (int f = 0; f < frames; ++f)
    for (int ch = 0; ch < channels; ++ch) {
      const float want = static_cast<float>(ReadSampleAsDouble(stored.data(), f * channels + ch, 1, code));
      if (std::isnan(want))
        ASSERT_TRUE(std::isnan(out[ch][f])) << f;
      else
        ASSERT_EQ(out[ch][f], want) << f;
    }
}

namespace {

// Every kernel tier the processor has, restored to the best afterwards.
const ESampleConversionKernels kTiers[] = {ESampleConversionKernels::kBest, ESampleConversionKernels::kAvx2,
                                           ESampleConversionKernels::kScalar};

struct TKernelLimit
{
  explicit TKernelLimit(ESampleConversionKernels limit) { LimitSampleConversionKernels(limit); }
  ~TKernelLimit() { LimitSampleConversionKernels(ESampleConversionKernels::kBest); }
};

} // namespace

// Mono, stereo and three channels, with a length that leaves a tail after
// the full blocks.
TEST(SampleConversion, InterleavedPathsAgreeWithSingleSamples)
{
  constexpr int kFrames = 77;
  for (ESampleConversionKernels tier : kTiers)
    for (const TCodeCase& c : kLinearCodes) {
      const TKernelLimit limit(tier);
      for (int channels : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << std::hex << "code 0x" << c.code << std::dec << " channels "
                                        << channels << " kernels " << int(tier));
        std::vector<std::vector<float>> in(channels);
        for (int ch = 0; ch < channels; ++ch)
          in[ch] = Noise(kFrames, 11 * ch + 1);
        ExpectPathsAgreeWithSingleSamples(c.code, in);
      }
    }
}

// NaN, infinities, clipping and ties inside long runs, which go through the
// vector kernels, at every position of a vector and of a stereo frame.
TEST(SampleConversion, LongRunsKeepRoundingClippingAndNaN)
{
  for (ESampleConversionKernels tier : kTiers)
    for (const TCodeCase& c : kLinearCodes) {
      const TKernelLimit limit(tier);
      const float lsb = c.bits ? static_cast<float>(std::ldexp(1.0, 1 - c.bits)) : 1e-7f;
      const std::vector<float> specials = {kNaN,
                                           -kNaN,
                                           kInf,
                                           -kInf,
                                           0.0f,
                                           -0.0f,
                                           1.0f,
                                           -1.0f,
                                           1.5f,
                                           -1.5f,
                                           1e30f,
                                           -1e30f,
                                           1.5f * lsb,
                                           2.5f * lsb,
                                           -1.5f * lsb,
                                           -2.5f * lsb,
                                           1.0f - lsb,
                                           1.0f - lsb / 2,
                                           -1.0f + lsb / 2,
                                           1e-40f,
                                           0.3f};
      for (int channels : {1, 2}) {
        SCOPED_TRACE(testing::Message() << std::hex << "code 0x" << c.code << std::dec << " channels "
                                        << channels << " kernels " << int(tier));
        std::vector<std::vector<float>> in(channels, std::vector<float>(203));
        for (int ch = 0; ch < channels; ++ch)
          for (size_t f = 0; f < in[ch].size(); ++f)
            in[ch][f] = specials[(f * channels + ch) % specials.size()];
        ExpectPathsAgreeWithSingleSamples(c.code, in);
      }
    }
}

// Runs around the vector kernels' group sizes (8 and 16 samples, a frame
// of two) from unaligned float and stored addresses, with values at and
// beyond full scale, NaN and denormals among noise, agree with the
// one-sample writes, and nothing past the run is written.
TEST(SampleConversion, RunsFromUnalignedAddressesAgreeWithSingleSamples)
{
  const float specials[] = {1.0f, -1.0f, 1.0000001f, -1.0000001f, 2.0f, -7.0f, kNaN, 1e-40f, -1e-45f};
  for (ESampleConversionKernels tier : kTiers)
    for (const TCodeCase& c : kLinearCodes) {
      const TKernelLimit limit(tier);
      const int bytes = SampleBytesOfCode(c.code);
      for (int channels : {1, 2})
        for (int frames : {7, 8, 9, 15, 16, 17, 23, 31, 32, 33, 47, 49, 64, 65})
          for (int shift : {1, 3}) {
            SCOPED_TRACE(testing::Message()
                         << std::hex << "code 0x" << c.code << std::dec << " channels " << channels
                         << " frames " << frames << " shifted by " << shift << " kernels " << int(tier));
            std::vector<std::vector<float>> in(channels);
            std::vector<const float*> src(channels);
            for (int ch = 0; ch < channels; ++ch) {
              in[ch] = Noise(frames + shift, 5 * ch + frames);
              for (int f = 0; f < frames; f += 5)
                in[ch][size_t(shift + f)] = specials[(f / 5 + ch) % std::size(specials)];
              src[ch] = in[ch].data() + shift;
            }
            const size_t runBytes = size_t(frames) * channels * bytes;
            std::vector<uint8_t> stored(runBytes + 2 * shift + 8, 0xA5), expected(stored.size(), 0xA5);
            ConvertFromFloat(src.data(), channels, frames, stored.data() + shift, c.code);
            for (int f = 0; f < frames; ++f)
              for (int ch = 0; ch < channels; ++ch)
                WriteSampleFromDouble(expected.data() + shift, f * channels + ch, 1, c.code, src[ch][f]);
            ASSERT_EQ(stored, expected);

            std::vector<std::vector<float>> out(channels, std::vector<float>(frames + shift + 1, -9.0f));
            std::vector<float*> dst(channels);
            for (int ch = 0; ch < channels; ++ch)
              dst[ch] = out[ch].data();
            ConvertToFloat(stored.data() + shift, 0, channels, -1, frames, dst.data(), shift, -1, c.code);
            for (int ch = 0; ch < channels; ++ch) {
              for (int f = 0; f < frames; ++f) {
                const double want = ReadSampleAsDouble(stored.data() + shift, f * channels + ch, 1, c.code);
                if (std::isnan(want))
                  ASSERT_TRUE(std::isnan(out[ch][size_t(shift + f)])) << f;
                else
                  ASSERT_EQ(out[ch][size_t(shift + f)], static_cast<float>(want)) << f;
              }
              ASSERT_EQ(out[ch][0], -9.0f);
              ASSERT_EQ(out[ch].back(), -9.0f);
            }
          }
    }
}

// All channels of wide frames are written and read a frame at a time,
// through a stretch of floats (read straight for the host's floats): every
// channel count from one to the vector moves' widths and past them, lengths
// that are and are not whole groups of 8 frames or span several stretches,
// values at and beyond full scale, NaN, -0 and denormals, and stored data at
// aligned and unaligned addresses agree with the writes and reads of one
// channel at a time, bit for bit, and write nothing around the run.
TEST(SampleConversion, WideFramesAgreeWithOneChannelAtATimeBitForBit)
{
  const float specials[] = {1.5f, kNaN, -1.5f, 1.0f, -1.0f, -0.0f, 1e-40f, 0.99999994f, -7.0f};
  for (ESampleConversionKernels tier : kTiers)
    for (const TCodeCase& c : kLinearCodes) {
      const TKernelLimit limit(tier);
      const int bytes = SampleBytesOfCode(c.code);
      for (int channels : {1, 2, 3, 4, 5, 6, 7, 8, 9, 17})
        for (int frames : {1, 2, 9, 16, 17, 23, 1500})
          for (int shift : {0, 1}) {
            SCOPED_TRACE(testing::Message()
                         << std::hex << "code 0x" << c.code << std::dec << " channels " << channels
                         << " frames " << frames << " shifted by " << shift << " kernels " << int(tier));
            std::vector<std::vector<float>> in(channels);
            std::vector<const float*> src(channels);
            for (int ch = 0; ch < channels; ++ch) {
              in[ch] = Noise(frames, 7 * ch + frames);
              for (int f = 0; f < frames; f += 7)
                in[ch][size_t(f)] = specials[size_t(f / 7 + ch) % std::size(specials)];
              src[ch] = in[ch].data();
            }
            const size_t runBytes = size_t(frames) * channels * bytes;
            std::vector<uint8_t> stored(runBytes + size_t(shift) + 8, 0xA5), expected(stored.size(), 0xA5);
            ConvertFromFloat(src.data(), -1, 0, channels, frames, stored.data() + shift, 0, c.code);
            for (int ch = 0; ch < channels; ++ch)
              ConvertFromFloat(src.data(), ch, 0, channels, frames, expected.data() + shift, 0, c.code);
            ASSERT_EQ(stored, expected);
            std::vector<std::vector<float>> out(channels, std::vector<float>(frames + 2, -9.0f));
            std::vector<float*> dst(channels);
            for (int ch = 0; ch < channels; ++ch)
              dst[ch] = out[ch].data();
            // Read from a copy that ends where its memory ends, so that a
            // read past the frames is caught.
            std::unique_ptr<uint8_t[]> exact(new uint8_t[runBytes + size_t(shift)]);
            std::memcpy(exact.get() + shift, stored.data() + shift, runBytes);
            ConvertToFloat(exact.get() + shift, 0, channels, -1, frames, dst.data(), 1, -1, c.code);
            for (int ch = 0; ch < channels; ++ch) {
              for (int f = 0; f < frames; ++f) {
                // The channel's sample alone, read by the one-channel path.
                float want = -9.0f;
                float* const one[] = {&want};
                ConvertToFloat(stored.data() + shift, f, channels, ch, 1, one, 0, 0, c.code);
                const float got = out[ch][size_t(f + 1)];
                ASSERT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want)) << ch << " " << f;
              }
              ASSERT_EQ(out[ch][0], -9.0f);
              ASSERT_EQ(out[ch].back(), -9.0f);
            }
          }
    }
}

namespace {

// The integer codes whose frames of 3 to 8 channels have kernels of their
// own, with their bit counts.
const TCodeCase kWideIntegerCodes[] = {
    {kFormatInt16LE, 16}, {kFormatInt16BE, 16}, {kFormatInt24LE, 24},
    {kFormatInt24BE, 24}, {kFormatInt32LE, 32}, {kFormatInt32BE, 32},
};

// Values that each take a path of their own through a conversion to
// `bits`-bit integers: NaN of both signs, infinities, values at, just
// beyond and far beyond full scale, zeros of both signs, denormals, and
// halves of the last bit (ties to even) near zero and near full scale.
std::vector<float> HostileValues(int bits)
{
  const float lsb = static_cast<float>(std::ldexp(1.0, 1 - bits));
  return {kNaN,
          -kNaN,
          kInf,
          -kInf,
          1.0f,
          -1.0f,
          1.0000001f,
          -1.0000001f,
          1e30f,
          -1e30f,
          0.0f,
          -0.0f,
          1e-40f,
          -1e-45f,
          0.5f * lsb,
          -0.5f * lsb,
          1.5f * lsb,
          -1.5f * lsb,
          2.5f * lsb,
          -2.5f * lsb,
          1.0f - lsb,
          1.0f - lsb / 2,
          -1.0f + lsb / 2,
          1.0f - 1.5f * lsb,
          -1.0f + 1.5f * lsb,
          0.3f};
}

} // namespace

// Frames of 3 to 8 channels of 16-, 24- and 32-bit integers, written and
// read with every kernel the processor has, are bit for bit what the
// per-sample loops give: every hostile value at every channel and at every
// lane of a group of frames, lengths just below, at and past whole groups
// of 8 and of 16 frames, from aligned and unaligned stored addresses, with
// nothing written around the frames and nothing read past them (the stored
// frames end where their memory ends). Reading takes any stored bytes
// (every integer, the extremes among them), and a channel with no buffer
// is skipped.
TEST(SampleConversion, WideIntegerFramesMatchThePerSampleLoopsBitForBit)
{
  constexpr size_t kGuard = 64;
  std::mt19937 random(3);
  for (const TCodeCase& c : kWideIntegerCodes) {
    const std::vector<float> hostile = HostileValues(c.bits);
    const int bytes = SampleBytesOfCode(c.code);
    for (int channels = 3; channels <= 8; ++channels)
      for (int frames : {15, 16, 17, 24, 31, 32, 33, 47, 48, 49, 64, 65, 200})
        for (int shift : {0, 3}) {
          SCOPED_TRACE(testing::Message() << std::hex << "code 0x" << c.code << std::dec << " channels "
                                          << channels << " frames " << frames << " shifted by " << shift);
          std::vector<std::vector<float>> in(channels);
          std::vector<const float*> src(channels);
          for (int ch = 0; ch < channels; ++ch) {
            in[ch] = Noise(frames, 13 * ch + frames);
            // Every value meets every channel and every lane of 16 frames.
            for (int f = 0; f < frames; ++f)
              if ((f + ch) % 4 != 3)
                in[ch][size_t(f)] = hostile[size_t(3 * f + 5 * ch) % hostile.size()];
            src[ch] = in[ch].data();
          }
          const size_t runBytes = size_t(frames) * channels * bytes;
          std::vector<uint8_t> want(runBytes + shift + kGuard, 0xA5);
          {
            const TKernelLimit limit(ESampleConversionKernels::kScalar);
            ConvertFromFloat(src.data(), channels, frames, want.data() + shift, c.code);
          }
          for (ESampleConversionKernels tier : kTiers) {
            SCOPED_TRACE(testing::Message() << "kernels " << int(tier));
            const TKernelLimit limit(tier);
            std::vector<uint8_t> got(want.size(), 0xA5);
            ConvertFromFloat(src.data(), channels, frames, got.data() + shift, c.code);
            ASSERT_EQ(got, want);
          }

          // Reading: any bytes, the extremes of the format among them.
          std::unique_ptr<uint8_t[]> stored(new uint8_t[runBytes + shift]);
          for (size_t b = 0; b < runBytes; ++b)
            stored[shift + b] = uint8_t(random());
          for (int k = 0; k < 4; ++k) {
            const size_t at = size_t(shift) + size_t(random() % (frames * channels)) * bytes;
            std::memset(stored.get() + at, k % 2 ? 0xFF : 0x00, bytes);
            stored[at + (IsBigEndianCode(c.code) ? 0 : bytes - 1)] = k < 2 ? 0x80 : 0x7F;
          }
          const int dropped = frames % channels; // read into no buffer
          auto read = [&](ESampleConversionKernels tier) {
            const TKernelLimit limit(tier);
            std::vector<std::vector<float>> out(channels, std::vector<float>(frames + 2, -9.0f));
            std::vector<float*> dst(channels);
            for (int ch = 0; ch < channels; ++ch)
              dst[ch] = ch == dropped ? nullptr : out[ch].data();
            ConvertToFloat(stored.get() + shift, 0, channels, -1, frames, dst.data(), 1, -1, c.code);
            return out;
          };
          const std::vector<std::vector<float>> wantOut = read(ESampleConversionKernels::kScalar);
          for (ESampleConversionKernels tier : kTiers) {
            SCOPED_TRACE(testing::Message() << "kernels " << int(tier));
            const std::vector<std::vector<float>> out = read(tier);
            for (int ch = 0; ch < channels; ++ch) {
              ASSERT_EQ(out[ch].front(), -9.0f);
              ASSERT_EQ(out[ch].back(), -9.0f);
              for (int f = 0; f < frames + 2; ++f)
                ASSERT_EQ(std::bit_cast<uint32_t>(out[ch][size_t(f)]),
                          std::bit_cast<uint32_t>(wantOut[size_t(ch)][size_t(f)]))
                    << "channel " << ch << " frame " << f - 1;
            }
          }
          // The per-sample loops themselves read what each sample holds.
          for (int ch = 0; ch < channels; ++ch)
            for (int f = 0; f < frames; ++f) {
              const float sample =
                  static_cast<float>(ReadSampleAsDouble(stored.get() + shift, f * channels + ch, 1, c.code));
              ASSERT_EQ(wantOut[size_t(ch)][size_t(f + 1)], ch == dropped ? -9.0f : sample)
                  << "channel " << ch << " frame " << f;
            }
        }
  }
}

TEST(SampleConversion, ChannelSelectionAndOffsets)
{
  // Three interleaved 16-bit channels; only slot 1 of frames 1 ... 2 is
  // written, from frames 2 ... 3 of buffer 1.
  std::vector<float> b0(4, 0.25f), b1{0.0f, 0.0f, 0.5f, -0.5f}, b2(4, 0.75f);
  const float* src[] = {b0.data(), b1.data(), b2.data()};
  std::vector<int16_t> stored(4 * 3, 7);
  ConvertFromFloat(src, 1, 2, 3, 2, stored.data(), 1, kFormatInt16LE);
  EXPECT_EQ(stored, (std::vector<int16_t>{7, 7, 7, 7, 16384, 7, 7, -16384, 7, 7, 7, 7}));

  // All channels with both offsets.
  std::vector<int16_t> all(3 * 3, 7);
  ConvertFromFloat(src, -1, 3, 3, 1, all.data(), 2, kFormatInt16LE);
  EXPECT_EQ(all, (std::vector<int16_t>{7, 7, 7, 7, 7, 7, 8192, -16384, 24576}));

  // Reading one channel into a chosen buffer at a destination offset.
  std::vector<float> d0(4, -9.0f), d1(4, -9.0f);
  float* dst[] = {d0.data(), d1.data()};
  ConvertToFloat(all.data(), 2, 3, 2, 1, dst, 3, 1, kFormatInt16LE);
  EXPECT_EQ(d1, (std::vector<float>{-9, -9, -9, 0.75f}));
  EXPECT_EQ(d0, (std::vector<float>(4, -9.0f)));
  // Destination channel -1 means the first buffer.
  ConvertToFloat(all.data(), 2, 3, 1, 1, dst, 0, -1, kFormatInt16LE);
  EXPECT_EQ(d0[0], -0.5f);
  // Reading all channels lands every one at the destination offset.
  std::vector<float> e0(3, 0), e1(3, 0), e2(3, 0);
  float* three[] = {e0.data(), e1.data(), e2.data()};
  ConvertToFloat(all.data(), 2, 3, -1, 1, three, 2, -1, kFormatInt16LE);
  EXPECT_EQ(e0[2], 0.25f);
  EXPECT_EQ(e1[2], -0.5f);
  EXPECT_EQ(e2[2], 0.75f);
  EXPECT_EQ(e2[1], 0.0f);
}

TEST(SampleConversion, SingleSampleAccess)
{
  // Sample index 2 with stride 2 is sample 4, at byte 12.
  std::vector<uint8_t> wide(6 * 3, 0);
  WriteSampleFromDouble(wide.data(), 2, 2, kFormatInt24BE, 0.5);
  EXPECT_EQ(wide[12], 0x40);
  EXPECT_EQ(ReadSampleAsDouble(wide.data(), 2, 2, kFormatInt24BE), 0.5);
  WriteSampleFromDouble(wide.data(), 0, 1, kFormatInt24BE, 2.0);
  EXPECT_EQ(ReadSampleAsDouble(wide.data(), 0, 1, kFormatInt24BE), 8388607.0 / 8388608.0);

  // 32-bit float is stored unchanged, unclipped.
  float f = 0;
  WriteSampleFromDouble(&f, 0, 1, kFormatFloat32LE, 1.25);
  EXPECT_EQ(f, 1.25f);

  const int16_t frames[] = {100, -200, 300, -400};
  EXPECT_EQ(ReadSampleAsInt16(&frames[1], kFormatInt16LE), -200);
  EXPECT_EQ(ReadSampleAsInt16(frames, 1, 1, 2, kFormatInt16LE), -400);
  const float floats[] = {0.5f, -2.0f};
  EXPECT_EQ(ReadSampleAsInt16(&floats[0], kFormatFloat32LE), 16384);
  EXPECT_EQ(ReadSampleAsInt16(&floats[1], kFormatFloat32LE), -32768);
  const uint8_t ulaw = 0x80;
  EXPECT_EQ(ReadSampleAsInt16(&ulaw, kFormatUlaw8), 32124);
}

TEST(SampleConversion, MinMaxUpdatesRunningValues)
{
  const int16_t frames[] = {100, -200, -300, 400, 50, 0};
  float max[2] = {0.5f, -1.0f}, min[2] = {0.0f, 1.0f};
  FindMinMaxOfSamples(frames, 2, 3, max, min, 0, kFormatInt16LE);
  EXPECT_EQ(max[0], 0.5f); // kept: larger than anything in the frames
  EXPECT_EQ(min[0], -300.0f / 32768.0f);
  EXPECT_EQ(max[1], 400.0f / 32768.0f);
  EXPECT_EQ(min[1], -200.0f / 32768.0f);
}

namespace {

// The extremes of every channel taken sample by sample, as the peaks have
// always been: of equal values (a zero and a negative zero) the later one
// is taken. A NaN is never taken (it used to make the extremes forget the
// samples before it).
void WalkExtremes(const std::vector<uint8_t>& stored, int channels, int frames, qint32 code, float* max,
                  float* min)
{
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c) {
      const float v = static_cast<float>(ReadSampleAsDouble(stored.data(), f * channels + c, 1, code));
      if (std::isnan(v))
        continue;
      max[c] = v >= max[c] ? v : max[c];
      min[c] = v <= min[c] ? v : min[c];
    }
}

uint32_t Bits(float v)
{
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

} // namespace

// The extremes of interleaved samples, bit for bit those of the walk over
// every sample, with every kernel: stored bytes of every value (NaN,
// infinities and denormals among the floats), runs of signed zeros whose
// last zero decides the sign, the extreme at the first and the last
// sample, and lengths around the vector widths.
TEST(SampleConversion, ExtremesAgreeWithTheWalkOverEverySample)
{
  std::mt19937 random(7);
  for (ESampleConversionKernels tier : kTiers)
    for (const TCodeCase& c : kLinearCodes) {
      const TKernelLimit limit(tier);
      const int bytes = SampleBytesOfCode(c.code);
      for (int channels : {1, 2, 3})
        for (int frames : {1, 3, 4, 5, 8, 9, 17, 255, 256, 257, 1023, 4097, 9000})
          for (int pattern = 0; pattern < 4; ++pattern) {
            SCOPED_TRACE(testing::Message()
                         << std::hex << "code 0x" << c.code << std::dec << " channels " << channels
                         << " frames " << frames << " pattern " << pattern << " kernels " << int(tier));
            std::vector<uint8_t> stored(size_t(frames * channels * bytes));
            for (uint8_t& b : stored)
              b = uint8_t(random());
            const int samples = frames * channels;
            if (pattern == 1) { // silence of both signs, then anything
              for (int i = 0; i < samples; ++i)
                WriteSampleFromDouble(stored.data(), i, 1, c.code, (i * 7 / 3) % 2 ? -0.0 : 0.0);
            } else if (pattern == 2) { // zeros and negatives: the maximum is a zero
              for (int i = 0; i < samples; ++i)
                WriteSampleFromDouble(stored.data(), i, 1, c.code, i % 5 ? -0.25 : (i % 2 ? -0.0 : 0.0));
            } else if (pattern == 3) { // the extremes at the ends
              for (int i = 0; i < samples; ++i)
                WriteSampleFromDouble(stored.data(), i, 1, c.code, 0.5 * std::sin(i * 0.1));
              WriteSampleFromDouble(stored.data(), 0, 1, c.code, 0.9);
              WriteSampleFromDouble(stored.data(), samples - 1, 1, c.code, -0.9);
            }
            float max[3], min[3], wantMax[3], wantMin[3];
            for (int k = 0; k < 3; ++k) {
              max[k] = wantMax[k] = -std::numeric_limits<float>::max();
              min[k] = wantMin[k] = std::numeric_limits<float>::max();
            }
            WalkExtremes(stored, channels, frames, c.code, wantMax, wantMin);
            // In two calls, as the peak build makes them: the running values
            // carry over.
            const int split = frames / 3;
            FindMinMaxOfSamples(stored.data(), channels, split, max, min, 0, c.code);
            FindMinMaxOfSamples(stored.data() + split * channels * bytes, channels, frames - split, max, min,
                                0, c.code);
            for (int k = 0; k < channels; ++k) {
              ASSERT_EQ(Bits(max[k]), Bits(wantMax[k])) << "channel " << k << " max " << max[k];
              ASSERT_EQ(Bits(min[k]), Bits(wantMin[k])) << "channel " << k << " min " << min[k];
            }
          }
    }
}

// The extremes of whole records in one call, bit for bit each record's walk
// from the running values a record starts with, with every kernel: records
// of random bytes (NaN among the floats), with the extremes at their ends,
// whose maximum is a zero of either sign, of nothing but NaN, of
// infinities and of nothing but minus infinity; record lengths the vectors fill and one they do not.
TEST(SampleConversion, RecordExtremesAreEachRecordsWalk)
{
  std::mt19937 random(11);
  constexpr int kRecords = 8;
  for (ESampleConversionKernels tier : kTiers)
    for (const TCodeCase& c : kLinearCodes) {
      const TKernelLimit limit(tier);
      const int bytes = SampleBytesOfCode(c.code);
      const bool isFloat = IsFloatCode(c.code);
      for (int channels : {1, 2, 3})
        for (int recordFrames : {16, 256}) {
          SCOPED_TRACE(testing::Message()
                       << std::hex << "code 0x" << c.code << std::dec << " channels " << channels
                       << " record " << recordFrames << " kernels " << int(tier));
          const int recordSamples = recordFrames * channels;
          std::vector<uint8_t> stored(size_t(kRecords * recordSamples * bytes));
          for (uint8_t& b : stored)
            b = uint8_t(random());
          for (int r = 1; r < kRecords; ++r)
            for (int i = 0; i < recordSamples; ++i) {
              double v = 0.5 * std::sin(i * 0.1);
              if (r == 2)
                v = i == 0 ? 0.9 : (i == recordSamples - 1 ? -0.9 : v);
              else if (r == 3)
                v = i % 5 ? -0.25 : (i % 2 ? -0.0 : 0.0);
              else if (r == 4 && isFloat)
                v = std::nan("");
              else if (r == 5 && isFloat)
                v = i % 3 ? -HUGE_VAL : (i % 2 ? HUGE_VAL : 0.5);
              else if (r == 6)
                v = i % 7 ? 0.25 : -0.0;
              else if (r == 7 && isFloat)
                v = -HUGE_VAL; // the maximum stays the running value
              WriteSampleFromDouble(stored.data(), r * recordSamples + i, 1, c.code, v);
            }
          std::vector<float> extremes(size_t(kRecords * 2 * channels));
          FindRecordExtremesOfSamples(stored.data(), channels, recordFrames, kRecords, extremes.data(),
                                      c.code);
          for (int r = 0; r < kRecords; ++r) {
            float wantMax[3], wantMin[3];
            std::fill(wantMax, wantMax + 3, -std::numeric_limits<float>::max());
            std::fill(wantMin, wantMin + 3, std::numeric_limits<float>::max());
            const std::vector<uint8_t> record(stored.begin() + r * recordSamples * bytes,
                                              stored.begin() + (r + 1) * recordSamples * bytes);
            WalkExtremes(record, channels, recordFrames, c.code, wantMax, wantMin);
            for (int k = 0; k < channels; ++k) {
              const float max = extremes[size_t(r * 2 * channels + k)];
              const float min = extremes[size_t(r * 2 * channels + channels + k)];
              ASSERT_EQ(Bits(max), Bits(wantMax[k])) << "record " << r << " channel " << k << " max " << max;
              ASSERT_EQ(Bits(min), Bits(wantMin[k])) << "record " << r << " channel " << k << " min " << min;
            }
          }
        }
    }
}

TEST(G711, EncoderReferenceValues)
{
  struct Case
  {
    int32_t sample;
    uint8_t ulaw, alaw;
  };
  for (const Case& c :
       {Case{0, 0xFF, 0xD5}, Case{-1, 0x7F, 0x55}, Case{32767, 0x80, 0xAA}, Case{-32768, 0x02, 0x2A},
        Case{-32767, 0x02, 0x2A}, Case{1000, 0xCE, 0xFA}, Case{-1000, 0x4E, 0x7A}}) {
    EXPECT_EQ(LinearToUlaw(c.sample), c.ulaw) << c.sample;
    EXPECT_EQ(LinearToAlaw(c.sample), c.alaw) << c.sample;
  }
}

TEST(G711, DecodersInvertTheEncoders)
{
  EXPECT_EQ(UlawToLinear(0x80), 32124);
  EXPECT_EQ(UlawToLinear(0x00), -32124);
  EXPECT_EQ(UlawToLinear(0xFF), 0);
  EXPECT_EQ(AlawToLinear(0xD5), 8);
  EXPECT_EQ(AlawToLinear(0xAA), 32256);
  EXPECT_EQ(AlawToLinear(0x2A), -32256);
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(LinearToAlaw(AlawToLinear(uint8_t(code))), code) << code;
    // 0x00 is never produced, and 0x7F is the negative zero.
    if (code != 0x00 && code != 0x7F) {
      EXPECT_EQ(LinearToUlaw(UlawToLinear(uint8_t(code))), code) << code;
    }
  }
}

TEST(G711, FloatPathTruncatesAndSaturates)
{
  const std::vector<float> in{1.0f, -1.0f, 0.9f / 32768.0f, -0.9f / 32768.0f, 0.0f, kNaN, kInf, -kInf, 2.0f};
  const float* src[] = {in.data()};
  std::vector<uint8_t> ulaw(in.size()), alaw(in.size());
  ConvertFromFloat(src, 1, static_cast<qint64>(in.size()), ulaw.data(), kFormatUlaw8);
  ConvertFromFloat(src, 1, static_cast<qint64>(in.size()), alaw.data(), kFormatAlaw8);
  EXPECT_EQ(ulaw, (std::vector<uint8_t>{0x80, 0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x02, 0x80}));
  EXPECT_EQ(alaw, (std::vector<uint8_t>{0xAA, 0x2A, 0xD5, 0xD5, 0xD5, 0xD5, 0xAA, 0x2A, 0xAA}));

  // Reading decodes to 16-bit linear over 32768.
  float out = 0;
  float* dst[] = {&out};
  ConvertToFloat(&ulaw[0], 0, 1, -1, 1, dst, 0, -1, kFormatUlaw8);
  EXPECT_EQ(out, 32124.0f / 32768.0f);
  ConvertToFloat(&alaw[1], 0, 1, -1, 1, dst, 0, -1, kFormatAlaw8);
  EXPECT_EQ(out, -32256.0f / 32768.0f);
  WriteSampleFromDouble(&ulaw[0], 0, 1, kFormatUlaw8, 0.0);
  EXPECT_EQ(ulaw[0], 0xFF);
}

// Frames converted from a file's pages, a page at a time with the next one
// asked for ahead, are the frames the one pass over a buffer gives, bit for
// bit: every code, channel counts below, at and past the vector moves'
// widths, every channel and one channel, runs shorter than a page, ending
// inside one and spanning several, from frame 0 and later, at aligned and
// unaligned addresses, from memory that ends where the frames end (a read
// past them is caught), and nothing written around the run.
TEST(SampleConversion, MappedFramesConvertAsBufferedFramesDo)
{
  for (ESampleConversionKernels tier : kTiers)
    for (const TCodeCase& c : kLinearCodes) {
      const TKernelLimit limit(tier);
      const int bytes = SampleBytesOfCode(c.code);
      for (int channels : {1, 2, 3, 6, 8, 9})
        for (int frames : {1, 7, 170, 171, 1500, 5003})
          for (int shift : {0, 1})
            for (int channel : {-1, channels - 1}) {
              SCOPED_TRACE(testing::Message() << std::hex << "code 0x" << c.code << std::dec << " channels "
                                              << channels << " frames " << frames << " shifted by " << shift
                                              << " channel " << channel << " kernels " << int(tier));
              constexpr int kFirst = 3;
              const int stored = frames + kFirst;
              std::vector<std::vector<float>> in(channels);
              std::vector<const float*> src(channels);
              for (int ch = 0; ch < channels; ++ch) {
                in[ch] = Noise(stored, 11 * ch + frames);
                src[ch] = in[ch].data();
              }
              const size_t runBytes = size_t(stored) * channels * bytes;
              std::unique_ptr<uint8_t[]> exact(new uint8_t[runBytes + size_t(shift)]);
              ConvertFromFloat(src.data(), -1, 0, channels, stored, exact.get() + shift, 0, c.code);
              const int outs = channel < 0 ? channels : 1;
              std::vector<std::vector<float>> want(outs, std::vector<float>(frames + 2, -9.0f));
              std::vector<std::vector<float>> got = want;
              std::vector<float*> wantPointers, gotPointers;
              for (int k = 0; k < outs; ++k) {
                wantPointers.push_back(want[k].data());
                gotPointers.push_back(got[k].data());
              }
              ConvertToFloat(exact.get() + shift, kFirst, channels, channel, frames, wantPointers.data(), 1,
                             -1, c.code);
              ConvertMappedToFloat(exact.get() + shift, kFirst, channels, channel, frames, gotPointers.data(),
                                   1, -1, c.code);
              for (int k = 0; k < outs; ++k)
                ASSERT_EQ(std::memcmp(got[k].data(), want[k].data(), want[k].size() * sizeof(float)), 0) << k;
            }
    }
}
