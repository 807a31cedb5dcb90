// What every format answers about itself, pinned code by code: the names,
// extensions, lossiness, titles, sample formats, encodings, channel and rate
// rules and metadata layouts that the format dialog, saving and the preset
// titles rely on.
#include "model/audio/TSampleFormat.h"
#include "model/audio/TSamplePattern.h"
#include "model/file/AudioFileFormatRegistry.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TFileProperties.h"
#include "model/file/TFileTypeInfo.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/EChannelMode.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/formats/TPseudoConfig.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The sample format of a preset without a registered record.
enum ESamples : char
{
  kLittle = 'L',
  kBig = 'B',
  kUlaw = 'u',
  kAlaw = 'a',
};

struct TTraitsRow
{
  int code;
  const char* name;         // AudioFileTypeName without a record
  const char* extensions;   // PossibleExtensionsOfType without a record's list
  const char* recordListed; // ... with the record list "a|b"
  const char* renamed;      // ProperExtensionForType of "zzz", writing, without a record
  bool lossy;
  bool writesMetadataChunks; // IsMetadataTaggedFileType
  bool chunkLayout;          // shares the metadata layout of Wave
  bool commentLayout;        // shares the metadata layout of FLAC
  bool storesMarkers;
  const char* titleNamingRaw; // BuildTitle(true, false) of a preset of the code
  const char* title;          // BuildTitle(false, false)
  char samples8;              // GetSampleFormatCode at 8 and 16 bits
  char samples16;
  const char* encodings; // the format dialog's list, sorted, ";"-joined
  bool stereo;           // the channel list offers stereo
  bool telephonyRates;   // the rate list offers 6000 Hz and no "Match Input Stream"
};

const char* const kWaveEncodings = "AAC;ADPCM (Microsoft);ALaw - EU telephony format;MPEG Layer-2;"
                                   "MPEG Layer-3;PCM (uncompressed);ULaw - US telephony format;VOX (ADPCM)";

// Without any registered record: what the built-in formats and the registry
// answer alone.
const TTraitsRow kRows[] = {
    {1, "Unknown", "raw,bin,pcm", "a,b", "raw", false, false, false, false, false,
     "Raw Audio File format (little endian)", "", kLittle, kLittle, "PCM (uncompressed)", true, false},
    {2, "Unknown", "raw,bin,pcm", "a,b", "raw", false, false, false, false, false,
     "Raw Audio File format (big endian)", "", kBig, kBig, "PCM (uncompressed)", true, false},
    {3, "Microsoft Wave", "wav", "wav", "wav", false, true, true, false, true, "Wav (PCM)", "Wav (PCM)",
     kLittle, kLittle, kWaveEncodings, true, false},
    {4, "Apple AIFF", "aif,aiff,snd", "a,b", "aif", false, false, false, false, false, "Aiff", "Aiff", kBig,
     kBig, "PCM (uncompressed)", true, false},
    {5, "Sun/NeXT", "au,snd", "a,b", "au", false, false, false, false, false, "Au", "Au", kUlaw, kBig,
     "PCM (uncompressed)", true, false},
    {6, "Ensoniq Paris", "", "a,b", "zzz", false, false, false, false, false, "", "", kLittle, kLittle,
     "PCM (uncompressed)", true, false},
    {7, "MPEG Layer-2", "", "a,b", "zzz", true, false, true, false, false, "", "", kLittle, kLittle,
     "Compressed (lossy)", true, false},
    {8, "MPEG Layer-3", "", "a,b", "zzz", true, true, true, false, false, "", "", kLittle, kLittle,
     "Compressed (lossy)", true, false},
    {10, "Unknown", "wma", "a,b", "wma", false, false, false, false, false, "WMA", "WMA", kLittle, kLittle,
     "Compressed (lossy)", true, false},
    {11, "Unknown", "", "a,b", "zzz", false, false, false, false, false, "", "", kLittle, kLittle, "", true,
     false},
    {12, "Unknown", "", "a,b", "zzz", false, false, false, false, false, "", "", kBig, kBig,
     "PCM (uncompressed)", true, false},
    {13, "Unknown", "", "a,b", "zzz", false, false, false, false, false, "", "", kLittle, kLittle,
     "Compressed (lossless)", true, false},
    {15, "ulaw (US telephony format)", "ulaw,vox", "a,b", "ulaw", false, false, false, false, false, "Ulaw",
     "Ulaw", kUlaw, kUlaw, "Compressed (lossy)", false, true},
    {16, "Unknown", "", "a,b", "ogg", true, false, false, true, false, "", "", kLittle, kLittle,
     "Compressed (lossy)", true, false},
    {17, "alaw (EU telephony format)", "alaw,vox", "a,b", "alaw", false, false, false, false, false, "Alaw",
     "Alaw", kAlaw, kAlaw, "Compressed (lossy)", false, true},
    {18, "Unknown", "", "a,b", "zzz", false, false, false, false, false, "", "", kLittle, kLittle,
     "Compressed (lossy)", true, false},
    {20, "Unknown", "", "a,b", "zzz", false, false, false, false, false, "", "", kLittle, kLittle,
     "Compressed (lossy)", true, false},
    {21, "Unknown", "", "a,b", "zzz", false, false, false, false, false, "", "", kLittle, kLittle,
     "Alternate (lossless)", true, false},
    {22, "Unknown", "", "a,b", "zzz", false, false, false, false, false, "", "", kLittle, kLittle,
     "PCM (uncompressed)", true, false},
    {25, "Unknown", "", "a,b", "zzz", false, false, false, true, false, "", "", kLittle, kLittle, "", true,
     false},
    {27, "Unknown", "", "a,b", "zzz", true, true, true, false, false, "", "", kLittle, kLittle, "", true,
     false},
    {33, "Unknown", "", "a,b", "zzz", false, false, false, true, false, "", "", kLittle, kLittle, "", true,
     false},
    {10002, "Audio Montage", "", "a,b", "zzz", false, false, false, false, false, "", "", kLittle, kLittle,
     "", true, false},
    {4711, "Unknown", "", "a,b", "zzz", false, false, false, false, false, "", "", kLittle, kLittle, "", true,
     false},
};

