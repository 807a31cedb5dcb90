/*
 * Checks the value types that describe audio: channel sets, channel layouts, sample patterns and
 * frame ranges. A channel set ties a count, a bit mask, a class and a type together, and a sample
 * pattern combines such a set with a format, a rate and an interleaving flag. The test of types
 * changes one set step by step, so its later expectations rest on the earlier calls.
 */
#include "model/audio/AudioTypes.h"
#include "model/audio/TChannelLayout.h"
#include "model/audio/TSamplePattern.h"

#include <gtest/gtest.h>

TEST(ChannelSet, ConstructionRecountsOrBuildsTheMask)
{
  // A count of -1 is derived from the mask, 0b1011 giving 3; a count of 4 with a zero mask instead
  // fills the lowest four bits, giving 0xF.
  const TChannelSet fromMask(-1, 0b1011, 0, 0);
  EXPECT_EQ(fromMask.GetChannelCount(), 3);
  EXPECT_EQ(fromMask.GetMask(), 0b1011u);
  const TChannelSet fromCount(4, 0, 0, 0);
  EXPECT_EQ(fromCount.GetMask(), 0xFu);
  const TChannelSet both(2, 0b110, 0, 0);
  EXPECT_EQ(both.GetMask(), 0b110u);
  EXPECT_EQ(both.GetChannelCount(), 2);
  EXPECT_TRUE(both.HasChannel(1));
  EXPECT_FALSE(both.HasChannel(0));
  // Channel 64 lies past the last bit of a 64-bit mask, and shifting by 64 is undefined in C++, so
  // the range has to be tested before a shift.
  EXPECT_FALSE(both.HasChannel(64));
  EXPECT_EQ(CountBits64(~quint64(0)), 64);
  EXPECT_EQ(CountBits8(0x1FF), 8);
}

TEST(ChannelSet, TypesFollowTheClass)
{
  TChannelSet set;
  set.SetChannelCount(2);
  EXPECT_EQ(set.GetType(false), TChannelSet::kTypeStereo);
  EXPECT_EQ(set.GetType(true), TChannelSet::kTypeStereo);
  set.SetMask(0x7);
  EXPECT_EQ(set.GetChannelCount(), 3);
  EXPECT_EQ(set.GetType(false), TChannelSet::kTypeOther);

  // A named layout keeps its type whatever the flag.
  set.SetLayoutType(TChannelSet::kTypeMono);
  EXPECT_EQ(set.GetClass(), 1);
  EXPECT_EQ(set.GetChannelCount(), 1);
  EXPECT_EQ(set.GetMask(), 1u);
  EXPECT_EQ(set.GetType(true), TChannelSet::kTypeMono);
  // Class -1 keeps class and type.
  set.SetMask(0x3, -1);
  EXPECT_EQ(set.GetClass(), 1);
  EXPECT_EQ(set.GetType(false), TChannelSet::kTypeMono);
  EXPECT_EQ(set.GetChannelCount(), 2);

  // A class-0 set built by hand with a stale type answers from its count only
  // when asked to.
  const TChannelSet stale(1, 1, 0, 7);
  EXPECT_EQ(stale.GetType(false), 7);
  EXPECT_EQ(stale.GetType(true), TChannelSet::kTypeMono);
  EXPECT_EQ(TChannelSet(2, 3).GetDefaultElementFlags(), 16);
  EXPECT_EQ(TChannelSet(3, 0).GetDefaultElementFlags(), 0);
}

TEST(ChannelLayout, GroupsPairsAndNames)
{
  TChannelLayout stereo, mono, other;
  stereo.SetType(1);
  mono.SetType(0);
  other.SetType(10000);
  // Starting at 9, a value none of the calls below should answer, makes an output left unwritten
  // show up.
  int position = 9, size = 9;
  EXPECT_EQ(stereo.GetChannelGroup(1, &position, &size), 0);
  EXPECT_EQ(position, 1);
  EXPECT_EQ(size, 2);
  EXPECT_EQ(mono.GetChannelGroup(0, &position, &size), 0);
  EXPECT_EQ(size, 1);
  EXPECT_EQ(mono.GetChannelGroup(1, &position, &size), -1);
  EXPECT_EQ(position, -1);
  EXPECT_EQ(size, 0);
  int first = 9, second = 9;
  mono.GetChannelPair(0, &first, &second);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, -1);
  other.GetChannelPair(0, &first, &second);
  EXPECT_EQ(first, -1);

  EXPECT_EQ(mono.GetChannelName(0), "M");
  EXPECT_EQ(stereo.GetChannelName(1), "R");
  EXPECT_EQ(stereo.GetChannelName(0, true), "L-R");
  EXPECT_EQ(stereo.GetChannelName(0, false, true), "-L");
  EXPECT_EQ(other.GetChannelName(1), "Rf");
  EXPECT_EQ(other.GetChannelName(0, true, true), "-Lf-Rf");
}

