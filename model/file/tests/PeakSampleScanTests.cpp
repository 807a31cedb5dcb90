#include "foundation/core/float16.h"
#include "model/audio/TSampleFormat.h"
#include "model/file/PeakFileFormat.h"
#include "model/file/PeakSampleScan.h"
#include "model/file/TPeakFileBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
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
