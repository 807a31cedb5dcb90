/*
 * Checks that the feeding helper gives the same readings however a signal is cut, and that levels,
 * speaker masks, the stored reference loudness and the loudness texts come out as expected. Most
 * signals are synthetic sines whose readings can be worked out by hand. The reference loudness is
 * shared global state, so tests that change it hold a TReference.
 */
#include "TestSignals.h"

#include "engine/processors/loudness/Loudness.h"
#include "engine/processors/loudness/LoudnessHelper.h"
#include "engine/processors/loudness/TruePeak.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "model/audio/TSamplePattern.h"
#include "model/formats/BextChunk.h"
#include "model/formats/LoudnessTexts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A loudness and a true peak meter with the same rate, channels and block size of 2048, ready to
// be fed.
struct TMeters
{
  TMeters(int channels, double rate) : loudness(2048, rate), truePeak(2048, rate, 4.0f)
  {
    loudness.SetSpeakerArrangement(channels, channels, 0, LoudnessHelper::ChannelMaskForCount(channels));
    loudness.Prepare();
    loudness.Reset();
    truePeak.SetChannels(channels, channels);
    truePeak.Prepare();
    truePeak.Reset();
  }
  // Puts the readings in one vector, so that two meters can be compared exactly with a single
  // EXPECT_EQ.
  std::vector<float> Results() const
  {
    std::vector<float> r{loudness.GetMomentary(),     loudness.GetShortTerm(),    loudness.GetIntegrated(),
                         loudness.GetMaxMomentary(),  loudness.GetMaxShortTerm(), loudness.GetMinShortTerm(),
                         loudness.GetLoudnessRange(), loudness.GetHighLoudness(), loudness.GetLowLoudness(),
                         truePeak.GetOverallPeak()};
    for (int c = 0; c < truePeak.GetChannelCount(); ++c)
      r.push_back(truePeak.GetPeak(c));
    return r;
  }
  Loudness loudness;
  TruePeak truePeak;
};

// The reference loudness of a test, put back afterwards.
struct TReference
{
  // The old value is saved in the initialiser, before the body overwrites it.
  explicit TReference(float lufs) : m_saved(GetReferenceLoudness()) { SetReferenceLoudness(lufs); }
  ~TReference() { SetReferenceLoudness(m_saved); }
  float m_saved;
};

} // namespace

TEST(LoudnessHelper, FeedingAllAtOnceOrInPiecesGivesIdenticalResults)
{
  for (int channels : {1, 2, 5, 6}) {
    SCOPED_TRACE(channels);
    const TSignal signal = EnvelopedPinkNoise(48000, channels, 5, unsigned(channels + 10));
    const auto pointers = Pointers(signal);
    TMeters whole(channels, 48000), alone(channels, 48000), offsets(channels, 48000);
    // All at once.
    LoudnessHelper::Feed(&whole.loudness, &whole.truePeak, pointers.data(), channels, Frames(signal));
    // Blocks that fit.
    for (int at = 0; at < Frames(signal); at += 2048)
      LoudnessHelper::FeedChunk(&alone.loudness, &alone.truePeak, Pointers(signal, at).data(),
                                std::min(2048, Frames(signal) - at));
    // Ranges given by offsets.
    LoudnessHelper::Feed(&offsets.loudness, &offsets.truePeak, pointers.data(), channels, 5000, 0);
    // The second range starts at frame 5000, which is 2 × 2048 + 904, so its blocks are cut at
    // other places than those of the two other meters.
    LoudnessHelper::Feed(&offsets.loudness, &offsets.truePeak, pointers.data(), channels,
                         Frames(signal) - 5000, 5000);
    EXPECT_EQ(whole.Results(), alone.Results());
    EXPECT_EQ(offsets.Results(), alone.Results());
    EXPECT_EQ(whole.truePeak.GetFrameCount(), Frames(signal));
    // Guards the comparisons above: meters that measured nothing would agree too, all at -144.
    EXPECT_NE(whole.loudness.GetIntegrated(), -144.0f);
  }
}

TEST(LoudnessHelper, EitherMeterAloneIsFedInItsOwnBlocks)
{
  const TSignal signal = SineSegments(44100, 2, {{3, -20}});
  const auto pointers = Pointers(signal);
  TruePeak peakOnly(512, 44100, 4.0f);
  peakOnly.SetChannels(2, 2);
  peakOnly.Prepare();
  // A null meter is skipped. The peak meter takes at most 512 frames at a time, so the helper must
  // split the signal for it.
  LoudnessHelper::Feed(nullptr, &peakOnly, pointers.data(), 2, Frames(signal), 0);
  EXPECT_EQ(peakOnly.GetFrameCount(), Frames(signal));
  // A sine peaking at -20 dBFS has the amplitude 10^(-20/20) = 0.1.
  EXPECT_NEAR(peakOnly.GetPeak(1), 0.1, 0.002);

  TMeters both(2, 44100);
  LoudnessHelper::Feed(&both.loudness, nullptr, pointers.data(), 2, Frames(signal), 0);
  EXPECT_NEAR(both.loudness.GetIntegrated(), -20, 0.1);
  EXPECT_EQ(both.truePeak.GetFrameCount(), 0);
  // With no meter at all the call must simply return.
  LoudnessHelper::Feed(nullptr, nullptr, pointers.data(), 2, Frames(signal), 0);
}