TEST(SamplePattern, ConstructionEqualityAndSizes)
{
  const TSamplePattern empty;
  EXPECT_EQ(empty.GetChannelCount(), 0);
  EXPECT_EQ(empty.GetFormatCode(), 0);
  EXPECT_TRUE(empty.IsInterleaved());

  TSamplePattern a(-1, 2, true, 48000);
  EXPECT_EQ(a.GetFormatCode(), kFormatInt16LE);
  EXPECT_EQ(a.GetChannelMask(), 3u);
  EXPECT_EQ(a.GetBytesPerFrame(), 4);
  EXPECT_EQ(a.GetBytesForFrames(10), 40);
  EXPECT_EQ(a.CountChannelsInMask(~quint64(0)), 2);
  // Of the bits 1 and 2 in 0x6, just bit 1 belongs to the stereo mask 3, so the count is 1.
  EXPECT_EQ(a.CountChannelsInMask(0x6), 1);

  TSamplePattern b = a;
  b.Format().bits = 99; // the bit count follows from the code and is not compared
  EXPECT_TRUE(a == b);
  // The result tells whether the rate changed, hence true for 48000 to 44100 and false for the
  // repeat.
  EXPECT_TRUE(b.SetSampleRate(44100));
  EXPECT_FALSE(b.SetSampleRate(44100));
  EXPECT_FALSE(a == b);

  // Without interleaving a frame's bytes are those of one channel, 4 for 24 bits held in 32, while
  // the size for 2 frames covers all three channels: 2 * 4 * 3 = 24.
  TSamplePattern planar(kFormatInt24In32LE, TChannelSet(3, 0), false, 96000);
  EXPECT_EQ(planar.GetBytesPerFrame(), 4);
  EXPECT_EQ(planar.GetBytesForFrames(2), 24);

  const TSamplePattern& def = DefaultSamplePattern();
  EXPECT_EQ(def.GetChannelCount(), 2);
  EXPECT_EQ(def.GetChannelMask(), 3u);
  EXPECT_EQ(def.ChannelSet().GetClass(), 0);
  EXPECT_EQ(def.GetFormatCode(), kFormatInt16LE);
  EXPECT_EQ(def.Format().bits, 16);
  EXPECT_EQ(def.GetSampleRate(), 44100);
  EXPECT_TRUE(def.IsInterleaved());
}

TEST(SamplePattern, Texts)
{
  struct Case
  {
    qint32 rate;
    const char* kHz;
  };
  for (const Case& c : {Case{44100, "44.1 kHz"}, Case{48000, "48 kHz"}, Case{22050, "22.05 kHz"},
                        Case{96000, "96 kHz"}, Case{11025, "11.025 kHz"}}) {
    const TSamplePattern p(kFormatInt16LE, 2, true, c.rate);
    EXPECT_EQ(p.GetSampleRateText(true), c.kHz);
  }
  EXPECT_EQ(TSamplePattern(kFormatInt16LE, 2, true, 44100).GetLongDescription(), "Stereo, 16 bit, 44.1 kHz");
  EXPECT_EQ(TSamplePattern(kFormatFloat32LE, 1, true, 48000).GetLongDescription(),
            "Mono, 32 bit Float, 48 kHz");
  EXPECT_EQ(TSamplePattern(kFormatSigned8, 1, true, 8000).GetDescription(), "Mono 8 bit");
  EXPECT_EQ(TSamplePattern(kFormatUlaw8, 1, true, 8000).GetDescription(), "Mono ulaw");
  EXPECT_EQ(TSamplePattern(kFormatAlaw8, 2, true, 8000).GetDescription(), "Stereo alaw");
  EXPECT_EQ(TSamplePattern(kFormatFloat32LE, 1, true, 8000).GetDescription(), "Mono 32 bit float");
  EXPECT_EQ(TSamplePattern(kFormatFloat64BE, 1, true, 8000).GetDescription(true), "Mono 64 bit F");
  EXPECT_EQ(TSamplePattern(kFormatInt24LE, 6, true, 8000).GetDescription(), "6 ch 24 bit");
}

TEST(AudioTypes, MetaTypesAndFrameRanges)
{
  // Called twice because registering again must do no harm; afterwards the names resolve to the
  // ids of the underlying qint64 and bool.
  RegisterAudioCoreMetaTypes();
  RegisterAudioCoreMetaTypes();
  EXPECT_EQ(QMetaType::type("frame_t"), qMetaTypeId<qint64>());
  EXPECT_EQ(QMetaType::type("BUserAction"), qMetaTypeId<bool>());

  EXPECT_TRUE(TFrameRange().IsEmpty());
  // Both ends are inclusive: 10 to 19 is 19 - 10 + 1 = 10 frames, and an end one below the start
  // gives 0.
  EXPECT_EQ(TFrameRange(10, 19).Length(), 10);
  EXPECT_EQ(TFrameRange(5, 4).Length(), 0);
}
