/*
 * Checks the preset as a value: its defaults, stored form, comparison, titles and the figures
 * derived from it. Stored bytes are made in two ways, by the preset itself through Written and tag
 * by tag through HandWritten, and ReadBack turns either into a new preset, so writing and reading
 * are tested apart from each other. Two sub-presets can be linked to a preset and receive its
 * encoder settings and metadata at set moments. The later tests cover sample patterns, sizes,
 * extensions, channel modes and the separate stream of metadata options.
 */
#include "foundation/core/TTaggedSectionScope.h"
#include "foundation/core/TextConstants.h"
#include "model/file/EAudioFileType.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/MetaDataProcessOptions.h"
#include "model/formats/RiffMetadata.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/formats/TPseudoConfig.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Writer and reader must use the same section name, or the restore finds nothing.
const char* const kSection = "fmt";

QByteArray Written(const TAudioFileFormatConfig& preset)
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Test");
  preset.WriteState(out, kSection, 0);
  return out.GetAsByteArray();
}

// When the section is not found the result is simply a default preset, since a failed restore
// changes nothing.
TAudioFileFormatConfig ReadBack(const QByteArray& bytes, bool* found = nullptr)
{
  TTaggedInputStream in(TTaggedStream::kBinaryMode, bytes);
  TAudioFileFormatConfig preset;
  const bool ok = preset.RestoreState(in, kSection, 0);
  if (found)
    *found = ok;
  return preset;
}

// A section written by hand, the way older versions or other writers leave it.
template <typename Fill> QByteArray HandWritten(Fill fill)
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Test");
  {
    // The inner block ends the section before the bytes are taken; otherwise the stream would be
    // copied while its section is still open.
    TTaggedSectionScope scope(out, kSection);
    fill(out);
  }
  return out.GetAsByteArray();
}

// Uses the program's own parenthesis constants, so the expected titles follow the same spacing as
// the real ones.
QString WaveTitle(const QString& format)
{
  return QStringLiteral("Wav") + g_openParenthesisEx + format + g_closeParenthesis;
}

} // namespace

TEST(FormatPreset, DefaultIsWavePcmMatchingTheSource)
{
  const TAudioFileFormatConfig preset;
  EXPECT_EQ(preset.FileType(), kFileTypeWave);
  EXPECT_EQ(preset.Format(), kFileTypeWave);
  EXPECT_EQ(preset.Extension(), "wav");
  // Channel mode, rate and bits of 0 all mean that the source decides, which agrees with the three
  // keep flags being on.
  EXPECT_EQ(preset.ChannelMode(), 0);
  EXPECT_EQ(preset.SampleRate(), 0);
  EXPECT_EQ(preset.Bits(), 0);
  EXPECT_EQ(preset.MetadataMode(), 2);
  EXPECT_EQ(preset.ResamplingQuality(), -1);
  EXPECT_TRUE(preset.KeepChannels() && preset.KeepRate() && preset.KeepBits());
  EXPECT_TRUE(MetaDataProcess::IsDefault(preset.ProcessOptions()));
  EXPECT_EQ(preset.GetFormatIdentifier(), "wav");
  EXPECT_EQ(preset.ContentsToTitle(), WaveTitle("PCM"));
  EXPECT_EQ(preset.Kind(), "AudioFileFormat");
  EXPECT_EQ(preset.Folder(), "Presets/AudioFileFormat/Master");
}

