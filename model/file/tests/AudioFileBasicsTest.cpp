/*
 * Checks the basic value types behind opening audio files: the block size chosen from mode and
 * request, the settings for headerless files, and the type info of files without a registered
 * format. The settings are taken through sample patterns, tagged streams, preset bytes and
 * cloning, and compared with what went in. Their comparison ignores the mode, so the tests check
 * that field separately wherever it matters.
 */
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "model/audio/TSamplePattern.h"
#include "model/file/EAudioFileType.h"
#include "model/file/HeaderlessAudioFileConfig.h"
#include "model/file/TFileAccessOptions.h"
#include "model/file/TFileTypeInfo.h"

#include <gtest/gtest.h>

TEST(FileAccessOptions, BlockSizeByModeAndRequest)
{
  struct TCase
  {
    uint32_t mode;
    int64_t size;
    int64_t expected;
  };
  // A positive request is expected back unchanged, as with 5000. For zero or negative ones the
  // mode counts too: -1000 gives 32768 under 0x85 but 65536 under 0x86, and under 0x85 a request
  // of -100000 gives 65536.
  const TCase cases[] = {
      {0x85, -1000, 32768},  {0x85, -100000, 65536}, {0x86, -1000, 65536}, {0x25, 0, 32768},
      {0x85, 5000, 5000},    {9, -1000, 65536},      {0x45, 0, 65536},     {0x25, -40000, 32768},
      {0x15, -40000, 32768}, {0x05, -40000, 65536},
  };
  for (const TCase& c : cases) {
    TFileAccessOptions options;
    options.Init(c.mode, c.size, TFileAccessOptions::kNoLimit, 2);
    EXPECT_EQ(options.blockSize, c.expected) << std::hex << c.mode << std::dec << " " << c.size;
    EXPECT_EQ(options.mode, c.mode);
  }
}

TEST(SpecialAudioFileConfig, FormatsFromAndToPatterns)
{
  struct TCase
  {
    int index;
    bool littleEndian;
    int32_t code;
  };
  // Index 4 appears in both byte orders, giving 0x8105 and 0x8106. The indexes 12 and -1 lie
  // outside 0 to 9 and must give the same codes as index 4 in their byte order.
  const TCase cases[] = {
      {0, false, 0x2180}, {1, true, 0x2140},   {2, false, 0x2104},  {3, true, 0x2108},  {4, true, 0x8105},
      {4, false, 0x8106}, {5, true, 0x10205},  {6, false, 0x20106}, {7, true, 0x40105}, {8, false, 0x40112},
      {9, true, 0x80111}, {12, false, 0x8106}, {-1, true, 0x8105},
  };
  for (const TCase& c : cases) {
    TSpecialAudioFileConfig settings;
    settings.sampleFormat = c.index;
    settings.littleEndian = c.littleEndian;
    EXPECT_EQ(settings.SampleFormatCode(), c.code) << c.index;
    TSamplePattern pattern;
    // The pattern works out the code by a path of its own, and both paths have to agree.
    pattern.SetFromRawFileConfig(44100, 1, c.index, c.littleEndian);
    EXPECT_EQ(pattern.GetFormatCode(), c.code) << c.index;
    // Only indexes in range can make the round trip: 12 gives the code of index 4, so it would
    // come back as 4.
    if (c.index >= 0 && c.index <= 9) {
      const TSpecialAudioFileConfig back(pattern, 2);
      EXPECT_EQ(back.sampleFormat, c.index);
      EXPECT_EQ(back.mode, 2);
    }
  }
  // Any other code reads as 16-bit little-endian.
  const TSpecialAudioFileConfig other(TSamplePattern(0x20505, 2, true, 96000), 2);
  EXPECT_EQ(other.sampleFormat, 4);
  EXPECT_TRUE(other.littleEndian);
  EXPECT_EQ(other.channelCount, 2);
  EXPECT_EQ(other.sampleRate, 96000);
}

