/*
 * Checks that a preset is brought into line with a chosen file type, a source stream or a whole
 * document. Three made-up codecs are registered beside the built-in types, so limits on channels
 * and bit depths can be tested without real encoders. ConformToFileType corrects the preset and
 * fills the choice lists on request, whereas CompleteFromSource and MatchSource fill in values
 * from a stream or document. Settings left behind by a change of type are held in TFileDataMemory,
 * a single shared instance, so the fixture empties it around each test.
 */
#include "model/file/EAudioFileType.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/formats/TFileDataMemory.h"
#include "model/formats/TFormatMatchSource.h"
#include "model/formats/tests/TFakeSampleRateSettings.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

constexpr int kMonoCodec = 7101;     // a codec that writes one channel only
constexpr int kMaskedCodec = 7102;   // 16 and 24 bits
constexpr int kLosslessCodec = 7103; // 8, 16 and 24 bits, a type of its own

// Corrects the wishes passed in through the pointers, either of which may be null. The channel
// count becomes 1 whatever was asked, but the rate is filled in only when it is 0: 0 becomes
// 32000, while 44100 stays.
int32_t MonoOnly(int32_t* rate, int32_t* channels)
{
  if (channels)
    *channels = 1;
  if (rate && *rate == 0)
    *rate = 32000;
  return 2;
}

// Describes the codec at the given index and returns 1, or returns 0 past the last one. The shared
// flags are assigned before the switch, so the cases can add their own with |=.
int32_t TestCodecs(int32_t index, const FIO_THostInfo*, FIO_TFormatInfo* info)
{
  info->flags = kFioCanRead | kFioCanWrite;
  std::strcpy(info->defaultExtension, "tst");
  std::strcpy(info->writeExtensions, "tst");
  switch (index) {
  case 0:
    info->id = kMonoCodec;
    info->flags |= kFioCompresses;
    info->encoderCan = MonoOnly;
    std::strcpy(info->key, "mono");
    return 1;
  case 1:
    info->id = kMaskedCodec;
    // One mask bit for each depth: 0x2 is 16 bits and 0x8 is 24. The lossless codec's 0xb adds 0x1
    // for 8 bits.
    info->bitDepths = 0x2 | 0x8;
    std::strcpy(info->key, "masked");
    return 1;
  case 2:
    info->id = kLosslessCodec;
    // This flag sets the lossless codec apart from the masked one: in BitDepthsByFormat an
    // unsupported depth without a source becomes 0 here but stays as it is there.
    info->flags |= kFioRestrictedBitDepths;
    info->bitDepths = 0xb;
    std::strcpy(info->key, "lossless");
    return 1;
  default:
    return 0;
  }
}

// Keeps the order of the list and drops the texts, so one comparison checks both the choices and
// their sequence.
std::vector<qint64> Values(const TFormatChoiceList& list)
{
  std::vector<qint64> values;
  for (const TFormatChoice& choice : list)
    values.push_back(choice.value);
  return values;
}

// Negative bits mean floating point, so -32 is a 32-bit float stream.
TSamplePattern Source(int channels, int bits = 16, int rate = 44100)
{
  return TSamplePattern(SampleFormatFromBits(bits, 1), channels, true, rate);
}

// The type is reset first so that the values set after it stand. The keep flags are on in a new
// preset and must be switched off for the given channel mode, rate and depth to count as fixed
// choices.
TAudioFileFormatConfig Fixed(int type, int format, int mode, int rate, int bits)
{
  TAudioFileFormatConfig preset;
  preset.ResetToType(type);
  preset.SetFormat(format);
  preset.SetChannelMode(mode);
  preset.SetSampleRate(rate);
  preset.SetBits(bits);
  preset.SetKeepChannels(false);
  preset.SetKeepRate(false);
  preset.SetKeepBits(false);
  return preset;
}

class FormatConform : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The memory outlives a single test; without clearing it, settings remembered by one test
    // could turn up in another.
    TFileDataMemory::Instance().Clear();
    RegisterFioFormats(TestCodecs);
  }
  void TearDown() override
  {
    DeleteFioFormats();
    TFileDataMemory::Instance().Clear();
  }
};

} // namespace