TEST(LoudnessHelper, LevelsAreLinearAndHalfAPowerDown)
{
  EXPECT_EQ(LoudnessHelper::GetLevel(nullptr, 0), 0.0f);
  const TSignal signal = SineSegments(48000, 2, {{5, -23}});
  TMeters meters(2, 48000);
  LoudnessHelper::Feed(&meters.loudness, nullptr, Pointers(signal).data(), 2, Frames(signal));
  const Loudness& l = meters.loudness;
  // Half the power is 3.0103 dB less: -23 - 3.0103 = -26.0103, and 10^(-26.0103/20) is about
  // 0.0501.
  EXPECT_NEAR(LoudnessHelper::GetLevel(&l, 0), std::pow(10, -26.0103 / 20), 0.0006);
  EXPECT_NEAR(LoudnessHelper::GetLevel(&l, 0), 0.0501, 0.0006);
  // An unknown selector falls back to the reading of selector 0.
  EXPECT_EQ(LoudnessHelper::GetLevel(&l, 7), LoudnessHelper::GetLevel(&l, 0));
  EXPECT_EQ(LoudnessHelper::GetLevel(&l, 1),
            float(std::pow(10, (l.GetMaxShortTerm() - 3.010299956639812) / 20)));
  EXPECT_EQ(LoudnessHelper::GetLevel(&l, 2),
            float(std::pow(10, (l.GetHighLoudness() - 3.010299956639812) / 20)));
}

TEST(LoudnessHelper, SpeakerMasksByChannelCount)
{
  // Indexed by channel count. Counts without a layout of their own (0, 7 and 9) get the stereo
  // mask 0x3.
  const quint64 masks[] = {0x3, 0x80000, 0x3, 0x7, 0x33, 0x37, 0x3f, 0x3, 0x737, 0x3};
  for (int channels = 0; channels < 10; ++channels)
    EXPECT_EQ(LoudnessHelper::ChannelMaskForCount(channels), masks[channels]) << channels;
  TSamplePattern pattern;
  pattern.ChannelSet().SetChannelCount(6);
  EXPECT_EQ(LoudnessHelper::ChannelMaskForCount(pattern), 0x3fu);
}

TEST(LoudnessHelper, TheReferenceIsASettingThatKeepsItsValueWhenMissing)
{
  const TReference reference(-16.0f);
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "General");
  LoudnessHelper::WriteSettings(out);
  // Changed between writing and reading, so that only a real read can bring -16 back.
  SetReferenceLoudness(-31.0f);
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  LoudnessHelper::ReadSettings(in);
  EXPECT_EQ(GetReferenceLoudness(), -16.0f);
  // A stream without the setting must leave the current value, here -18, alone.
  TTaggedOutputStream empty(TTaggedStream::kBinaryMode, "General");
  TTaggedInputStream missing(TTaggedStream::kBinaryMode, empty.GetAsByteArray());
  SetReferenceLoudness(-18.0f);
  LoudnessHelper::ReadSettings(missing);
  EXPECT_EQ(GetReferenceLoudness(), -18.0f);
}

TEST(LoudnessTexts, ValuesAndTheirDistanceToTheReference)
{
  const TReference reference(-23.0f);
  struct Case
  {
    int mode;
    float lufs;
    const char* text;
  };
  // Mode 0 adds the distance to the reference, mode 1 puts a plus before positive values and mode
  // 2 leaves it out. The distance is rounded like the value: -30.26 lies 7.26 below -23 and reads
  // 7.3.
  const Case cases[] = {
      {0, -23.04f, "-23.0 LUFS (as reference)"},
      {0, -16.0f, "-16.0 LUFS (reference + 7.0 LU)"},
      {0, -30.26f, "-30.3 LUFS (reference - 7.3 LU)"},
      {0, -144.0f, "-"}, // no value: no distance
      {0, -300.0f, "-"},
      {1, -16.0f, "-16.0 LUFS"},
      {1, 2.5f, "+2.5 LUFS"},
      {2, 2.5f, "2.5 LUFS"},
      {1, 60.0f, "+\u221e LUFS"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LoudnessText(1, "-", c.mode, c.lufs), QString::fromUtf8(c.text)) << c.mode << " " << c.lufs;
  // The reference is looked up at each call, so the same -16 now reads as the reference itself.
  SetReferenceLoudness(-16.0f);
  EXPECT_EQ(LoudnessText(1, "-", 0, -16.0f), "-16.0 LUFS (as reference)");
}

TEST(LoudnessTexts, BroadcastExtensionFields)
{
  const TReference reference(-23.0f);
  BextChunk record;
  BextChunk::Clear(record);
  // The fields hold hundredths: -2300 is -23.0. The type picks the unit (0 LUFS, 1 LU, 2 dB), and
  // the last argument is the mode, which adds a distance only to LUFS values.
  EXPECT_EQ(BextLoudnessText(record, -2300, 0, "-", 1), "-23.0 LUFS");
  EXPECT_EQ(BextLoudnessText(record, -2300, 0, "-", 0), "-23.0 LUFS (as reference)");
  EXPECT_EQ(BextLoudnessText(record, 1250, 1, "-", 0), "+12.5 LU");
  EXPECT_EQ(BextLoudnessText(record, 1250, 1, "-", 2), "12.5 LU");
  EXPECT_EQ(BextLoudnessText(record, -50, 2, "-", 0), "-0.5 dB");
  // An unknown type and a field marked as not set both give an empty text, not the "-" passed in.
  EXPECT_EQ(BextLoudnessText(record, -50, 3, "-", 0), "");
  EXPECT_EQ(BextLoudnessText(record, BextChunk::kLoudnessNotSet, 0, "-", 0), "");
  // Loudness fields came with version 2 of the broadcast extension, so in a version 1 record they
  // are ignored whatever they hold.
  record.version = 1;
  for (int type = 0; type < 3; ++type)
    EXPECT_EQ(BextLoudnessText(record, -2300, type, "-", 0), "") << type;
}