// The bytes are compared as a whole, so a renamed tag, another value type or a changed order
// breaks the test just as it would change stored presets.
TEST(FormatPreset, StoredFormKeepsItsTagsInOrder)
{
  TAudioFileFormatConfig preset;
  preset.SetFileType(kFileTypeWave);
  preset.SetFormat(kFileTypeMpeg3);
  preset.SetChannelMode(kChannelModeDualMono);
  preset.SetSampleRate(48000);
  preset.SetBits(24);
  preset.SetMetadataMode(3);
  preset.SetKeepChannels(false);
  preset.SetKeepRate(false);
  preset.SetKeepBits(false);
  preset.SetEncoderSettings("ENC-BLOB");
  preset.SetMetadata("META");
  preset.SetContextName("Recorder");
  preset.SetProcessOptions({1, 0, 1, 0, 0, 0, 1});
  preset.SetTitle("Mine");

  // The same values written tag by tag, in the order files have them.
  const QByteArray expected = HandWritten([](TTaggedOutputStream& out) {
    {
      // The title sits in a section of its own, which has to close before the preset's values
      // follow.
      TTaggedSectionScope base(out, "bas");
      out.SetValue(QStringLiteral("Mine"), "tit");
    }
    out.SetValue(3, "fty");
    // The type is still 3, Wave; 8 is the MPEG Layer-3 format inside it.
    out.SetValue(8, "ffo");
    out.SetValue(7, "cha");
    out.SetValue(48000, "sr");
    out.SetValue(24, "bit");
    out.SetValue(3, "mdp");
    out.SetValue(false, "chm");
    out.SetValue(false, "sri");
    out.SetValue(false, "bai");
    out.SetValue(QByteArray("ENC-BLOB"), "enc");
    out.SetValue(QByteArray("META"), "att");
    out.SetValue("wav", "ext");
    out.SetValue("Recorder", "con");
    TTaggedSectionScope options(out, "pop");
    // The tags stand in the order of the option members, so the values here repeat the list given
    // to SetProcessOptions.
    const char* tags[] = {"128", "RPG", "md5", "ixm", "cmk", "usi", "umi"};
    const bool values[] = {true, false, true, false, false, false, true};
    for (int i = 0; i < 7; ++i)
      out.SetValue(values[i], tags[i]);
  });
  EXPECT_EQ(Written(preset), expected);

  const TAudioFileFormatConfig back = ReadBack(Written(preset));
  EXPECT_EQ(back.Compare(preset), 0);
  // Title and context name do not count in Compare, so a result of 0 says nothing about them and
  // they need checks of their own.
  EXPECT_EQ(back.Metadata(), "META");
  EXPECT_EQ(back.ContextName(), "Recorder");
  EXPECT_EQ(back.GetTitle(), "Mine");
  EXPECT_FALSE(back.KeepBits());
}

TEST(FormatPreset, EmptyBlobsAreNotWritten)
{
  TTaggedInputStream in(TTaggedStream::kBinaryMode, Written(TAudioFileFormatConfig()));
  ASSERT_TRUE(in.MoveDown(kSection));
  // The fallback comes back only when the tag is absent; a blob stored empty would give an empty
  // array instead.
  EXPECT_EQ(in.GetValue(QByteArray("missing"), "enc"), "missing");
  EXPECT_EQ(in.GetValue(QByteArray("missing"), "att"), "missing");
}

