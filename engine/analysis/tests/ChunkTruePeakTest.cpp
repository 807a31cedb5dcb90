// The true peak measured in parts of chunks is the true-peak meter's, bit
// for bit, however the chunks are cut, with and without the vector loops,
// and however far one part runs ahead of the others.
#include "engine/analysis/ChunkTruePeak.h"
#include "engine/processors/loudness/TruePeakMeterAnswer.h"
#include "foundation/dsp/VectorUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

namespace {

TEST(ChunkTruePeak, PartsOfChunksGiveTheMetersPeak)
{
  constexpr int kFrames = 100003;
  std::mt19937 random(11);
  std::uniform_real_distribution<float> uniform(-0.1f, 0.1f);
  std::vector<float> x(kFrames);
  for (float& v : x)
    v = uniform(random);
  // Quiet noise with loud pairs where the parts of the first chunk meet:
  // the overshoot of one of them is the peak, and each part after a pair
  // must see both of its samples.
  const float pairs[][2] = {{0.99f, -0.99f}, {-0.97f, 0.98f}, {0.96f, -0.98f}};
  for (int part = 1; part < TChunkTruePeak::kParts; ++part) {
    const int at = 65536 / TChunkTruePeak::kParts * part;
    x[size_t(at - 1)] = pairs[part - 1][0];
    x[size_t(at)] = pairs[part - 1][1];
  }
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
      // Chunk by chunk, the last part first; or each part through the whole
      // signal on its own, the last one first.
      for (const bool apart : {false, true}) {
        SCOPED_TRACE(apart ? "each part through the whole signal" : "chunk by chunk");
        TChunkTruePeak chunked(48000.0, 4.0f);
        const auto measure = [&](const std::vector<int>& parts) {
          for (int at = 0, i = 0; at < kFrames; ++i) {
            const int n = std::min(cuts[size_t(i) % cuts.size()], kFrames - at);
            for (int part : parts)
              chunked.MeasurePart(part, x.data() + at, n);
            at += n;
          }
        };
        std::vector<int> lastFirst;
        for (int part = TChunkTruePeak::kParts; part-- > 0;)
          lastFirst.push_back(part);
        if (apart) {
          for (int part : lastFirst)
            measure({part});
        } else {
          measure(lastFirst);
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