qint32 SampleCode(char samples, int bits)
{
  switch (samples) {
  case kBig:
    return SampleFormatFromBits(bits, 0);
  case kUlaw:
    return kFormatUlaw8;
  case kAlaw:
    return kFormatAlaw8;
  default:
    return SampleFormatFromBits(bits, 1);
  }
}

QString Joined(const TFormatChoiceList& list, bool sorted = true)
{
  QStringList texts;
  for (const TFormatChoice& choice : list)
    texts << choice.text;
  if (sorted)
    texts.sort();
  return texts.join(QLatin1Char(';'));
}

bool Offers(const TFormatChoiceList& list, qint64 value)
{
  for (const TFormatChoice& choice : list)
    if (choice.value == value)
      return true;
  return false;
}

QString Extensions(const QByteArray& listed, int code)
{
  QStringList list;
  TAudioFileFormatConfig::PossibleExtensionsOfType(listed, code, list, QByteArray());
  return list.join(QLatin1Char(','));
}

} // namespace

TEST(FormatTraits, EveryCodeAnswersAsItAlwaysDid)
{
  for (const TTraitsRow& row : kRows) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(AudioFileTypeName(row.code), QString::fromUtf8(row.name));
    EXPECT_EQ(Extensions(QByteArray(), row.code), QString::fromUtf8(row.extensions));
    EXPECT_EQ(Extensions("a|b", row.code), QString::fromUtf8(row.recordListed));
    EXPECT_EQ(ProperExtensionForType("zzz", row.code, nullptr, 2, QByteArray()), QByteArray(row.renamed));
    EXPECT_EQ(IsLossyFormat(row.code, QByteArray()), row.lossy);
    EXPECT_EQ(TAudioFileFormatConfig::IsMetadataTaggedFileType(row.code), row.writesMetadataChunks);
    EXPECT_EQ(TAudioFileFormatConfig::SharesMetadataLayout(row.code, kFileTypeWave), row.chunkLayout);
    EXPECT_EQ(TAudioFileFormatConfig::SharesMetadataLayout(kFileTypeFlac, row.code), row.commentLayout);
    EXPECT_EQ(FormatTraitsOf(row.code).storesMarkers, row.storesMarkers);

    TAudioFileFormatConfig preset;
    preset.SetFileType(row.code);
    preset.SetFormat(row.code);
    EXPECT_EQ(preset.BuildTitle(true, false), QString::fromUtf8(row.titleNamingRaw));
    EXPECT_EQ(preset.BuildTitle(false, false), QString::fromUtf8(row.title));
    preset.RefreshFormatInfo();
    for (int bits : {8, 16}) {
      preset.SetBits(bits);
      EXPECT_EQ(preset.GetSampleFormatCode(), SampleCode(bits == 8 ? row.samples8 : row.samples16, bits))
          << bits;
    }

    TFormatChoiceList encodings, channels, rates, bits;
    TAudioFileFormatConfig conformed;
    conformed.ConformToFileType(row.code, row.code, nullptr, false, nullptr, nullptr, 0, &encodings,
                                &channels, &rates, &bits);
    EXPECT_EQ(Joined(encodings), QString::fromUtf8(row.encodings));
    EXPECT_EQ(conformed.Format(), row.code);
    EXPECT_EQ(Offers(channels, kChannelModeStereo), row.stereo);
    EXPECT_EQ(Offers(rates, 6000), row.telephonyRates);
    EXPECT_EQ(Offers(rates, 0), !row.telephonyRates) << "Match Input Stream";
  }
}