// A value of 0 means match the source, so its keep flag reads as true even if false was stored.
// Other values use the stored flag, and a missing flag counts as false: 44100 without flags is a
// fixed rate.
TEST(FormatPreset, ReadingForcesKeepFlagsForValuesOfZero)
{
  struct Case
  {
    const char* name;
    int channelMode, rate, bits;
    bool writeFlags, storedFlags;
    bool keepChannels, keepRate, keepBits;
  };
  const Case cases[] = {
      {"zeros with false flags", 0, 0, 0, true, false, true, true, true},
      {"zeros without flags", 0, 0, 0, false, false, true, true, true},
      {"values without flags", 6, 44100, 16, false, false, false, false, false},
      {"values with true flags", 6, 44100, 16, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    const QByteArray bytes = HandWritten([&](TTaggedOutputStream& out) {
      out.SetValue(c.channelMode, "cha");
      out.SetValue(c.rate, "sr");
      out.SetValue(c.bits, "bit");
      if (c.writeFlags) {
        out.SetValue(c.storedFlags, "chm");
        out.SetValue(c.storedFlags, "sri");
        out.SetValue(c.storedFlags, "bai");
      }
    });
    const TAudioFileFormatConfig preset = ReadBack(bytes);
    EXPECT_EQ(preset.KeepChannels(), c.keepChannels) << c.name;
    EXPECT_EQ(preset.KeepRate(), c.keepRate) << c.name;
    EXPECT_EQ(preset.KeepBits(), c.keepBits) << c.name;
    // The section holds neither type nor metadata mode, so both keep their defaults.
    EXPECT_EQ(preset.FileType(), kFileTypeWave) << c.name;
    EXPECT_EQ(preset.MetadataMode(), 2) << c.name;
  }
}

TEST(FormatPreset, MissingSectionChangesNothing)
{
  TAudioFileFormatConfig preset;
  preset.SetFileType(kFileTypeAiff);
  preset.SetBits(24);
  // The stream does contain a section, but under another name than the one asked for.
  TTaggedInputStream in(TTaggedStream::kBinaryMode, HandWritten([](TTaggedOutputStream&) {}));
  EXPECT_FALSE(preset.RestoreState(in, "other", 0));
  EXPECT_EQ(preset.FileType(), kFileTypeAiff);
  EXPECT_EQ(preset.Bits(), 24);
}

TEST(FormatPreset, LegacyId3TagOfMp3PresetsBecomesAChunk)
{
  // An ID3v1 tag is 128 bytes long and starts with "TAG", followed by the title at offset 3.
  QByteArray tag(128, '\0');
  tag.replace(0, 3, "TAG");
  tag.replace(3, 5, "Title");
  const QByteArray bytes = HandWritten([&](TTaggedOutputStream& out) {
    // Format 8, MPEG Layer-3, is what triggers the conversion; the blob itself looks the same in
    // both halves of the test.
    out.SetValue(8, "ffo");
    out.SetValue(tag, "att");
  });
  const TAudioFileFormatConfig mp3 = ReadBack(bytes);
  EXPECT_EQ(RiffMetadata::FindChunk(mp3.Metadata(), "id31"), tag);

  // Any other format keeps the blob as it is.
  const TAudioFileFormatConfig pcm =
      ReadBack(HandWritten([&](TTaggedOutputStream& out) { out.SetValue(tag, "att"); }));
  EXPECT_EQ(pcm.Metadata(), tag);
}

TEST(FormatPreset, ReadingWithLinkFlagsFeedsTheLinkedSubPresets)
{
  TAudioFileFormatConfig source;
  source.SetEncoderSettings("settings");
  source.SetMetadata("metadata");
  const QByteArray bytes = Written(source);

  TAudioFileFormatConfig owner;
  TPseudoConfig encoding(&owner, TPseudoConfig::EKind::kEncoding),
      attributes(&owner, TPseudoConfig::EKind::kAttributes);
  TAudioFileFormatConfig preset;
  preset.LinkEncoding(&encoding);
  preset.LinkAttributes(&attributes);
  TTaggedInputStream in(TTaggedStream::kBinaryMode, bytes);
  // The last argument asks the restore to pass the blobs on to the linked sub-presets.
  ASSERT_TRUE(preset.RestoreState(in, kSection, 0, 1));
  EXPECT_EQ(encoding.GetBlob(), "settings");
  EXPECT_EQ(attributes.GetBlob(), "metadata");
}

// The order matters: the target's sub-presets must receive the new blobs while they are still
// linked, because the assignment then replaces the links with the source's, which are null here.
TEST(FormatPreset, AssignmentFeedsTheTargetsLinksBeforeTakingTheSourcesLinks)
{
  TAudioFileFormatConfig owner;
  TPseudoConfig encoding(&owner, TPseudoConfig::EKind::kEncoding),
      attributes(&owner, TPseudoConfig::EKind::kAttributes);
  TAudioFileFormatConfig target;
  target.LinkEncoding(&encoding);
  target.LinkAttributes(&attributes);
  TAudioFileFormatConfig source;
  source.SetEncoderSettings("enc");
  source.SetMetadata("att");
  target = source;
  EXPECT_EQ(encoding.GetBlob(), "enc");
  EXPECT_EQ(attributes.GetBlob(), "att");
  EXPECT_EQ(target.EncodingLink(), nullptr);

  // The assignment dropped this link, so it is set again to show that a reset also reaches the
  // sub-preset, with an empty blob.
  target.LinkEncoding(&encoding);
  target.ResetToType(kFileTypeAiff);
  EXPECT_TRUE(encoding.GetBlob().isEmpty());
}

// 2 means another type or format, 1 a difference in the settings, and 0 that the presets count as
// equal. Values that both presets take from the source are ignored even when they differ.
TEST(FormatPreset, CompareRules)
{
  struct Case
  {
    const char* name;
    void (*change)(TAudioFileFormatConfig& a, TAudioFileFormatConfig& b);
    int expected;
  };
  // New presets have all keep flags on, so the "kept" rows need no preparation, and the "not kept"
  // rows must switch the flag off in both. With the flag off in just one preset, the flags
  // themselves are the difference.
  const Case cases[] = {
      {"same", [](auto&, auto&) {}, 0},
      {"other type", [](auto&, auto& b) { b.SetFileType(kFileTypeAiff); }, 2},
      {"other format", [](auto&, auto& b) { b.SetFormat(kFileTypeMpeg3); }, 2},
      {"bits differ, both kept", [](auto& a, auto& b) { a.SetBits(16), b.SetBits(24); }, 0},
      {"bits differ, not kept",
       [](auto& a, auto& b) { a.SetKeepBits(false), b.SetKeepBits(false), a.SetBits(16), b.SetBits(24); }, 1},
      {"one keeps bits", [](auto&, auto& b) { b.SetKeepBits(false); }, 1},
      {"rates differ, not kept",
       [](auto& a, auto& b) { a.SetKeepRate(false), b.SetKeepRate(false), b.SetSampleRate(48000); }, 1},
      {"modes differ, kept", [](auto&, auto& b) { b.SetChannelMode(6); }, 0},
      {"modes differ, not kept",
       [](auto& a, auto& b) { a.SetKeepChannels(false), b.SetKeepChannels(false), b.SetChannelMode(6); }, 1},
      {"options",
       [](auto&, auto& b) {
         b.SetProcessOptions({1, 0, 0, 0, 1, 0, 0});
       },
       1},
      {"metadata, inherited", [](auto& a, auto& b) { a.SetMetadata("x"), b.SetMetadata("y"); }, 0},
      {"metadata, own",
       [](auto& a, auto& b) {
         // The metadata counts here because mode 3 makes it the preset's own; in the default mode
         // 2 it is replaced by the source's and so is ignored.
         a.SetMetadataMode(3), b.SetMetadataMode(3), a.SetMetadata("x"), b.SetMetadata("y");
       },
       1},
      {"metadata modes", [](auto&, auto& b) { b.SetMetadataMode(1); }, 1},
      {"extension case", [](auto&, auto& b) { b.SetExtension("WAV"); }, 1},
      {"encoder settings", [](auto&, auto& b) { b.SetEncoderSettings("x"); }, 1},
      {"context and quality do not count",
       [](auto&, auto& b) { b.SetContextName("c"), b.SetResamplingQuality(3), b.SetTitle("t"); }, 0},
  };
  for (const Case& c : cases) {
    TAudioFileFormatConfig a, b;
    c.change(a, b);
    EXPECT_EQ(a.Compare(b), c.expected) << c.name;
  }
}

TEST(FormatPreset, Titles)
{
  struct Case
  {
    int type, format, mode, rate, bits;
    QString title;
  };
  const QString sep = QStringLiteral(" / ");
  // Parts with the value 0 are left out: mode 7 with no rate or bits ends after "Dual Mono".
  // Matching the source hides even the rate and bits that are set, and a type or format without a
  // name gives an empty title instead of the remaining parts.
  const Case cases[] = {
      {3, 3, 6, 44100, 24, WaveTitle("PCM") + sep + "Stereo" + sep + "44100 Hz" + sep + "24 bit"},
      {3, 3, 7, 0, 0, WaveTitle("PCM") + sep + "Dual Mono"},
      {3, 3, 1, 0, -32, WaveTitle("PCM") + sep + "L-channel" + sep + "32 bit Float"},
      {3, 15, 0, 8000, 0, WaveTitle("Ulaw") + sep + "8000 Hz"},
      {4, 4, 0, 0, 16, "Aiff" + sep + "16 bit"},
      {10001, 10001, 6, 44100, 16, "Match Source File"},
      {1, 1, 99, 0, 0, ""},
      {3, 0, 6, 0, 0, ""},
  };
  for (const Case& c : cases) {
    TAudioFileFormatConfig preset;
    preset.SetFileType(c.type);
    preset.SetFormat(c.format);
    preset.SetChannelMode(c.mode);
    preset.SetSampleRate(c.rate);
    preset.SetBits(c.bits);
    EXPECT_EQ(preset.BuildTitle(false, true), c.title) << c.type << "/" << c.format;
  }
  TAudioFileFormatConfig raw;
  // This type has a descriptive name, which the title uses when the first argument is true.
  raw.ResetToType(kFileTypeRawBE);
  EXPECT_EQ(raw.BuildTitle(true, false), "Raw Audio File format (big endian)");
}

TEST(FormatPreset, PresetsFromSamplePatterns)
{
  struct Case
  {
    qint32 code;
    int channels;
    bool forProcessing;
    int type, mode, bits;
    const char* extension;
  };
  // The second argument of SampleFormatFromBits picks the type: 1 leads to Wave and 0 to AIFF. For
  // processing the type is Wave whatever the byte order, and depths become 32-bit float, so 16, 24
  // and -64 all give -32; 32-bit integers alone keep their depth.
  const Case cases[] = {
      {SampleFormatFromBits(16, 1), 2, false, kFileTypeWave, 6, 16, "wav"},
      {SampleFormatFromBits(16, 1), 6, false, kFileTypeWave, 10, 16, "wav"}, // all six channels
      {SampleFormatFromBits(16, 0), 1, false, kFileTypeAiff, 3, 16, "aif"},
      {SampleFormatFromBits(16, 0), 2, true, kFileTypeWave, 6, -32, "wav"},
      {SampleFormatFromBits(24, 1), 2, true, kFileTypeWave, 6, -32, "wav"},
      {SampleFormatFromBits(-64, 1), 2, true, kFileTypeWave, 6, -32, "wav"},
      {SampleFormatFromBits(32, 1), 2, true, kFileTypeWave, 6, 32, "wav"},
  };
  for (const Case& c : cases) {
    const TAudioFileFormatConfig preset(TSamplePattern(c.code, c.channels, true, 96000), c.forProcessing);
    EXPECT_EQ(preset.FileType(), c.type) << c.code;
    EXPECT_EQ(preset.Format(), c.type) << c.code;
    EXPECT_EQ(preset.ChannelMode(), c.mode) << c.code;
    EXPECT_EQ(preset.Bits(), c.bits) << c.code;
    EXPECT_EQ(preset.Extension(), c.extension) << c.code;
    EXPECT_EQ(preset.SampleRate(), 96000);
    // A pattern describes an actual stream, so its values are fixed and nothing is left to match.
    EXPECT_FALSE(preset.KeepChannels() || preset.KeepRate() || preset.KeepBits());
  }
}

TEST(FormatPreset, PresetFromFileTypeRecord)
{
  TFileTypeInfo info(kFileTypeAiff, kFileTypeAiff);
  // One channel becomes the mono mix mode.
  info.properties.channels = 1;
  info.properties.sampleRate = 22050;
  info.properties.bitsPerSample = 24;
  info.properties.SetMetadata("meta");
  info.options = {0, 1, 0, 0, 0, 0, 0};
  const TAudioFileFormatConfig preset(info);
  EXPECT_EQ(preset.FileType(), kFileTypeAiff);
  EXPECT_EQ(preset.ChannelMode(), kChannelModeMonoMix);
  EXPECT_EQ(preset.SampleRate(), 22050);
  EXPECT_EQ(preset.Bits(), 24);
  EXPECT_EQ(preset.Metadata(), "meta");
  EXPECT_EQ(preset.ProcessOptions(), info.options);
  EXPECT_EQ(preset.Extension(), "aif");
  // Unlike a preset made from a pattern, this one still has its keep flag for the depth on, next
  // to the recorded 24 bits.
  EXPECT_TRUE(preset.KeepBits());
}

TEST(FormatPreset, DerivedCodesPatternsAndSizes)
{
  TAudioFileFormatConfig au;
  au.ResetToType(kFileTypeAu);
  au.SetBits(8);
  // In this type 8 bits mean u-law and not linear samples, while the 16-bit codes are big-endian.
  EXPECT_EQ(au.GetSampleFormatCode(), kFormatUlaw8);
  au.SetBits(16);
  EXPECT_TRUE(IsBigEndianCode(au.GetSampleFormatCode()));

  TAudioFileFormatConfig wave;
  wave.SetChannelMode(kChannelModeStereo);
  wave.SetBits(16);
  wave.SetSampleRate(44100);
  EXPECT_EQ(wave.EstimateFileBytes(0, 2), 0);
  // 1000 frames of 2 channels at 2 bytes each are 4000 bytes; no frames give 0, with no allowance
  // for a header.
  EXPECT_EQ(wave.EstimateFileBytes(1000, 2), 4000);
  // Stereo fixes the count, so the six channels offered are ignored and the pattern has two.
  const TSamplePattern pattern = wave.GetSamplePattern(6);
  EXPECT_EQ(pattern.GetChannelCount(), 2);
  EXPECT_EQ(pattern.GetFormatCode(), SampleFormatFromBits(16, 1));
  EXPECT_EQ(pattern.GetSampleRate(), 44100);

  wave.SetChannelMode(kChannelModeMultiMono);
  // This mode follows the source and counts all six channels, although they go to separate files.
  EXPECT_EQ(wave.GetSamplePattern(6).GetChannelCount(), 6);
  // The byte count covers all channels together: 1200 / (6 * 2) is 100 frames.
  EXPECT_EQ(wave.FramesForByteCount(1200, 6, false), 100);
  wave.SetBits(20);
  EXPECT_EQ(wave.FramesForByteCount(1800, 6, false), 100); // 20 bits take 3 bytes

  const TFileProperties properties = wave.GetFileProperties(6);
  EXPECT_EQ(properties.channels, 6);
  EXPECT_EQ(properties.sampleFlags & kFioSampleInPlace, uint32_t(kFioSampleInPlace));
  EXPECT_EQ(properties.sampleFlags & kFioSampleBigEndian, 0u);
}

// A preset left to match its input writes as many channels as it is given,
// whatever its type; the modes that choose a count keep theirs.
TEST(FormatPreset, MatchingPresetsWriteTheSourcesChannels)
{
  // With no source channels known, matching falls back to 2. Mono mix and stereo ignore the
  // source, so stereo gives 2 even for one channel.
  struct TCase
  {
    int mode;
    int source;
    int written;
  } const cases[] = {{kChannelModeMatchInput, 1, 1},  {kChannelModeMatchInput, 2, 2},
                     {kChannelModeMatchInput, 6, 6},  {kChannelModeMatchInput, 0, 2},
                     {kChannelModeMonoMix, 2, 1},     {kChannelModeStereo, 1, 2},
                     {kChannelModeMultiChannel, 6, 6}};
  for (int type : {kFileTypeWave, kFileTypeAiff}) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "type " << type << ", mode " << c.mode << ", " << c.source << " in");
      TAudioFileFormatConfig preset;
      preset.ResetToType(type);
      preset.SetKeepChannels(false);
      // Set after the reset, with the keep flag off, so the channel mode alone decides the count.
      preset.SetChannelMode(c.mode);
      preset.SetBits(16);
      preset.SetSampleRate(44100);
      EXPECT_EQ(preset.GetSamplePattern(c.source).GetChannelCount(), c.written);
    }
  }
}

