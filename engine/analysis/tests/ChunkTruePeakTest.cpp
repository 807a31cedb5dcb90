// The true peak measured in halves of chunks is the true-peak meter's, bit
// for bit, however the chunks are cut, with and without the vector loops,
// and however far one half runs ahead of the other.
#include "engine/analysis/ChunkTruePeak.h"
#include "engine/processors/loudness/TruePeakMeterAnswer.h"
#include "foundation/dsp/VectorUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

namespace {

TEST(ChunkTruePeak, HalvesOfChunksGiveTheMetersPeak)
{
  constexpr int kFrames = 100003;
  std::mt19937 random(11);
  std::uniform_real_distribution<float> uniform(-0.1f, 0.1f);
  std::vector<float> x(kFrames);
  for (float& v : x)
    v = uniform(random);
  // Quiet noise with one loud pair where the halves of the first chunk
  // meet: its overshoot is the peak, and the second half must see both.
  x[32768 - 1] = 0.99f;
  x[32768] = -0.99f;
  for (const auto& [avx, wide, name] :
       {std::tuple{true, true, "avx-512"}, {true, false, "avx2"}, {false, false, "portable"}}) {
    SCOPED_TRACE(name);
    AllowAvx2(avx);
    AllowAvx512(wide);
    const std::unique_ptr<ITruePeakMeter> meter = CreateTruePeakMeter(2048, 48000.0, 4.0f, 1);
    const float* const channel = x.data();
    meter->Process(&channel, kFrames);
    meter->Finish();
    for (const std::vector<int>& cuts : {std::vector<int>{65536}, {30000, 41, 3, 65536, 20, 21, 43}}) {
      // Chunk by chunk, the second half first; or each half through the
      // whole signal on its own, the second one first.
      for (const bool apart : {false, true}) {
        SCOPED_TRACE(apart ? "each half through the whole signal" : "chunk by chunk");
        TChunkTruePeak chunked(48000.0, 4.0f);
        const auto measure = [&](const std::vector<int>& halves) {
          for (int at = 0, i = 0; at < kFrames; ++i) {
            const int n = std::min(cuts[size_t(i) % cuts.size()], kFrames - at);
            for (int half : halves)
              chunked.MeasureHalf(half, x.data() + at, n);
            at += n;
          }
        };
        if (apart) {
          measure({1});
          measure({0});
        } else {
          measure({1, 0});
        }
        chunked.Finish();
        EXPECT_EQ(chunked.GetPeak(), meter->GetPeak(0));
        EXPECT_GT(chunked.GetPeak(), 1.0f);
      }
    }
  }
  AllowAvx2(true);
  AllowAvx512(true);
}

} // namespace