TEST(FormatTraits, AWaveFileKeepsTheEncodingsItHoldsAndFallsBackToPcm)
{
  struct TCase
  {
    int requested;
    int kept;
  };
  const TCase cases[] = {{7, 7},   {8, 8},   {15, 15}, {17, 17}, {18, 18},
                         {20, 20}, {27, 27}, {25, 3},  {33, 3},  {4, 3}};
  for (const TCase& c : cases) {
    TAudioFileFormatConfig preset;
    preset.ConformToFileType(kFileTypeWave, c.requested, nullptr, false);
    EXPECT_EQ(preset.Format(), c.kept) << c.requested;
  }
  // The title names the encoding inside the Wave file.
  const struct
  {
    int format;
    const char* title;
  } titles[] = {{3, "Wav (PCM)"}, {15, "Wav (Ulaw)"}, {17, "Wav (Alaw)"}, {8, "Wav ()"}};
  for (const auto& t : titles) {
    TAudioFileFormatConfig preset;
    preset.SetFormat(t.format);
    EXPECT_EQ(preset.BuildTitle(false, false), QString::fromUtf8(t.title)) << t.format;
  }
}

TEST(FormatTraits, AacSettingsChooseItsExtensionsAndItsLosslessProfiles)
{
  auto settings = [](qint32 container, qint32 profile) {
    QByteArray bytes(24, '\0');
    qToLittleEndian<qint32>(container, bytes.data());
    qToLittleEndian<qint32>(profile, bytes.data() + 4);
    return bytes;
  };
  struct TCase
  {
    qint32 container;
    const char* extensions;
  };
  const TCase cases[] = {{1, "m4a,mp4"},  {2, "3gp"},      {3, "aac"}, {4, "aac,adts"},
                         {5, "aac,adts"}, {6, "aac,latm"}, {7, ""},    {0, ""}};
  for (const TCase& c : cases) {
    QStringList list;
    TAudioFileFormatConfig::PossibleExtensionsOfType("aac|mp4", kFileTypeAac, list, settings(c.container, 2));
    EXPECT_EQ(list.join(QLatin1Char(',')), QString::fromUtf8(c.extensions)) << c.container;
  }
  // Settings of another length leave the record's list.
  QStringList list;
  TAudioFileFormatConfig::PossibleExtensionsOfType("aac|mp4", kFileTypeAac, list, QByteArray(8, '\1'));
  EXPECT_EQ(list.join(QLatin1Char(',')), QStringLiteral("aac,mp4"));

  for (qint32 profile : {0, 1, 2, 3, 6})
    EXPECT_TRUE(IsLossyFormat(kFileTypeAac, settings(1, profile))) << profile;
  for (qint32 profile : {4, 5})
    EXPECT_FALSE(IsLossyFormat(kFileTypeAac, settings(1, profile))) << profile;
  // Only AAC reads its settings this way.
  EXPECT_TRUE(IsLossyFormat(kFileTypeMpeg3, settings(1, 4)));
}

