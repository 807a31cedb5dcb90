/*
 * Writes sample patterns to tagged streams in binary and XML mode, reads them back into fresh or
 * already filled patterns, and checks the fallbacks Read applies. The fallback test runs several
 * reads on one pattern, so its later expectations depend on the reads before them. A last test
 * checks the digit grouping of the rate text in Hz.
 */
#include "model/audio/TSamplePattern.h"

#include "foundation/core/TTaggedSectionScope.h"

#include <gtest/gtest.h>

namespace {
const TTaggedStream::EStreamMode kModes[] = {TTaggedStream::kBinaryMode, TTaggedStream::kXmlMode};
}

TEST(SamplePatternStorage, RoundTripInBothModes)
{
  for (auto mode : kModes) {
    // The count of -1 has the mask counted instead: 0b1011 has three bits set, hence the 3
    // channels expected after reading.
    TSamplePattern pattern(kFormatInt24BE, TChannelSet(-1, 0b1011, 1, 7), false, 96000);
    TTaggedOutputStream out(mode, "Test");
    pattern.Write(out, "sp");
    TTaggedInputStream in(mode, out.GetAsByteArray());
    ASSERT_TRUE(in.IsValid());
    TSamplePattern read;
    ASSERT_TRUE(read.Read(in, "sp"));
    EXPECT_TRUE(read == pattern) << mode;
    EXPECT_EQ(read.Format().bits, 24);
    EXPECT_EQ(read.GetChannelCount(), 3);
    EXPECT_EQ(read.ChannelSet().GetType(), 7);
  }
}

TEST(SamplePatternStorage, MissingSectionAndMissingValues)
{
  TTaggedOutputStream out(TTaggedStream::kXmlMode, "Test");
  {
    // A present section whose values are all missing, and a zero rate.
    TTaggedSectionScope empty(out, "empty");
    out.SetValue(1, "unused");
  }
  {
    TTaggedSectionScope bad(out, "bad");
    out.SetValue(0, "sr");
    out.SetValue(false, "int");
  }
  TTaggedInputStream in(TTaggedStream::kXmlMode, out.GetAsByteArray());

  TSamplePattern pattern(kFormatFloat32LE, 1, false, 8000);
  const TSamplePattern before = pattern;
  EXPECT_FALSE(pattern.Read(in, "missing"));
  EXPECT_TRUE(pattern == before);

  // The pattern starts as planar 32-bit float at 8000 Hz, so 16 bits, interleaving and 44100 can
  // come only from Read's fallbacks.
  ASSERT_TRUE(pattern.Read(in, "empty"));
  EXPECT_EQ(pattern.GetFormatCode(), kFormatInt16LE);
  EXPECT_EQ(pattern.Format().bits, 16);
  EXPECT_TRUE(pattern.IsInterleaved());
  EXPECT_EQ(pattern.GetSampleRate(), 44100);
  EXPECT_EQ(pattern.GetChannelCount(), 1); // no channel section: kept

  // The stored rate of 0 ends as 44100, while the stored false must override the interleaving left
  // by the previous read.
  ASSERT_TRUE(pattern.Read(in, "bad"));
  EXPECT_EQ(pattern.GetSampleRate(), 44100);
  EXPECT_FALSE(pattern.IsInterleaved());
}

TEST(SamplePattern, RateTextWithDigitGrouping)
{
  EXPECT_EQ(TSamplePattern(kFormatInt16LE, 2, true, 44100).GetSampleRateText(false), "44,100 Hz");
  EXPECT_EQ(TSamplePattern(kFormatInt16LE, 2, true, 192000).GetSampleRateText(false), "192,000 Hz");
  EXPECT_EQ(TSamplePattern(kFormatInt16LE, 2, true, 800).GetSampleRateText(false), "800 Hz");
}