TEST(SpecialAudioFileConfig, ComparesWithoutTheModeAndStoresItsTags)
{
  TSpecialAudioFileConfig a;
  TSpecialAudioFileConfig b;
  // A differing mode alone must leave the two equal, while the tail size set below must tell them
  // apart.
  b.mode = 1;
  EXPECT_EQ(a, b);
  b.tailSize = 4;
  EXPECT_NE(a, b);

  TSpecialAudioFileConfig stored;
  stored.sampleRate = 22050;
  stored.channelCount = 2;
  stored.sampleFormat = 6;
  stored.headerSize = 100;
  stored.tailSize = 4;
  stored.extension = "pcm";
  stored.littleEndian = false;
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("SpecialAudioFile"));
  stored.WriteState(out);
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  ASSERT_TRUE(in.IsValid());
  TSpecialAudioFileConfig read;
  read.RestoreState(in);
  EXPECT_EQ(read, stored);
  // Needs its own check, because the equality above would hold with any mode.
  EXPECT_EQ(read.mode, TSpecialAudioFileConfig::kModeAsk); // not stored

  // A missing tag leaves the field as it was.
  TTaggedOutputStream partial(TTaggedStream::kBinaryMode, QStringLiteral("SpecialAudioFile"));
  // Only the sample rate is written, so the header size of 100 and the extension must survive from
  // the copy.
  partial.SetValue(8000, "sr");
  TTaggedInputStream partialIn(TTaggedStream::kBinaryMode, partial.GetAsByteArray());
  TSpecialAudioFileConfig kept = stored;
  kept.RestoreState(partialIn);
  EXPECT_EQ(kept.sampleRate, 8000);
  EXPECT_EQ(kept.headerSize, 100);
  EXPECT_EQ(kept.extension, QByteArray("pcm"));
}

TEST(FileTypeInfo, RecordsWithoutARegisteredFormat)
{
  const TFileTypeInfo raw(2, 2);
  EXPECT_EQ(raw.format, nullptr);
  // Masked to the one flag, so other sample flags do not affect the result. Type 2 is expected to
  // be big-endian, type 3 below not.
  EXPECT_EQ(raw.properties.sampleFlags & kFioSampleBigEndian, uint32_t(kFioSampleBigEndian));
  EXPECT_EQ(raw.key, QByteArray("raw"));
  const TFileTypeInfo wave(3, 3);
  EXPECT_EQ(wave.properties.sampleFlags & kFioSampleBigEndian, 0u);
  EXPECT_EQ(wave.key, QByteArray("wav"));
  EXPECT_EQ(wave.options[4], 1);
}

TEST(SpecialAudioFileConfig, IsAPresetOfItsOwnKind)
{
  TSpecialAudioFileConfig settings;
  EXPECT_EQ(settings.Kind(), QStringLiteral("SpecialAudioFile"));
  EXPECT_EQ(settings.Folder(), QStringLiteral("Presets/SpecialAudioFile"));
  settings.sampleRate = 96000;
  settings.sampleFormat = 8;
  settings.mode = 1;
  settings.SetTitle(QStringLiteral("Float dumps"));
  TSpecialAudioFileConfig read;
  // Asserted rather than expected, as the comparisons below mean nothing if the bytes were not
  // read.
  ASSERT_TRUE(read.FromBytes(settings.ToBytes()));
  EXPECT_EQ(read, settings);
  EXPECT_EQ(read.GetTitle(), QStringLiteral("Float dumps"));
  const auto copy = settings.Clone();
  // A clone carries the mode along, unlike the stored tags. The cast is needed to reach the field
  // through what Clone returns.
  EXPECT_EQ(static_cast<TSpecialAudioFileConfig&>(*copy).mode, 1);
  EXPECT_TRUE(settings.ResetToDefaults());
  EXPECT_EQ(settings, TSpecialAudioFileConfig());
  // The comparison with a fresh object cannot show that the mode was reset from 1, so it is
  // checked here.
  EXPECT_EQ(settings.mode, TSpecialAudioFileConfig::kModeAsk);
}