// Type 10001 stands for matching the source file. It has no choices of its own, so the lists come
// back empty, and only the flag turns it into Wave.
TEST_F(FormatConform, MatchSourceTypeStaysOrBecomesWave)
{
  TAudioFileFormatConfig preset;
  TFormatChoiceList formats, channels, rates;
  preset.ConformToFileType(10001, 10001, nullptr, false, nullptr, nullptr, 0, &formats, &channels, &rates);
  EXPECT_EQ(preset.FileType(), 10001);
  EXPECT_EQ(preset.Format(), 10001);
  EXPECT_EQ(preset.ChannelMode(), 0);
  EXPECT_EQ(preset.SampleRate(), 0);
  EXPECT_TRUE(formats.IsEmpty() && channels.IsEmpty() && rates.IsEmpty());

  preset.ConformToFileType(10001, 10001, nullptr, false, nullptr, nullptr,
                           TAudioFileFormatConfig::kConformMatchToWave);
  EXPECT_EQ(preset.FileType(), kFileTypeWave);
  EXPECT_EQ(preset.Format(), kFileTypeWave);
}

TEST_F(FormatConform, WaveFormatsAreSortedAndUnknownOnesBecomePcm)
{
  TAudioFileFormatConfig preset;
  TFormatChoiceList formats;
  // Format 12 is not among those offered for Wave, so PCM takes its place. The list is ordered by
  // text and not by value, which puts AAC, value 27, first.
  preset.ConformToFileType(kFileTypeWave, 12, nullptr, false, nullptr, nullptr, 0, &formats);
  EXPECT_EQ(preset.Format(), kFileTypeWave);
  ASSERT_EQ(formats.Count(), 8);
  EXPECT_EQ(formats[0].text, "AAC");
  EXPECT_EQ(formats[1].text, "ADPCM (Microsoft)");
  EXPECT_EQ(formats[0].value, 27);

  // A format that Wave can hold is left alone.
  preset.ConformToFileType(kFileTypeWave, kFileTypeMpeg2, nullptr, false);
  EXPECT_EQ(preset.Format(), kFileTypeMpeg2);
}

TEST_F(FormatConform, SwitchingAwayAndBackRestoresSettingsAndMetadata)
{
  TAudioFileFormatConfig preset;
  preset.ConformToFileType(kFileTypeWave, kFileTypeMpeg3, nullptr, false);
  preset.SetEncoderSettings("mp3 settings");
  preset.SetBits(-32);
  preset.SetMetadata("wave metadata");

  // The switch leaves both blobs empty, so what returns further down does not come from the preset
  // itself but from what was remembered on leaving.
  preset.ConformToFileType(kFileTypeAiff, kFileTypeAiff, nullptr, false);
  EXPECT_TRUE(preset.EncoderSettings().isEmpty());
  EXPECT_TRUE(preset.Metadata().isEmpty());
  preset.SetMetadata("aiff metadata");

  // Coming back with the same type and format restores the encoder settings and the depth as well
  // as the metadata.
  preset.ConformToFileType(kFileTypeWave, kFileTypeMpeg3, nullptr, false);
  EXPECT_EQ(preset.EncoderSettings(), "mp3 settings");
  EXPECT_EQ(preset.Bits(), -32);
  EXPECT_EQ(preset.Metadata(), "wave metadata");

  preset.ConformToFileType(kFileTypeAiff, kFileTypeAiff, nullptr, false);
  EXPECT_EQ(preset.Metadata(), "aiff metadata");
}

TEST_F(FormatConform, ChannelChoicesFollowTheSourceAndTheCodec)
{
  const TSamplePattern mono = Source(1);
  TFormatChoiceList channels;
  // Dual mono, 7, is not offered for a mono source, so the mode falls to 3, the mono mix. The
  // remaining choices are match, mono mix and stereo.
  TAudioFileFormatConfig wave = Fixed(kFileTypeWave, kFileTypeWave, 7, 0, 16);
  wave.ConformToFileType(kFileTypeWave, kFileTypeWave, &mono, true, nullptr, nullptr, 0, nullptr, &channels);
  EXPECT_EQ(Values(channels), (std::vector<qint64>{0, 3, 6}));
  EXPECT_EQ(channels[0].text, "Match Input Stream (Currently Mono)");
  EXPECT_EQ(wave.ChannelMode(), 3);

  // For this type and a mono source even stereo is missing from the list, so 6 becomes 3 too.
  TAudioFileFormatConfig ulaw = Fixed(kFileTypeUlaw, kFileTypeUlaw, 6, 8000, 0);
  ulaw.ConformToFileType(kFileTypeUlaw, kFileTypeUlaw, &mono, true, nullptr, nullptr, 0, nullptr, &channels);
  EXPECT_EQ(Values(channels), (std::vector<qint64>{0, 3}));
  EXPECT_EQ(ulaw.ChannelMode(), 3);

  const TSamplePattern stereo = Source(2);
  // MonoOnly allows one channel, so left and right on their own are offered, yet all three modes
  // end at the mono mix. The flag takes choice 0, matching the input, out of the list.
  for (int mode : {1, 2, 6}) {
    TAudioFileFormatConfig preset = Fixed(kMonoCodec, kMonoCodec, mode, 0, 16);
    preset.ConformToFileType(kMonoCodec, kMonoCodec, &stereo, true, nullptr, nullptr,
                             TAudioFileFormatConfig::kConformNoChannelMatch, nullptr, &channels);
    EXPECT_EQ(preset.ChannelMode(), 3) << mode;
    EXPECT_EQ(Values(channels), (std::vector<qint64>{1, 2, 3, 4, 5})) << mode;
  }
}