TEST(FormatPreset, PossibleExtensions)
{
  // The settings blob starts with the container as a 32-bit little-endian number; the remaining
  // bytes stay zero.
  auto aacSettings = [](qint32 container) {
    QByteArray blob(24, '\0');
    qToLittleEndian(container, blob.data());
    return blob;
  };
  QStringList list;
  // Container 2 replaces the offered extensions with "3gp", whereas container 0 makes the call
  // return false.
  EXPECT_TRUE(TAudioFileFormatConfig::PossibleExtensionsOfType("m4a|aac", 27, list, aacSettings(2)));
  EXPECT_EQ(list, QStringList{"3gp"});
  EXPECT_FALSE(TAudioFileFormatConfig::PossibleExtensionsOfType("m4a|aac", 27, list, aacSettings(0)));
  // For this format the given text is split, with semicolon and comma both accepted as separators.
  EXPECT_TRUE(TAudioFileFormatConfig::PossibleExtensionsOfType("a;b,c", 40, list, QByteArray()));
  EXPECT_EQ(list, (QStringList{"a", "b", "c"}));
  // Wave and AIFF bring their own lists, so the text passed in is ignored, whether it is "x" or
  // empty.
  EXPECT_TRUE(TAudioFileFormatConfig::PossibleExtensionsOfType("x", 3, list, QByteArray()));
  EXPECT_EQ(list, QStringList{"wav"});
  EXPECT_TRUE(TAudioFileFormatConfig::PossibleExtensionsOfType("", 4, list, QByteArray()));
  EXPECT_EQ(list, (QStringList{"aif", "aiff", "snd"}));

  TAudioFileFormatConfig aiff;
  aiff.ResetToType(kFileTypeAiff);
  aiff.RefreshFormatInfo();
  // A foreign extension is replaced, a missing one is added, and one that fits apart from its case
  // keeps the user's spelling.
  EXPECT_EQ(aiff.ApplyExtension("/a/b.wav"), "/a/b.aif");
  EXPECT_EQ(aiff.ApplyExtension("/a/b.AIF"), "/a/b.AIF");
  EXPECT_EQ(aiff.ApplyExtension("/a/b"), "/a/b.aif");
}

