// The normalizer: sample and true peaks reach the level (judged by
// libebur128), linked and unlinked pairs, mixing to a new mono document,
// ranges left alone, "Only if Clipping", and normalizing to a loudness.
#include "engine/offline/Normalize.h"
#include "engine/offline/TNormalizerConfig.h"
#include "engine/offline/tests/OfflineTestSupport.h"
#include "model/audio/TSampleFormat.h"

#include <ebur128.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>

namespace {

using namespace OfflineTest;

// A libebur128 state that has measured the channels; the caller destroys it.
ebur128_state* Ebur128Measured(const TChannels& channels, int rate, int mode)
{
  // Expects at least one channel, and all channels as long as the first, whose size sets the frame
  // count.
  ebur128_state* state = ebur128_init(unsigned(channels.size()), unsigned(rate), mode);
  const size_t frames = channels[0].size();
  std::vector<float> interleaved(frames * channels.size());
  for (size_t i = 0; i < frames; ++i)
    for (size_t c = 0; c < channels.size(); ++c)
      interleaved[i * channels.size() + c] = channels[c][i];
  // libebur128 takes interleaved samples: with two channels, frame 3 of channel 1 sits at index 7.
  ebur128_add_frames_float(state, interleaved.data(), frames);
  return state;
}

double Ebur128TruePeak(const TChannels& channels, int rate)
{
  // The true peak can be asked for only from a state created with this mode. The answer is linear,
  // not in dB, and the loudest channel counts.
  ebur128_state* state = Ebur128Measured(channels, rate, EBUR128_MODE_TRUE_PEAK);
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
  // The phase moves a quarter turn per frame from 0.7, so the samples only reach |sin 0.7| = 0.64
  // and |cos 0.7| = 0.76 of the amplitude. Channel 0 thus has a sample peak near 0.38 under a true
  // peak near 0.5, about 2.3 dB apart, enough to tell the two peak types apart. Channel 1 is
  // exactly half of channel 0, which lets the tests check linking by the ratio of the peaks.
  return float((channel == 0 ? 0.5 : 0.25) * std::sin(2 * M_PI * 11025.0 / 44100.0 * double(frame) + 0.7));
}

TEST(Normalizer, SampleAndTruePeaksReachTheLevel)
{
  for (int kind : {0, 1}) {
    SCOPED_TRACE(kind == 0 ? "sample peaks" : "true peaks");
    auto wave = MakeWave(2, 44100, &HighSine);
    TNormalizerConfig preset;
    // The level is linear: -1 dB is about 0.891.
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
  // Peaks of 0.5 and 0.25 need gains of 2 and 4 to reach 1.0. With one linked gain of 2 the second
  // channel would stop at 0.5.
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
  // 0.99995 is about 0.0004 dB below full level: near enough to count as being there, though not
  // equal to it.
  auto at = MakeWave(1, 1000, [](int, frame_t i) { return (i % 2) ? 0.99995f : -0.5f; });
  ASSERT_TRUE(NormalizeRange(*at, 1, 0, 999, preset, 0));
  EXPECT_EQ(at->GetNumUndoableOperations(), 0);
  // Silence has no peak to work a gain out from, so it must be left alone rather than divided by
  // zero.
  auto silent = MakeWave(1, 1000, [](int, frame_t) { return 0.0f; });
  ASSERT_TRUE(NormalizeRange(*silent, 1, 0, 999, preset, 0));
  EXPECT_EQ(silent->GetNumUndoableOperations(), 0);
  preset.m_onlyIfClipping = true;
  preset.m_level = 0.8f;
  // A peak of 0.5 would be raised to 0.8 without the option; with it, only the 0.9 of the next
  // document is brought down.
  auto quiet = MakeWave(1, 1000, [](int, frame_t i) { return (i % 2) ? 0.5f : -0.5f; });
  ASSERT_TRUE(NormalizeRange(*quiet, 1, 0, 999, preset, 0));
  EXPECT_EQ(quiet->GetNumUndoableOperations(), 0) << "within the level: left alone";
  auto loud = MakeWave(1, 1000, [](int, frame_t i) { return (i % 2) ? 0.9f : -0.5f; });
  ASSERT_TRUE(NormalizeRange(*loud, 1, 0, 999, preset, 0));
  EXPECT_NEAR(Peak(ReadChannels(*loud)[0]), 0.8f, 1e-6);
  preset.m_level = 0;
  ASSERT_TRUE(NormalizeRange(*loud, 1, 0, 999, preset, 0));
  // The one step is that of the run before: a level of 0 is answered with success but does not
  // wipe the audio.
  EXPECT_EQ(loud->GetNumUndoableOperations(), 1);
}

TEST(Normalizer, MixingToMonoMakesANewDocumentAndLeavesTheSourceAlone)
{
  // The channels agree on odd frames and cancel on even ones. The mix is therefore at its peak in
  // frame 1, normalized to 1.0, and 0 in frame 0.
  auto wave = MakeWave(2, 1000, [](int c, frame_t i) { return c == 0 ? 0.25f : (i % 2 ? 0.25f : -0.25f); });
  const TChannels before = ReadChannels(*wave);
  TNormalizerConfig preset;
  preset.m_mixToMono = true;
  TWave* created = nullptr;
  ASSERT_TRUE(NormalizeRange(*wave, 3, 0, 999, preset, 0, &created));
  ExpectSameSamples(ReadChannels(*wave), before);
  ASSERT_TRUE(created);
  // The new document is handed over as a raw pointer that the caller owns; the source is compared
  // first, while both exist.
  std::unique_ptr<TWave> mixed(created);
  ASSERT_EQ(mixed->GetChannelCount(), 1);
  const TChannels result = ReadChannels(*mixed);
  EXPECT_FLOAT_EQ(result[0][1], 1.0f);
  EXPECT_FLOAT_EQ(result[0][0], 0.0f);
}

// The integrated loudness libebur128 measures, in its own channel order
// (the sixth channel count: left, right, centre, low frequency, surrounds).
double Ebur128Loudness(const TChannels& channels, int rate)
{
  // The integrated loudness needs a state created with this mode.
  ebur128_state* state = Ebur128Measured(channels, rate, EBUR128_MODE_I);
  double loudness = 0;
  ebur128_loudness_global(state, &loudness);
  ebur128_destroy(&state);
  return loudness;
}

// A quiet 997 Hz tone, each channel with its own level and phase.
float QuietTone(int channel, frame_t frame)
{
  // 997 shares no factor with 48000, so the sample values do not repeat from one period to the
  // next. The phase differs by one radian per channel, so a mix is not just a louder copy. Channel
  // 0 alone peaks near -30 dB, so reaching -18 leaves the peak level well out of play.
  return float((0.03 + 0.01 * channel) * std::sin(2 * M_PI * 997.0 / 48000.0 * double(frame) + channel));
}

TEST(Normalizer, ToALoudnessOnEveryFormatAndChannelCountAsLibebur128MeasuresIt)
{
  const struct
  {
    const char* name;
    qint32 format;
  } formats[] = {{"16-bit", kFormatInt16LE}, {"24-bit", kFormatInt24LE}, {"float", kFormatFloat32LE}};
  QTemporaryDir folder;
  for (const auto& format : formats)
    for (int channels : {1, 2, 6})
      for (bool mix : {false, true}) {
        SCOPED_TRACE(std::string(format.name) + ", " + std::to_string(channels) + " channels" +
                     (mix ? ", mixed" : ""));
        auto wave =
            OpenGeneratedWave(folder.filePath(QStringLiteral("%1-%2.wav").arg(format.name).arg(channels)),
                              channels, format.format, 3 * 48000, &QuietTone, 48000);
        ASSERT_TRUE(wave);
        const TChannels before = ReadChannels(*wave);
        TNormalizerConfig preset;
        preset.m_toLoudness = true;
        preset.m_loudness = -18.0f;
        preset.m_mixToMono = mix;
        TWave* created = nullptr;
        // The mask covers all the channels the file has, so the six-channel files are measured and
        // changed as a whole.
        ASSERT_TRUE(
            NormalizeRange(*wave, wave->GetChannelMask(), 0, wave->GetLength() - 1, preset, 0, &created));
        std::unique_ptr<TWave> mixed(created);
        // With a single channel there is nothing to mix: no new document is required, and that run
        // goes on to the in-place checks below.
        if (mix && channels > 1) {
          ASSERT_TRUE(mixed);
          ExpectSameSamples(ReadChannels(*wave), before);
          EXPECT_NEAR(Ebur128Loudness(ReadChannels(*mixed), 48000), -18.0, 0.1);
          continue;
        }
        EXPECT_NEAR(Ebur128Loudness(ReadChannels(*wave), 48000), -18.0, 0.1);
        ASSERT_EQ(wave->GetNumUndoableOperations(), 1);
        EXPECT_EQ(wave->GetLastUndoMemento()->GetName(), "Level Normalizer");
        ASSERT_TRUE(wave->UndoOperation());
        // Undo has to bring back the very samples, in the integer formats too, not the result
        // divided by the gain.
        ExpectSameSamples(ReadChannels(*wave), before);
      }
}

TEST(Normalizer, ToALoudnessThePeakLevelIsTheCeilingAndSilenceIsLeftAlone)
{
  TNormalizerConfig preset;
  preset.m_toLoudness = true;
  for (int kind : {0, 1}) {
    SCOPED_TRACE(kind == 0 ? "sample peaks" : "true peaks");
    auto wave = MakeWave(2, 3 * 44100, &HighSine);
    const TChannels source = ReadChannels(*wave);
    const auto peakOf = [kind](const TChannels& channels) {
      return 20 * std::log10(kind == 0 ? double(std::max(Peak(channels[0]), Peak(channels[1])))
                                       : Ebur128TruePeak(channels, 44100));
    };
    // 6 dB louder asked for, 3 dB of room below the level.
    const double loudness = Ebur128Loudness(source, 44100);
    const double peak = peakOf(source);
    preset.m_peakType = kind;
    // The loudness asks for 6 dB of gain but the ceiling allows 3, so the smaller gain has to win:
    // both peak and loudness end 3 dB up. For a peak of -8 dB the level would be 10^(-5 / 20),
    // about 0.56.
    preset.m_loudness = float(loudness + 6);
    preset.m_level = float(std::pow(10.0, (peak + 3) / 20));
    ASSERT_TRUE(NormalizeRange(*wave, 3, 0, wave->GetLength() - 1, preset, 0));
    const TChannels result = ReadChannels(*wave);
    EXPECT_NEAR(peakOf(result), peak + 3, 0.1) << "held at the level";
    EXPECT_NEAR(Ebur128Loudness(result, 44100), loudness + 3, 0.1) << "short of the loudness";
    EXPECT_NEAR(Peak(result[1]) / Peak(result[0]), 0.5, 1e-4) << "one gain for all channels";
  }
  // The preset still holds the loop's last loudness and level; silence has no loudness to raise
  // towards them.
  auto silent = MakeWave(2, 44100, [](int, frame_t) { return 0.0f; });
  ASSERT_TRUE(NormalizeRange(*silent, 3, 0, 44099, preset, 0));
  EXPECT_EQ(silent->GetNumUndoableOperations(), 0);
  // Already at the loudness: no change.
  auto tone = MakeWave(1, 3 * 48000, &QuietTone, 48000);
  // Lifts the ceiling the loop left behind, so that the loudness alone decides.
  preset.m_level = 1.0f;
  // The target is the tone's own loudness, rounded to float. The tiny gain this leaves must count
  // as none.
  preset.m_loudness = float(Ebur128Loudness(ReadChannels(*tone), 48000));
  ASSERT_TRUE(NormalizeRange(*tone, 1, 0, tone->GetLength() - 1, preset, 0));
  EXPECT_EQ(tone->GetNumUndoableOperations(), 0);
}

} // namespace
