#include "model/audio/FloatDeinterleave.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Frames whose every float tells its frame and channel apart, with NaN, -0
// and a denormal among them, so that a value moved to the wrong place or
// changed on the way shows bit for bit.
std::vector<float> Frames(int channels, int frames)
{
  const float specials[] = {std::numeric_limits<float>::quiet_NaN(), -0.0f, 1e-40f, -1.5f};
  std::vector<float> in(size_t(frames) * size_t(channels) + kDeinterleavePadFloats, 77.0f);
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      in[size_t(f) * size_t(channels) + size_t(c)] =
          (f + c) % 11 == 0 ? specials[size_t(f + c) % std::size(specials)] : float(f * 64 + c);
  return in;
}

} // namespace

// Every channel count the moves treat alike or apart, lengths around the
// vector groups, and every kept set that matters (all channels, one, the
// last, two, none): each kept channel's buffer holds exactly its samples
// from the offset on, bit for bit, and nothing is written around them.
TEST(FloatDeinterleave, KeptChannelsGetTheirSamplesBitForBitAndNothingElseIsWritten)
{
  constexpr float kUntouched = -9.0f;
  for (int channels : {1, 2, 3, 4, 5, 6, 7, 8, 9, 17})
    for (int frames : {0, 1, 7, 8, 9, 16, 23, 1500})
      for (int keep : {0, 1, 2, 3, 4}) {
        // 0 every channel, 1 the first alone, 2 the last alone, 3 the first
        // and the last, 4 none.
        SCOPED_TRACE(testing::Message()
                     << channels << " channels, " << frames << " frames, kept set " << keep);
        const std::vector<float> in = Frames(channels, frames);
        constexpr int kAt = 3;
        std::vector<std::vector<float>> out(size_t(channels),
                                            std::vector<float>(size_t(frames + kAt + 2), kUntouched));
        std::vector<float*> outs(size_t(channels), nullptr);
        for (int c = 0; c < channels; ++c) {
          const bool kept = keep == 0 || (keep == 1 && c == 0) || (keep == 2 && c == channels - 1) ||
                            (keep == 3 && (c == 0 || c == channels - 1));
          if (kept)
            outs[size_t(c)] = out[size_t(c)].data();
        }
        DeinterleaveFloats(in.data(), channels, frames, outs.data(), kAt);
        for (int c = 0; c < channels; ++c) {
          const std::vector<float>& got = out[size_t(c)];
          for (size_t i = 0; i < got.size(); ++i) {
            const int f = int(i) - kAt;
            const float want = outs[size_t(c)] && f >= 0 && f < frames
                                   ? in[size_t(f) * size_t(channels) + size_t(c)]
                                   : kUntouched;
            ASSERT_EQ(std::bit_cast<uint32_t>(got[i]), std::bit_cast<uint32_t>(want))
                << "channel " << c << " at " << i;
          }
        }
      }
}