TEST(FormatPreset, ChannelModeCountsAndKinds)
{
  // Starts at a value no mode produces, which shows that the call really writes it.
  int mono = -1;
  // The result is the number of files and the second argument how many of them are mono: dual mono
  // gives 2 and 2, mode 4 gives 1 and 1, stereo gives 1 and 0.
  EXPECT_EQ(TAudioFileFormatConfig::MonoFileCounts(7, mono), 2);
  EXPECT_EQ(mono, 2);
  EXPECT_EQ(TAudioFileFormatConfig::MonoFileCounts(4, mono), 1);
  EXPECT_EQ(mono, 1);
  EXPECT_EQ(TAudioFileFormatConfig::MonoFileCounts(6, mono), 1);
  EXPECT_EQ(mono, 0);
  // Mode 0 belongs here too, although its channel count depends on the input.
  for (int mode : {0, 1, 5, 7, 8, 11})
    EXPECT_TRUE(TAudioFileFormatConfig::IsMonoWritingChannelMode(mode)) << mode;
  for (int mode : {6, 9, 10})
    EXPECT_FALSE(TAudioFileFormatConfig::IsMonoWritingChannelMode(mode)) << mode;
  // The flag changes the wording for the same mode, and a mode without a name gives an empty text.
  EXPECT_EQ(ChannelModeText(1, true), "Mono");
  EXPECT_EQ(ChannelModeText(1, false), "Left Channel");
  EXPECT_EQ(ChannelModeText(11, false), "");
}