TEST_F(FormatConform, TelephonyRates)
{
  const TSamplePattern source = Source(1);
  TAudioFileFormatConfig preset = Fixed(kFileTypeUlaw, kFileTypeUlaw, 3, 44100, 0);
  TFormatChoiceList rates;
  {
    // The fake answer exists for this one call; its 11025 joins the two rates the list has anyway.
    TFakeSampleRateSettings answer(11025);
    preset.ConformToFileType(kFileTypeUlaw, kFileTypeUlaw, &source, true, nullptr, nullptr, 0, nullptr,
                             nullptr, &rates);
  }
  EXPECT_EQ(Values(rates), (std::vector<qint64>{6000, 8000, 11025}));
  EXPECT_EQ(preset.SampleRate(), 44100); // no codec to choose another

  // A codec without a match for the rate chooses its own.
  TAudioFileFormatConfig codec = Fixed(kMonoCodec, kMonoCodec, 3, 44101, 16);
  // The preset's rate differs from the source's by 1 Hz. The list still names the source's 44100,
  // while the preset gets the rate MonoOnly fills in.
  codec.ConformToFileType(kMonoCodec, kMonoCodec, &source, true, nullptr, nullptr, 0, nullptr, nullptr,
                          &rates);
  EXPECT_EQ(codec.SampleRate(), 32000);
  EXPECT_EQ(rates[0].text, "Match Input Stream (Currently 44100 Hz)");
}

TEST_F(FormatConform, BitDepthsByFormat)
{
  struct Case
  {
    int type, bits;
    bool withSource;
    int expected;
  };
  // With a 24-bit source an unsupported depth moves to one the format has: 12 becomes 16 for the
  // masked codec, 20 becomes 24, and 12 becomes float for AIFF. Without a source the built-in
  // types and the restricted codec fall back to 0, which means match, and the masked codec keeps
  // what it was given. Supported depths such as 16 for the lossless type stay.
  const Case cases[] = {
      {kFileTypeAu, -32, true, 24},      {kFileTypeAu, 20, true, 24},       {kFileTypeAiff, 12, true, -32},
      {kFileTypeAiff, 20, true, 20},     {kFileTypeAiff, 12, false, 0},     {kFileTypeLossless, 20, true, 24},
      {kFileTypeLossless, 20, false, 0}, {kFileTypeLossless, 16, true, 16}, {kMaskedCodec, 12, true, 16},
      {kMaskedCodec, 20, true, 24},      {kMaskedCodec, 12, false, 12},     {kMaskedCodec, 20, false, 20},
      {kLosslessCodec, -32, true, 24},   {kLosslessCodec, -32, false, 0},
  };
  const TSamplePattern source = Source(2, 24);
  for (const Case& c : cases) {
    TAudioFileFormatConfig preset = Fixed(c.type, c.type, 6, 44100, c.bits);
    preset.ConformToFileType(c.type, c.type, c.withSource ? &source : nullptr, c.withSource);
    EXPECT_EQ(preset.Bits(), c.expected) << c.type << " " << c.bits << " " << c.withSource;
  }

  TAudioFileFormatConfig au = Fixed(kFileTypeAu, kFileTypeAu, 6, 44100, 16);
  TFormatChoiceList bits;
  au.ConformToFileType(kFileTypeAu, kFileTypeAu, &source, true, nullptr, nullptr, 0, nullptr, nullptr,
                       nullptr, &bits);
  // Neither 20 bits nor float is offered, in line with the first two rows of the table above.
  EXPECT_EQ(Values(bits), (std::vector<qint64>{0, 8, 16, 24}));
  EXPECT_EQ(bits[0].text, "Match Source File (currently 24 bit)");
}

