#include "model/audio/TSampleFormat.h"
#include "model/audio/TSamplePattern.h"
#include "model/audio/tests/TestAudioCorePreferences.h"

#include <gtest/gtest.h>

TEST(SampleFormat, UpdateBitsFromSizeFlag)
{
  struct Case
  {
    qint32 code, expectedCode, bits, bytes;
  };
  for (const Case& c :
       {Case{0x2140, 0x2140, 8, 1}, Case{0x4105, 0x4105, 12, 2}, Case{0x8106, 0x8106, 16, 2},
        Case{0x10205, 0x10205, 20, 3}, Case{0x20105, 0x20105, 24, 3}, Case{0x20505, 0x20505, 24, 4},
        Case{0x40111, 0x40111, 32, 4}, Case{0x80112, 0x80112, 64, 8}, Case{0, 0x8105, 16, 2},
        Case{-1, 0x8105, 16, 2}, Case{-2, -2, 0, 0}}) {
    TSampleFormat format;
    format.code = c.code;
    format.UpdateBits();
    EXPECT_EQ(format.code, c.expectedCode) << std::hex << c.code;
    EXPECT_EQ(format.bits, c.bits) << std::hex << c.code;
    EXPECT_EQ(format.GetBytesPerSample(), c.bytes) << std::hex << c.code;
  }
  EXPECT_EQ(TSampleFormat(kFormatFloat64BE).GetSignedBits(), -64);
  EXPECT_EQ(TSampleFormat(kFormatInt24BE).GetSignedBits(), 24);
}

TEST(SampleFormat, CodesFromBitCounts)
{
  struct Case
  {
    int bits;
    qint32 little, big;
  };
  // Little-endian order (byte-order flag 1) makes 8-bit samples unsigned.
  for (const Case& c : {Case{8, 0x2108, 0x2104}, Case{16, 0x8105, 0x8106}, Case{20, 0x10205, 0x10206},
                        Case{24, 0x20105, 0x20106}, Case{32, 0x40105, 0x40106}, Case{-32, 0x40111, 0x40112},
                        Case{-64, 0x80111, 0x80112}, Case{12, 0x8105, 0x8105}, Case{0, 0x8105, 0x8105}}) {
    EXPECT_EQ(SampleFormatFromBits(c.bits, 1), c.little) << c.bits;
    EXPECT_EQ(SampleFormatFromBits(c.bits, 3), c.little) << c.bits;
    EXPECT_EQ(SampleFormatFromBits(c.bits, 2), c.big) << c.bits;
    TSampleFormat format;
    format.SetFromBits(c.bits, 2);
    EXPECT_EQ(format.code, c.big);
  }
  EXPECT_EQ(SampleFormatCodeFromBits(8, true, false), 0x2104);
  EXPECT_EQ(SampleFormatCodeFromBits(8, false, true), 0x2108);
  EXPECT_EQ(SampleFormatCodeFromBits(-32, true, false), 0x40112);
}

TEST(SampleFormat, TextsAndFileFormatQuestions)
{
  EXPECT_EQ(SampleFormatBitsText(-32), "32 bit Float");
  EXPECT_EQ(SampleFormatBitsText(-64), "64 bit Float");
  EXPECT_EQ(SampleFormatBitsText(24), "24 bit");
  EXPECT_EQ(SampleFormatBitsText(12), "16 bit");

  for (int n = 0; n < 25; ++n) {
    const bool inPlace =
        n == 1 || n == 2 || n == 3 || n == 4 || n == 5 || n == 12 || n == 15 || n == 17 || n == 22;
    EXPECT_EQ(IsInPlaceAccessibleFormat(n), inPlace) << n;
    EXPECT_EQ(IsBigEndianFormat(n), n == 2 || n == 4 || n == 5 || n == 12) << n;
  }
  EXPECT_TRUE(IsUnsignedPcmFormat(3, 8));
  EXPECT_FALSE(IsUnsignedPcmFormat(3, 16));
  EXPECT_FALSE(IsUnsignedPcmFormat(4, 8));
}

namespace {
} // namespace

TEST(SampleFormat, NormalizeBitDepth)
{
  EXPECT_EQ(NormalizeBitDepth(8), 16);
  EXPECT_EQ(NormalizeBitDepth(16), 16);
  EXPECT_EQ(NormalizeBitDepth(12), 12);
  for (int bits : {20, 24, 32, -32, -64})
    EXPECT_EQ(NormalizeBitDepth(bits), 24) << bits;

  TRestoredAudioCorePreferences restored;
  AudioCorePreferences().SetProcessesAt32Bits(true);
  EXPECT_EQ(NormalizeBitDepth(24), 32);
  EXPECT_EQ(NormalizeBitDepth(-32), 32);
  EXPECT_EQ(NormalizeBitDepth(16), 16);
  SetThirtyTwoBitProcessingOverride(true);
  EXPECT_EQ(NormalizeBitDepth(24), 24);
  SetThirtyTwoBitProcessingOverride(false);
  AudioCorePreferences().SetProcessesAt32Bits(false);
  EXPECT_EQ(NormalizeBitDepth(24), 24);
}

TEST(SamplePattern, RawFileSettingsTable)
{
  struct Case
  {
    int index;
    qint32 little, big;
  };
  for (const Case& c : {Case{0, 0x2180, 0x2180}, Case{1, 0x2140, 0x2140}, Case{2, 0x2104, 0x2104},
                        Case{3, 0x2108, 0x2108}, Case{4, 0x8105, 0x8106}, Case{5, 0x10205, 0x10206},
                        Case{6, 0x20105, 0x20106}, Case{7, 0x40105, 0x40106}, Case{8, 0x40111, 0x40112},
                        Case{9, 0x80111, 0x80112}, Case{42, 0x8105, 0x8106}}) {
    for (bool little : {true, false}) {
      TSamplePattern pattern = DefaultSamplePattern();
      pattern.SetFromRawFileConfig(22050, 1, c.index, little);
      EXPECT_EQ(pattern.GetFormatCode(), little ? c.little : c.big) << c.index << " " << little;
      EXPECT_EQ(pattern.Format().bits, SampleBitsOfCode(pattern.GetFormatCode()));
      EXPECT_EQ(pattern.GetSampleRate(), 22050);
      EXPECT_EQ(pattern.GetChannelCount(), 1);
      EXPECT_EQ(pattern.GetChannelMask(), 1u);
    }
  }
}
