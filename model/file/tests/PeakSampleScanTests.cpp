#include "foundation/core/float16.h"
#include "model/audio/TSampleFormat.h"
#include "model/file/PeakFileFormat.h"
#include "model/file/PeakSampleScan.h"
#include "model/file/TPeakFileBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cstring>
#include <vector>

namespace {
const QDateTime kTime = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);

// 16-bit samples: noise with stretches of silence, of the extremes and of
// small negative values, so that records meet zero, full scale and the
// rounding of halves. Each value is exact as a float of full scale, so both
// sample forms must give the same peak bytes.
struct TInt16Signal
{
  int channels;
  int64_t frames;
  std::vector<int16_t> interleaved;
  std::vector<std::vector<float>> planar;

  TInt16Signal(int channelCount, int64_t frameCount)
      : channels(channelCount), frames(frameCount), interleaved(size_t(frameCount * channelCount)),
        planar(size_t(channelCount), std::vector<float>(size_t(frameCount)))
  {
    uint32_t noise = 12345;
    for (int64_t i = 0; i < frames; ++i)
      for (int c = 0; c < channels; ++c) {
        noise = noise * 1664525u + 1013904223u;
        int16_t v = int16_t(noise >> 16);
        switch ((i / 3000 + c) % 5) {
        case 0:
          v = 0;
          break;
        case 1:
          v = (noise >> 8) & 1 ? INT16_MIN : INT16_MAX;
          break;
        case 2:
          v = int16_t(-int(noise >> 28) - 1);
          break;
        default:
          break;
        }
        interleaved[size_t(i * channels + c)] = v;
        planar[size_t(c)][size_t(i)] = float(v) / 32768.0f;
      }
  }

  // The peak data and trailer of a memory build.
  static std::vector<char> Result(TPeakFileBuilder& builder)
  {
    EXPECT_TRUE(builder.Finish(kTime, builder.GetFramesProcessed()));
    std::vector<char> bytes = builder.TakeMemoryData();
    const auto& trailer = builder.GetTrailerImage();
    bytes.insert(bytes.end(), trailer.begin(), trailer.end());
    return bytes;
  }

  std::vector<char> FromFloats() const
  {
    TPeakFileBuilder builder(nullptr);
    builder.SetChannelCount(channels);
    builder.SetMemoryMode(frames);
    std::vector<const float*> buffers;
    for (const auto& c : planar)
      buffers.push_back(c.data());
    builder.AddSamples(buffers.data(), 0, frames);
    return Result(builder);
  }

  std::vector<char> FromInt16(int64_t piece) const
  {
    TPeakFileBuilder builder(nullptr);
    builder.SetChannelCount(channels);
    builder.SetMemoryMode(frames);
    for (int64_t first = 0; first < frames; first += piece)
      builder.AddInterleavedSamples(interleaved.data() + first * channels, std::min(piece, frames - first),
                                    kFormatInt16LE);
    return Result(builder);
  }
};

// The offset of the first byte that differs, -1 when there is none.
int64_t FirstDifference(const std::vector<char>& a, const std::vector<char>& b)
{
  const auto [i, j] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return i == a.end() && j == b.end() ? -1 : int64_t(i - a.begin());
}

struct TScanKernels
{
  explicit TScanKernels(bool sse2Only) { LimitPeakScanToSse2(sse2Only); }
  ~TScanKernels() { LimitPeakScanToSse2(false); }
};

// The widest vectors there are, at most 32-byte ones, at most 16-byte ones.
enum class EScanWidth
{
  kWidest,
  kAvx2,
  kSse2,
};

struct TScanWidth
{
  explicit TScanWidth(EScanWidth width)
  {
    LimitPeakScanToAvx2(width == EScanWidth::kAvx2);
    LimitPeakScanToSse2(width == EScanWidth::kSse2);
  }
  ~TScanWidth()
  {
    LimitPeakScanToAvx2(false);
    LimitPeakScanToSse2(false);
  }
};

// Interleaved samples of `bytes` bytes (1: unsigned, 2 and 3: signed
// little-endian), as integers: noise, with records of the extremes, of
// silence and of one value, and the extremes alone at a record's first and
// last frame.
std::vector<int32_t> RecordScanSignal(int bytes, int channels, int64_t records)
{
  const int32_t lowest = bytes == 1 ? 0 : -(1 << (8 * bytes - 1)), highest = bytes == 1 ? 255 : -lowest - 1;
  std::vector<int32_t> samples(size_t(records * kPeakMinFrames * channels));
  uint32_t noise = 987654321u;
  for (size_t i = 0; i < samples.size(); ++i) {
    noise = noise * 1664525u + 1013904223u;
    const int64_t frame = int64_t(i) / channels, record = frame / kPeakMinFrames;
    const int c = int(int64_t(i) % channels);
    int32_t v = lowest + int32_t(uint64_t(noise) * uint64_t(highest - lowest + 1) >> 32);
    switch ((record + c) % 7) {
    case 0:
      v = noise >> 31 ? lowest : highest;
      break;
    case 1:
      v = bytes == 1 ? 128 : 0;
      break;
    case 2:
      v = lowest + 1;
      break;
    case 3:
      if (frame % kPeakMinFrames == 0)
        v = highest;
      else if (frame % kPeakMinFrames == kPeakMinFrames - 1)
        v = lowest;
      else
        v = (v >> 2) + (bytes == 1 ? 96 : 0);
      break;
    default:
      break;
    }
    samples[i] = v;
  }
  return samples;
}