TEST(FormatTraits, PresetsWithoutARecordNameTheirFormatByTheBuiltInKey)
{
  const struct
  {
    int format;
    const char* identifier;
  } cases[] = {{1, "raw"},  {2, "raw"},   {3, "wav"},   {4, "aiff"}, {5, "au"}, {6, ""},
               {11, "avi"}, {15, "ulaw"}, {17, "alaw"}, {16, ""},    {0, ""},   {4711, ""}};
  for (const auto& c : cases) {
    TAudioFileFormatConfig preset;
    preset.SetFormat(c.format);
    preset.RefreshFormatInfo();
    EXPECT_EQ(preset.GetFormatIdentifier(), QString::fromLatin1(c.identifier)) << c.format;
  }
}

// What saving asks of the written format instead of its type: which header
// takes the metadata layer's chunks, which file holds a codec's data, which
// keeps its stored channel mask, whose metadata is a whole Wave header, and
// how the samples are stored.
TEST(FormatTraits, WritingAsksTheFormatWhatItsFilesStore)
{
  const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 15, 16, 17, 18, 20, 21, 22, 25, 27, 33, 10002};
  for (int code : codes) {
    SCOPED_TRACE(code);
    const TFormatTraits traits = FormatTraitsOf(code);
    EXPECT_EQ(traits.headerTakesRiffChunks, code == kFileTypeWave);
    EXPECT_EQ(traits.holdsCodecData, code == kFileTypeWave);
    EXPECT_EQ(traits.storesChannelMask, code == kFileTypeWave);
    EXPECT_EQ(traits.metadataIsWaveHeader, code == kFileTypeLossless);
  }

  // Wave stores 24-bit samples held in 32 bits as 32-bit samples: the low
  // byte moves up, so their bytes cannot be copied as memory holds them.
  const IAudioFileFormat* wave = AudioFileFormatOfType(kFileTypeWave);
  const IAudioFileFormat* aiff = AudioFileFormatOfType(kFileTypeAiff);
  ASSERT_TRUE(wave && aiff);
  EXPECT_FALSE(wave->StoresAsInMemory(kFormatInt24In32LE));
  EXPECT_TRUE(wave->StoresAsInMemory(SampleFormatFromBits(24, 1)));
  EXPECT_TRUE(aiff->StoresAsInMemory(kFormatInt24In32LE));
  uchar samples[8];
  qToLittleEndian<quint32>(0x00123456, samples);
  qToLittleEndian<quint32>(0x00fedcba, samples + 4);
  wave->ToStoredSamples(samples, 2, kFormatInt24In32LE);
  EXPECT_EQ(qFromLittleEndian<quint32>(samples), 0x12345600u);
  EXPECT_EQ(qFromLittleEndian<quint32>(samples + 4), 0xfedcba00u);
  wave->ToStoredSamples(samples, 2, SampleFormatFromBits(16, 1));
  EXPECT_EQ(qFromLittleEndian<quint32>(samples), 0x12345600u);
}

