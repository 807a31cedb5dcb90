// The normalizer: sample and true peaks reach the level (judged by
// libebur128), linked and unlinked pairs, mixing to a new mono document,
// ranges left alone, and "Only if Clipping".
#include "engine/offline/Normalize.h"
#include "engine/offline/TNormalizerConfig.h"
#include "engine/offline/tests/OfflineTestSupport.h"
#include "engine/processors/loudness/TruePeakMeterAnswer.h"
#include "foundation/base/THook.h"

#include <ebur128.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace OfflineTest;

double Ebur128TruePeak(const TChannels& channels, int rate)
{
  ebur128_state* state = ebur128_init(unsigned(channels.size()), unsigned(rate), EBUR128_MODE_TRUE_PEAK);
  const size_t frames = channels[0].size();
  std::vector<float> interleaved(frames * channels.size());
  for (size_t i = 0; i < frames; ++i)
    for (size_t c = 0; c < channels.size(); ++c)
      interleaved[i * channels.size() + c] = channels[c][i];
  ebur128_add_frames_float(state, interleaved.data(), frames);
  double highest = 0;
  for (unsigned c = 0; c < channels.size(); ++c) {
    double peak = 0;
    ebur128_true_peak(state, c, &peak);
    highest = std::max(highest, peak);
  }
  ebur128_destroy(&state);
  return highest;
}

// A sine near a quarter of the rate: its true peak lies well above its
// sample peak.
float HighSine(int channel, frame_t frame)
{
  return float((channel == 0 ? 0.5 : 0.25) * std::sin(2 * M_PI * 11025.0 / 44100.0 * double(frame) + 0.7));
}

TEST(Normalizer, SampleAndTruePeaksReachTheLevel)
{
  TTruePeakMeterAnswer meters;
  TScopedHook<THook<ITruePeakMeterHook>> hook(g_truePeakMeterHook, &meters);
  for (int kind : {0, 1}) {
    SCOPED_TRACE(kind == 0 ? "sample peaks" : "true peaks");
    auto wave = MakeWave(2, 44100, &HighSine);
    TNormalizerConfig preset;
    preset.m_level = float(std::pow(10.0, -1.0 / 20));
    preset.m_peakType = kind;
    ASSERT_TRUE(NormalizeRange(*wave, 3, 0, 44099, preset, 0));
    const TChannels result = ReadChannels(*wave);
    const double level = 20 * std::log10(kind == 0 ? double(std::max(Peak(result[0]), Peak(result[1])))
                                                   : Ebur128TruePeak(result, 44100));
    EXPECT_NEAR(level, -1.0, 0.1);
    // Linked: both channels got the same gain.
    EXPECT_NEAR(Peak(result[1]) / Peak(result[0]), 0.5, 1e-4);
  }
}

TEST(Normalizer, UnlinkedChannelsGetTheirOwnGains)
{
  auto wave =
      MakeWave(2, 1000, [](int c, frame_t i) { return (c == 0 ? 0.5f : 0.25f) * ((i % 2) ? 1.0f : -1.0f); });
  TNormalizerConfig preset;
  preset.m_stereoLink = false;
  ASSERT_TRUE(NormalizeRange(*wave, 3, 0, 999, preset, 0));
  const TChannels result = ReadChannels(*wave);
  EXPECT_FLOAT_EQ(Peak(result[0]), 1.0f);
  EXPECT_FLOAT_EQ(Peak(result[1]), 1.0f);
}

TEST(Normalizer, RangesAlreadyAtTheLevelSilenceAndOnlyIfClippingChangeNothing)
{
  TNormalizerConfig preset;
  auto at = MakeWave(1, 1000, [](int, frame_t i) { return (i % 2) ? 0.99995f : -0.5f; });
  ASSERT_TRUE(NormalizeRange(*at, 1, 0, 999, preset, 0));
  EXPECT_EQ(at->GetNumUndoMementos(), 0);
  auto silent = MakeWave(1, 1000, [](int, frame_t) { return 0.0f; });
  ASSERT_TRUE(NormalizeRange(*silent, 1, 0, 999, preset, 0));
  EXPECT_EQ(silent->GetNumUndoMementos(), 0);
  preset.m_onlyIfClipping = true;
  preset.m_level = 0.8f;
  auto quiet = MakeWave(1, 1000, [](int, frame_t i) { return (i % 2) ? 0.5f : -0.5f; });
  ASSERT_TRUE(NormalizeRange(*quiet, 1, 0, 999, preset, 0));
  EXPECT_EQ(quiet->GetNumUndoMementos(), 0) << "within the level: left alone";
  auto loud = MakeWave(1, 1000, [](int, frame_t i) { return (i % 2) ? 0.9f : -0.5f; });
  ASSERT_TRUE(NormalizeRange(*loud, 1, 0, 999, preset, 0));
  EXPECT_NEAR(Peak(ReadChannels(*loud)[0]), 0.8f, 1e-6);
  preset.m_level = 0;
  ASSERT_TRUE(NormalizeRange(*loud, 1, 0, 999, preset, 0));
  EXPECT_EQ(loud->GetNumUndoMementos(), 1);
}

TEST(Normalizer, MixingToMonoMakesANewDocumentAndLeavesTheSourceAlone)
{
  auto wave = MakeWave(2, 1000, [](int c, frame_t i) { return c == 0 ? 0.25f : (i % 2 ? 0.25f : -0.25f); });
  const TChannels before = ReadChannels(*wave);
  TNormalizerConfig preset;
  preset.m_mixToMono = true;
  TWave* created = nullptr;
  ASSERT_TRUE(NormalizeRange(*wave, 3, 0, 999, preset, 0, &created));
  ExpectSameSamples(ReadChannels(*wave), before);
  ASSERT_TRUE(created);
  std::unique_ptr<TWave> mixed(created);
  ASSERT_EQ(mixed->GetChannelCount(), 1);
  const TChannels result = ReadChannels(*mixed);
  EXPECT_FLOAT_EQ(result[0][1], 1.0f);
  EXPECT_FLOAT_EQ(result[0][0], 0.0f);
}

} // namespace