TEST(MetaDataProcessOptions, StandAloneStream)
{
  const TMetaDataProcessOptions set{1, 1, 0, 0, 0, 0, 1};
  // Starting from the defaults lets the comparison show that the values really came from the
  // bytes.
  TMetaDataProcessOptions read = MetaDataProcess::Defaults();
  ASSERT_TRUE(MetaDataProcess::FromByteArray(read, MetaDataProcess::ToByteArray(set)));
  EXPECT_EQ(read, set);

  TTaggedOutputStream other(TTaggedStream::kBinaryMode, "Other");
  MetaDataProcess::WriteState(set, other, "sta");
  // One object goes through all three refused inputs, a stream of another name, no bytes and
  // garbage, and must still hold the defaults at the end.
  TMetaDataProcessOptions untouched = MetaDataProcess::Defaults();
  EXPECT_FALSE(MetaDataProcess::FromByteArray(untouched, other.GetAsByteArray()));
  EXPECT_FALSE(MetaDataProcess::FromByteArray(untouched, QByteArray()));
  EXPECT_FALSE(MetaDataProcess::FromByteArray(untouched, QByteArray("garbage bytes")));
  EXPECT_TRUE(MetaDataProcess::IsDefault(untouched));

  TMetaDataProcessOptions merged = MetaDataProcess::Defaults();
  MetaDataProcess::Merge(merged, set);
  // The fifth option is off in the merged set but on in the result, so it comes from the defaults:
  // merging adds the options that are on and does not switch that one off.
  EXPECT_EQ(merged, (TMetaDataProcessOptions{1, 1, 0, 0, 1, 0, 1}));
}

TEST(FormatPreset, DualMonoWritesTwoMarkedNames)
{
  QStringList names;
  // The marks go between the base name and the extension, so both files keep their type.
  TAudioFileFormatConfig::GetChannelModeFileNames("/a/Take.wav", names, kChannelModeDualMono);
  EXPECT_EQ(names, (QStringList{"/a/Take-L.wav", "/a/Take-R.wav"}));
  // Emptied so that the second result holds nothing from the first call.
  names.clear();
  TAudioFileFormatConfig::GetChannelModeFileNames("/a/Take.wav", names, kChannelModeStereo);
  EXPECT_EQ(names, QStringList{"/a/Take.wav"});
}