// The bit depths offered for a format without a registered record.
TEST(FormatTraits, BitDepthsWithoutARecordComeFromTheFormat)
{
  const struct
  {
    int code;
    const char* offered; // the values of the bits list after "Match Source File" (0)
  } cases[] = {
      {kFileTypeRawLE, "8,16,20,24,-32"},
      {kFileTypeRawBE, "8,16,20,24,-32"},
      {kFileTypeWave, "8,16,20,24,-32"},
      {kFileTypeAiff, "8,16,20,24,-32"},
      {kFileTypeAu, "8,16,24"},
      {kFileTypeLossless, "8,16,24"},
      {kFileTypeSd2, ""},
      {kFileTypeUlaw, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    TAudioFileFormatConfig preset;
    TFormatChoiceList bits;
    preset.ConformToFileType(c.code, c.code, nullptr, false, nullptr, nullptr, 0, nullptr, nullptr, nullptr,
                             &bits);
    QStringList values;
    for (const TFormatChoice& choice : bits)
      if (choice.value != 0)
        values << QString::number(choice.value);
    EXPECT_EQ(values.join(QLatin1Char(',')), QString::fromLatin1(c.offered));
  }
}

// What the format dialog, the preset parts and the type records ask of a
// type instead of testing for Wave: whose encoding is chosen, whose encoder
// settings are never empty, whose metadata the document's editor edits and
// may hold iXML, which presets stored a raw ID3v1 tag, how samples are
// stored.
TEST(FormatTraits, TheDialogAndThePresetPartsAskTheFormat)
{
  const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 15, 16, 17, 18, 20, 21, 22, 25, 27, 33, 10002};
  for (int code : codes) {
    SCOPED_TRACE(code);
    const TFormatTraits traits = FormatTraitsOf(code);
    EXPECT_EQ(traits.choosesEncoding, code == kFileTypeWave);
    EXPECT_EQ(traits.ownEncoderSettings, code == kFileTypeWave || code == kFileTypeAiff);
    EXPECT_EQ(traits.metadataEditedAsChunks, code == kFileTypeWave);
    EXPECT_EQ(traits.metadataHoldsIxml, code == kFileTypeWave || code == kFileTypeWave2);
    EXPECT_EQ(traits.presetsStoredRawId3v1, code == kFileTypeMpeg3);
    EXPECT_EQ(traits.eightBitUnsigned, code == kFileTypeWave);
    // A type record without a registered format starts big-endian where
    // the format stores its samples so.
    const bool bigEndian =
        code == kFileTypeRawBE || code == kFileTypeAiff || code == kFileTypeAu || code == kFileTypeSd2;
    EXPECT_EQ((TFileTypeInfo(code, code).properties.sampleFlags & kFioSampleBigEndian) != 0, bigEndian);
  }

  // The sample format of a type's record: fixed for u-law and a-law, u-law
  // for 8-bit AU, unsigned for 8-bit Wave only where the record says so,
  // otherwise from the bits and the byte order; none without bits.
  const struct
  {
    int bits;
    uint32_t flags;
    int type;
    qint32 code;
  } samples[] = {
      {8, 0, kFileTypeAu, kFormatUlaw8},
      {16, kFioSampleBigEndian, kFileTypeAu, kFormatInt16BE},
      {16, kFioSampleBigEndian, kFileTypeAiff, kFormatInt16BE},
      {24, 0, kFileTypeWave, kFormatInt24LE},
      {-32, 0, kFileTypeWave, kFormatFloat32LE},
      {8, kFioSampleUnsigned8, kFileTypeWave, kFormatUnsigned8},
      {16, 0, kFileTypeUlaw, kFormatUlaw8},
      {16, 0, kFileTypeAlaw, kFormatAlaw8},
      {0, 0, kFileTypeAlaw, kFormatAlaw8},
      {0, 0, kFileTypeAu, -2},
      {0, 0, kFileTypeWave, -2},
  };
  for (const auto& s : samples) {
    TFileProperties properties;
    properties.channels = 2;
    properties.sampleRate = 48000;
    properties.bitsPerSample = s.bits;
    properties.sampleFlags = s.flags;
    TSamplePattern pattern;
    TFileTypeInfo::ToSamplePattern(properties, pattern, s.type);
    EXPECT_EQ(pattern.GetFormatCode(), s.code) << s.type << " " << s.bits;
    EXPECT_EQ(pattern.GetChannelCount(), 2);
    EXPECT_EQ(pattern.GetSampleRate(), 48000);
  }
}

// The metadata part of a preset is kept under its own name only where the
// document's metadata editor edits that type's metadata and there is some.
TEST(FormatTraits, OnlyEditedMetadataMakesAPresetPart)
{
  const struct
  {
    int type;
    const char* metadata;
    bool isVoid;
  } cases[] = {
      {kFileTypeWave, "LIST", false},
      {kFileTypeWave, "", true},
      {kFileTypeAiff, "LIST", true},
      {kFileTypeAu, "LIST", true},
  };
  for (const auto& c : cases) {
    TAudioFileFormatConfig preset;
    preset.SetFileType(c.type);
    preset.SetFormat(c.type);
    preset.SetMetadata(QByteArray(c.metadata));
    const TPseudoConfig attributes(&preset, TPseudoConfig::EKind::kAttributes);
    EXPECT_EQ(attributes.IsVoid(), c.isVoid) << c.type << " " << c.metadata;
  }
}