// A registered type has itself as its only format. Its records are handed out through the
// optionals, and the extension comes from the codec's description.
TEST_F(FormatConform, RegisteredTypeOffersItsOwnFormat)
{
  TAudioFileFormatConfig preset;
  TFormatChoiceList formats;
  std::optional<FIO_TFormatInfo> typeRecord, formatRecord;
  preset.ConformToFileType(kLosslessCodec, kLosslessCodec, nullptr, false, &typeRecord, &formatRecord, 0,
                           &formats);
  ASSERT_EQ(formats.Count(), 1);
  EXPECT_EQ(formats[0].text, "Compressed (lossless)");
  ASSERT_TRUE(typeRecord.has_value() && formatRecord.has_value());
  EXPECT_EQ(formatRecord->id, kLosslessCodec);
  EXPECT_EQ(preset.Extension(), "tst");

  // The optionals still hold the codec from the call before; a type without a registered codec has
  // to empty them.
  preset.ConformToFileType(kFileTypeAiff, kFileTypeAiff, nullptr, false, &typeRecord, &formatRecord);
  EXPECT_FALSE(typeRecord.has_value() || formatRecord.has_value());
}

// Conforming must reach a stable result in one step, otherwise a preset would change each time it
// is conformed again. The second call starts from the type and format the first one settled on.
TEST_F(FormatConform, ConformingTwiceChangesNothing)
{
  struct Case
  {
    int type, format, mode, rate, bits;
    bool keep;
    int sourceChannels;
  };
  const Case cases[] = {
      {kFileTypeWave, kFileTypeWave, 0, 0, 0, true, 2},
      {kFileTypeWave, kFileTypeMpeg3, 7, 48000, 16, false, 2},
      {kFileTypeAu, kFileTypeAu, 6, 44100, -32, false, 1},
      {kFileTypeUlaw, kFileTypeUlaw, 6, 44100, 16, false, 2},
      {kMonoCodec, kMonoCodec, 6, 44100, 16, true, 2},
      {kMaskedCodec, kMaskedCodec, 10, 96000, 12, false, 6},
      {kLosslessCodec, kLosslessCodec, 9, 0, -32, true, 4},
      {kFileTypeLossless, kFileTypeLossless, 3, 0, 20, false, 1},
  };
  for (const Case& c : cases) {
    for (bool useSource : {true, false}) {
      const TSamplePattern source = Source(c.sourceChannels, 24, 48000);
      TAudioFileFormatConfig preset = Fixed(c.type, c.format, c.mode, c.rate, c.bits);
      preset.SetKeepChannels(c.keep);
      preset.SetKeepRate(c.keep);
      preset.SetKeepBits(c.keep);
      // The source is passed in both rounds, and the flag alone decides whether it is used.
      preset.ConformToFileType(c.type, c.format, &source, useSource);
      const TAudioFileFormatConfig once = preset;
      preset.ConformToFileType(preset.FileType(), preset.Format(), &source, useSource);
      EXPECT_EQ(preset.Compare(once), 0) << c.type << " " << useSource;
      // Compare passes over channel modes, rates and depths that both presets keep from the
      // source, so these are checked one by one.
      EXPECT_EQ(preset.ChannelMode(), once.ChannelMode()) << c.type;
      EXPECT_EQ(preset.SampleRate(), once.SampleRate()) << c.type;
      EXPECT_EQ(preset.Bits(), once.Bits()) << c.type;
      EXPECT_EQ(preset.Extension(), once.Extension()) << c.type;
    }
  }
}

TEST_F(FormatConform, CompletingFromStreamValues)
{
  // 32-bit integer codes are not taken for floating point.
  TAudioFileFormatConfig integer32 = Fixed(kMonoCodec, kMonoCodec, 6, 0, 32);
  integer32.SetKeepBits(true);
  integer32.CompleteFromSource(nullptr, 2, 44100, 0x40000 | 0x105);
  EXPECT_EQ(integer32.Bits(), 32);
  // Wave PCM offers no 32-bit integer depth.
  TAudioFileFormatConfig wave32 = Fixed(kFileTypeWave, kFileTypeWave, 6, 0, 32);
  wave32.SetKeepBits(true);
  wave32.CompleteFromSource(nullptr, 2, 44100, 0x40000 | 0x105);
  EXPECT_EQ(wave32.Bits(), -32);

  // A new preset keeps everything from its source, so depth and rate come from the stream, and one
  // channel gives mode 3.
  TAudioFileFormatConfig kept;
  kept.CompleteFromSource(nullptr, 1, 22050, SampleFormatFromBits(24, 1));
  EXPECT_EQ(kept.Bits(), 24);
  EXPECT_EQ(kept.SampleRate(), 22050);
  EXPECT_EQ(kept.ChannelMode(), 3);

  // Nothing says which type to match when no document is given, so the preset becomes Wave with 16
  // bits and loses its metadata; two channels give stereo.
  TAudioFileFormatConfig matching;
  matching.ResetToType(10001);
  matching.SetMetadata("meta");
  matching.CompleteFromSource(nullptr, 2, 48000, 0);
  EXPECT_EQ(matching.FileType(), kFileTypeWave);
  EXPECT_EQ(matching.Bits(), 16);
  EXPECT_EQ(matching.ChannelMode(), 6);
  EXPECT_TRUE(matching.Metadata().isEmpty());
}