// The extremes of each record as the plain loop finds them from the values
// the sample conversion gives: per record the maximum of each channel, then
// the minimum of each.
std::vector<float> PlainRecordExtremes(const std::vector<int32_t>& samples, int bytes, int channels)
{
  const int64_t records = int64_t(samples.size()) / channels / kPeakMinFrames;
  std::vector<float> extremes(size_t(records * 2 * channels));
  for (int64_t r = 0; r < records; ++r)
    for (int c = 0; c < channels; ++c) {
      float high = -FLT_MAX, low = FLT_MAX;
      for (int64_t f = r * kPeakMinFrames; f < (r + 1) * kPeakMinFrames; ++f) {
        const int32_t v = samples[size_t(f * channels + c)];
        const float value = bytes == 1 ? float(v - 128) / 128.0f : float(v) / float(1 << (8 * bytes - 1));
        high = std::max(high, value);
        low = std::min(low, value);
      }
      extremes[size_t(r * 2 * channels + c)] = high;
      extremes[size_t(r * 2 * channels + channels + c)] = low;
    }
  return extremes;
}
} // namespace

TEST(PeakSampleScan, HalvesOf16BitValuesRoundAsTheFloatConversion)
{
  for (int v = -32768; v < 32768; ++v)
    ASSERT_EQ(PeakHalfOfInt16(int16_t(v)), float16::FromFloat(float(v) / 32768.0f * kPeakScale)) << v;
}

// Every half but NaN (which peak records never hold), from an odd start so
// that the vector loop leaves a rest: the vector and the narrow forms give
// float16's values bit for bit, subnormals and signed zeros included.
TEST(PeakSampleScan, ValuesOfHalvesAreFloat16sValues)
{
  std::vector<uint16_t> halves;
  for (uint32_t bits = 0; bits < 65536; ++bits)
    if ((bits & 0x7C00u) != 0x7C00u || (bits & 0x3FFu) == 0)
      halves.push_back(uint16_t(bits));
  for (bool sse2Only : {false, true}) {
    const TScanKernels kernels(sse2Only);
    std::vector<float> values(halves.size());
    ValuesOfHalves(halves.data() + 3, int64_t(halves.size()) - 3, values.data() + 3);
    for (size_t i = 3; i < halves.size(); ++i)
      ASSERT_EQ(std::bit_cast<uint32_t>(values[i]), std::bit_cast<uint32_t>(float16::ToFloat(halves[i])))
          << std::hex << halves[i] << (sse2Only ? ", SSE2" : "");
  }
}

// Pieces of one frame, of less and more than a record, and the whole signal
// at once: whole records go through the vector loops, the rest through the
// running values, and the results never differ from the float path.
TEST(PeakSampleScan, Every16BitPathGivesTheBytesOfTheFloatPath)
{
  for (bool sse2Only : {false, true}) {
    const TScanKernels kernels(sse2Only);
    for (int channels : {1, 2, 3, 4, 6, 8, 16, 32}) {
      const TInt16Signal signal(channels, 40000 + 7 * channels);
      const std::vector<char> expected = signal.FromFloats();
      for (int64_t piece :
           {int64_t(1), int64_t(255), int64_t(256), int64_t(1000), int64_t(4097), signal.frames})
        ASSERT_EQ(FirstDifference(signal.FromInt16(piece), expected), -1)
            << channels << " channels, pieces of " << piece << (sse2Only ? ", SSE2" : "");
    }
  }
}

// Level 0 is written out each time a block fills, in the middle of a piece.
TEST(PeakSampleScan, RecordsAcrossFullLevel0Blocks)
{
  const int64_t recordsPerBlock = TPeakFileBuilder::kLevel0BlockBytes / 4;
  const TInt16Signal signal(1, recordsPerBlock * kPeakMinFrames + 5000);
  EXPECT_EQ(FirstDifference(signal.FromInt16(300000), signal.FromFloats()), -1);
}

// Every width of the record scans of 8-, 16- and 24-bit samples gives the
// plain loop's extremes bit for bit: counts of records that leave a short
// last batch, stored from an odd address, for every channel count a scan
// serves (the others answer false).
TEST(PeakSampleScan, EveryRecordScanGivesThePlainLoopsExtremes)
{
  for (const int bytes : {1, 2, 3})
    for (const int channels : {1, 2, 3, 4, 8, 16, 32})
      for (const int64_t records : {int64_t(1), int64_t(63), int64_t(64 * 3 + 37)}) {
        const std::vector<int32_t> samples = RecordScanSignal(bytes, channels, records);
        std::vector<char> stored(samples.size() * size_t(bytes) + 1);
        for (size_t i = 0; i < samples.size(); ++i) {
          const uint32_t v = uint32_t(samples[i]);
          std::memcpy(stored.data() + 1 + i * size_t(bytes), &v, size_t(bytes)); // little-endian
        }
        const std::vector<float> expected = PlainRecordExtremes(samples, bytes, channels);
        for (const EScanWidth width : {EScanWidth::kWidest, EScanWidth::kAvx2, EScanWidth::kSse2}) {
          SCOPED_TRACE(testing::Message() << bytes << " bytes, " << channels << " channels, " << records
                                          << " records, width " << int(width));
          const TScanWidth limit(width);
          std::vector<float> extremes(expected.size(), 7.0f);
          const char* data = stored.data() + 1;
          const bool served =
              bytes == 1   ? FindUnsigned8RecordExtremes(data, channels, records, extremes.data())
              : bytes == 2 ? FindInt16RecordExtremes(data, channels, records, extremes.data())
                           : FindInt24RecordExtremes(data, channels, records, extremes.data());
          if (!served)
            continue;
          for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(std::bit_cast<uint32_t>(extremes[i]), std::bit_cast<uint32_t>(expected[i]))
                << "value " << i;
        }
      }
}