TEST_F(FormatConform, MatchingADocument)
{
  TFormatMatchSource montage;
  montage.kind = TFormatMatchSource::kMontage;
  montage.montageMetadata = "montage";
  montage.stream = Source(2, -32, 48000);
  // The montage's metadata has the layout of its own output format: chunks
  // for Wave, which Wave, MPEG Layer-3 and AAC files take; comments for
  // FLAC, which the formats that write comments take and Wave does not.
  struct Case
  {
    int ownFormat, format, metadataMode;
    QByteArray expected;
  };
  // Mode 1 writes no metadata, 2 takes the document's and 3 keeps the preset's own. When mode 2
  // meets a layout the format cannot take, the result is empty and does not fall back to "own".
  const Case cases[] = {
      {kFileTypeWave, kFileTypeWave, 2, "montage"},    {kFileTypeWave, kFileTypeMpeg3, 2, "montage"},
      {kFileTypeWave, kFileTypeAac, 2, "montage"},     {kFileTypeWave, kFileTypeMpeg2, 2, ""},
      {kFileTypeWave, kFileTypeWave, 3, "own"},        {kFileTypeWave, kFileTypeWave, 1, ""},
      {kFileTypeFlac, kFileTypeFlac, 2, "montage"},    {kFileTypeFlac, kFileTypeOgg, 2, "montage"},
      {kFileTypeFlac, kFileTypeWavPack, 2, "montage"}, {kFileTypeFlac, kFileTypeWave, 2, ""},
      {kFileTypeFlac, kFileTypeMpeg3, 2, ""},          {kFileTypeFlac, kFileTypeFlac, 3, "own"},
  };
  for (const Case& c : cases) {
    montage.montageMetadataFormat = c.ownFormat;
    TAudioFileFormatConfig preset;
    preset.SetFormat(c.format);
    preset.SetMetadataMode(c.metadataMode);
    preset.SetMetadata("own");
    preset.MatchSource(&montage, false);
    EXPECT_EQ(preset.Metadata(), c.expected) << c.ownFormat << " " << c.format << " " << c.metadataMode;
    EXPECT_EQ(preset.Bits(), -32);
    EXPECT_EQ(preset.SampleRate(), 48000);
    EXPECT_EQ(preset.ChannelMode(), kChannelModeStereo);
  }

  // An audio file written to another, untagged type keeps its metadata to itself.
  TFormatMatchSource wave;
  wave.fileType = TFileTypeInfo(kFileTypeWave, kFileTypeWave);
  wave.fileType.properties.SetMetadata("wave");
  wave.hasPhysicalFile = true;
  wave.stream = Source(6, 24, 96000);
  TAudioFileFormatConfig aiff;
  aiff.ResetToType(kFileTypeAiff);
  aiff.MatchSource(&wave, true);
  EXPECT_TRUE(aiff.Metadata().isEmpty());
  EXPECT_EQ(aiff.ChannelMode(), kChannelModeMultiChannel) << "one file of all six channels";
  EXPECT_EQ(aiff.Bits(), 24);
  // The same source without a file on disk passes its metadata on, even to AIFF.
  wave.hasPhysicalFile = false;
  aiff.MatchSource(&wave, true);
  EXPECT_EQ(aiff.Metadata(), "wave");

  // "Match the source" takes the document's own format.
  TAudioFileFormatConfig matching;
  matching.ResetToType(10001);
  // Type and format differ on purpose: the preset takes the source's format, Alaw, for both of its
  // own fields, not the Wave type around it.
  wave.fileType = TFileTypeInfo(kFileTypeWave, kFileTypeAlaw);
  matching.MatchSource(&wave, false);
  EXPECT_EQ(matching.FileType(), kFileTypeAlaw);
  EXPECT_EQ(matching.Format(), kFileTypeAlaw);

  TAudioFileFormatConfig completed;
  // The stream code is 0 here as well, but the document supplies the depth: its stream is 32-bit
  // float, where the call without a document ended at 16 bits.
  completed.CompleteFromSource(&montage, 2, 48000, 0);
  EXPECT_EQ(completed.Bits(), -32);
}
