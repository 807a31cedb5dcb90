/*
 * Holds the settings of an output file, saves, restores and compares them, and derives sample
 * patterns, file properties, titles, file names and size estimates from them. RefreshFormatInfo
 * looks up the library records for the type and format numbers, and where there is no record the
 * built-in traits answer. The record pointers are cached, so a change of type or format needs
 * another RefreshFormatInfo before the derived values are asked for. Linked sub-presets are not
 * owned here; the setters, assignment and a section read with the update flag pass the blobs on to
 * them.
 */
#include "model/formats/TAudioFileFormatConfig.h"

#include "foundation/core/GuardedCall.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "foundation/core/TextConstants.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFileNameUnionParser.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/MetaDataProcessOptions.h"
#include "model/formats/RiffMetadata.h"
#include "model/formats/TPseudoConfig.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>
#include <cmath>
#include <cstring>

const char* const TAudioFileFormatConfig::kPresetKind = "AudioFileFormat";
const char* const TAudioFileFormatConfig::kPresetFolder = "Presets/AudioFileFormat/Master";

namespace {
// Stored tags; the stored form is written down here once.
const char* const kBaseTag = "bas";
const char* const kTypeTag = "fty";
const char* const kFormatTag = "ffo";
const char* const kChannelTag = "cha";
const char* const kRateTag = "sr";
const char* const kBitsTag = "bit";
const char* const kEncoderTag = "enc";
const char* const kMetadataTag = "att";
const char* const kMetadataModeTag = "mdp";
const char* const kOptionsSection = "pop";
const char* const kKeepChannelsTag = "chm";
const char* const kKeepRateTag = "sri";
const char* const kKeepBitsTag = "bai";
const char* const kExtensionTag = "ext";
const char* const kContextTag = "con";

// A negative depth means floating point: -32 is 32-bit float.
constexpr int kIntermediateBits = -32;
constexpr int32_t kDescribeSettings = 2;

QString Tr(const char* text, const char* disambiguation = nullptr)
{
  return QCoreApplication::translate("TAudioFileFormatConfig", text, disambiguation);
}

QString FixedText(const char* field, size_t size)
{
  // The length is bounded by the array because a text that fills its field completely has no
  // terminating zero.
  return QString::fromUtf8(field, int(strnlen(field, size)));
}

// The capability flags of a format for properties that carry only the bits.
uint32_t FlagsForBits(const FIO_TFormatInfo* record, int bits)
{
  if (!record->queryFlags)
    return record->flags;
  TFileProperties properties;
  properties.bitsPerSample = bits;
  return record->queryFlags(&properties);
}

uint32_t FlagsFor(const FIO_TFormatInfo* record, const TFileProperties& properties)
{
  return record->queryFlags ? record->queryFlags(&properties) : record->flags;
}

// Two settings agree when both follow the source, whatever numbers they hold, or when both are
// fixed to the same number. A kept rate with 44100 stored and a fixed rate of 44100 therefore
// differ.
bool KeptEqual(bool keepA, bool keepB, int a, int b)
{
  return (keepA && keepB) || (!keepA && !keepB && a == b);
}

QString BitsWord(int bits)
{
  switch (bits) {
  case 8:
  case 16:
  case 20:
  case 24:
  case 32:
  case -32:
  case -64:
    return SampleFormatBitsText(bits);
  default:
    // An empty word makes Append leave the part out, so a depth that is not listed does not appear
    // in the title.
    return QString();
  }
}

// Decides how BuildTitle describes the format: these numbers show their bit depth, the others let
// the codec describe its settings.
bool IsPcmTitleFormat(int format)
{
  switch (format) {
  case 1:
  case 2:
  case 3:
  case 4:
  case 5:
  case 6:
  case 12:
  case 13:
  case 22:
    return true;
  default:
    return false;
  }
}

void Append(QString& title, const QString& part)
{
  // Empty parts are dropped before the separator is added, so "Aiff", an empty text and "44100 Hz"
  // join to "Aiff / 44100 Hz" without a doubled slash.
  if (part.isEmpty())
    return;
  if (!title.isEmpty())
    title += QStringLiteral(" / ");
  title += part;
}
} // namespace

TAudioFileFormatConfig::TAudioFileFormatConfig()
    : TAbstractPreset(QString::fromLatin1(kPresetKind), QString::fromLatin1(kPresetFolder))
{
  // The numbers must be set first, since RefreshFormatInfo finds the records and the extension
  // through them.
  ResetToType(kFileTypeWave);
  RefreshFormatInfo();
}

namespace {
// One file that holds every channel of the source: mono, stereo, or all of
// more than two.
int ChannelModeOfCount(int channels)
{
  if (channels > 2)
    return kChannelModeMultiChannel;
  return channels == 2 ? kChannelModeStereo : kChannelModeMonoMix;
}
} // namespace

TAudioFileFormatConfig::TAudioFileFormatConfig(const TSamplePattern& pattern, bool forProcessing)
    : TAudioFileFormatConfig()
{
  const qint32 code = pattern.GetFormatCode();
  const int bits = pattern.Format().GetSignedBits();
  // An odd format code, a processing result or 8-bit audio goes to Wave; the rest, such as a
  // 24-bit pattern with an even code, goes to AIFF.
  if ((code & 0x1) || forProcessing || bits == 8) {
    m_fileType = m_format = kFileTypeWave;
    m_extension = "wav";
  } else {
    m_fileType = m_format = kFileTypeAiff;
    m_extension = "aif";
  }
  m_channelMode = ChannelModeOfCount(pattern.GetChannelCount());
  m_sampleRate = pattern.GetSampleRate();
  m_bits = bits;
  // A processing result of 16 or 24 bits is raised to 32-bit float, while one of 32 bits keeps its
  // depth.
  if (forProcessing && m_bits < 32)
    m_bits = kIntermediateBits;
  // The default constructor has set these flags to true; left so, the values just taken from the
  // pattern would count as "same as source".
  m_keepChannels = m_keepRate = m_keepBits = false;
  RefreshFormatInfo();
}

TAudioFileFormatConfig::TAudioFileFormatConfig(const TFileTypeInfo& info) : TAudioFileFormatConfig()
{
  m_options = info.options;
  ResetToType(kFileTypeWave);
  m_fileType = info.type;
  m_format = info.formatId;
  m_sampleRate = info.properties.sampleRate;
  m_bits = info.properties.bitsPerSample;
  // One channel gives mono and three or more give multichannel. The rest become stereo, including
  // an unknown count of 0, which ChannelModeOfCount alone would turn into mono.
  m_channelMode = info.properties.channels > 2 ? kChannelModeMultiChannel
                                               : ChannelModeOfCount(info.properties.channels == 1 ? 1 : 2);
  m_encoderSettings = info.properties.GetEncoderSettings();
  m_metadata = info.properties.GetMetadata();
  m_encodingLink = m_attributesLink = nullptr;
  RefreshFormatInfo();
}

TAudioFileFormatConfig::TAudioFileFormatConfig(const TAudioFileFormatConfig& other)
    : TAbstractPreset(other), TFileFormat(other)
{
  CopyFields(other);
}

TAudioFileFormatConfig& TAudioFileFormatConfig::operator=(const TAudioFileFormatConfig& other)
{
  if (this == &other)
    return *this;
  TAbstractPreset::operator=(other);
  TFileFormat::operator=(other);
  // The sub-presets linked to this preset are the editor's view of it: they
  // take the incoming blobs before the links are replaced.
  if (m_encodingLink)
    m_encodingLink->SetBlob(other.m_encoderSettings);
  if (m_attributesLink)
    m_attributesLink->SetBlob(other.m_metadata);
  CopyFields(other);
  return *this;
}

TAudioFileFormatConfig::~TAudioFileFormatConfig() = default;

// Serves both the copy constructor and assignment, so a new field must be added here or copies
// lose it. The link pointers are copied too: a copy then shares the sub-presets of its source, and
// one that must leave them alone has to clear both pointers, as BuildTitle does.
void TAudioFileFormatConfig::CopyFields(const TAudioFileFormatConfig& other)
{
  m_formatIdentifier = other.m_formatIdentifier;
  m_fileType = other.m_fileType;
  m_format = other.m_format;
  m_channelMode = other.m_channelMode;
  m_sampleRate = other.m_sampleRate;
  m_bits = other.m_bits;
  m_resamplingQuality = other.m_resamplingQuality;
  m_encoderSettings = other.m_encoderSettings;
  m_metadata = other.m_metadata;
  m_thirdBlob = other.m_thirdBlob;
  m_metadataMode = other.m_metadataMode;
  m_keepChannels = other.m_keepChannels;
  m_keepRate = other.m_keepRate;
  m_keepBits = other.m_keepBits;
  m_extension = other.m_extension;
  m_contextName = other.m_contextName;
  m_options = other.m_options;
  m_typeRecord = other.m_typeRecord;
  m_formatRecord = other.m_formatRecord;
  m_encodingLink = other.m_encodingLink;
  m_attributesLink = other.m_attributesLink;
}

// Code that assigns m_encoderSettings directly, as RestoreState does, bypasses the link and has to
// update the sub-preset itself.
void TAudioFileFormatConfig::SetEncoderSettings(const QByteArray& settings)
{
  m_encoderSettings = settings;
  if (m_encodingLink)
    m_encodingLink->SetBlob(settings);
}

void TAudioFileFormatConfig::SetMetadata(const QByteArray& metadata)
{
  m_metadata = metadata;
  if (m_attributesLink)
    m_attributesLink->SetBlob(metadata);
}

int TAudioFileFormatConfig::Compare(const TAbstractPreset& preset) const
{
  const auto* other = dynamic_cast<const TAudioFileFormatConfig*>(&preset);
  if (!other)
    return 1;
  // Tested first so that a different type or format is reported as 2 even when other fields differ
  // as well.
  if (m_fileType != other->m_fileType || m_format != other->m_format)
    return 2;
  // Compressed formats do not keep a bit depth of their own.
  const bool bitsMatter = !m_formatRecord || (FlagsForBits(m_formatRecord, m_bits) & kFioInPlace);
  if (bitsMatter && !KeptEqual(m_keepBits, other->m_keepBits, m_bits, other->m_bits))
    return 1;
  if (!KeptEqual(m_keepRate, other->m_keepRate, m_sampleRate, other->m_sampleRate))
    return 1;
  if (!KeptEqual(m_keepChannels, other->m_keepChannels, m_channelMode, other->m_channelMode))
    return 1;
  if (m_options != other->m_options)
    return 1;
  if (m_metadataMode != other->m_metadataMode)
    return 1;
  // The metadata blob counts only in modes above 2. In the default mode 2, two presets with
  // different blobs can still compare equal.
  if (m_metadataMode > 2 && m_metadata != other->m_metadata)
    return 1;
  // The third blob, the resampling quality and the context name take no part in the comparison.
  return m_extension == other->m_extension && m_encoderSettings == other->m_encoderSettings ? 0 : 1;
}

std::unique_ptr<TAbstractPreset> TAudioFileFormatConfig::Clone() const
{
  return std::make_unique<TAudioFileFormatConfig>(*this);
}

std::unique_ptr<TAbstractPreset> TAudioFileFormatConfig::CreateDefault() const
{
  return std::make_unique<TAudioFileFormatConfig>();
}

// The fresh preset has no links, so the assignment first empties the linked sub-presets and then
// drops both pointers. An editor that wants to go on mirroring has to link again.
bool TAudioFileFormatConfig::ResetToDefaults()
{
  *this = TAudioFileFormatConfig();
  return true;
}

// Zero for mode, rate and depth goes with the keep flags: both say "as the source". The setters
// are used for the two blobs so that linked sub-presets are emptied too. Processing options and
// context name stay as they are, and the cached records and identifier still belong to the former
// type until RefreshFormatInfo runs.
void TAudioFileFormatConfig::ResetToType(int type)
{
  m_fileType = m_format = type;
  m_channelMode = m_sampleRate = m_bits = 0;
  m_resamplingQuality = -1;
  m_metadataMode = 2;
  m_keepChannels = m_keepRate = m_keepBits = true;
  SetEncoderSettings(QByteArray());
  SetMetadata(QByteArray());
  m_thirdBlob.clear();
  m_extension = "wav";
}

// The identifier comes from the format's record key, or from the built-in extension when the
// format has no record.
void TAudioFileFormatConfig::RefreshFormatInfo()
{
  m_typeRecord = FindFioFormat(m_fileType);
  m_formatRecord = FindFioFormat(m_format);
  if (m_formatRecord) {
    m_formatIdentifier = FixedText(m_formatRecord->key, sizeof m_formatRecord->key);
  } else {
    m_formatIdentifier = QString::fromLatin1(BuiltInDefaultExtension(m_format));
  }
  // The current extension and the encoder settings both enter into the choice, so they must be in
  // place before this method is called; RestoreState calls it last for that reason.
  m_extension = ProperExtensionForType(m_extension, m_fileType, m_typeRecord, 2, m_encoderSettings);
}

// The resampling quality and the third blob are not written. After RestoreState they have their
// reset values, -1 and empty.
void TAudioFileFormatConfig::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  stream.SetValue(m_fileType, kTypeTag);
  stream.SetValue(m_format, kFormatTag);
  stream.SetValue(m_channelMode, kChannelTag);
  stream.SetValue(m_sampleRate, kRateTag);
  stream.SetValue(m_bits, kBitsTag);
  stream.SetValue(m_metadataMode, kMetadataModeTag);
  stream.SetValue(m_keepChannels, kKeepChannelsTag);
  stream.SetValue(m_keepRate, kKeepRateTag);
  stream.SetValue(m_keepBits, kKeepBitsTag);
  if (!m_encoderSettings.isEmpty())
    stream.SetValue(m_encoderSettings, kEncoderTag);
  if (!m_metadata.isEmpty())
    stream.SetValue(m_metadata, kMetadataTag);
  stream.SetValue(m_extension.constData(), kExtensionTag);
  stream.SetValue(m_contextName.constData(), kContextTag);
  MetaDataProcess::WriteState(m_options, stream, kOptionsSection);
}

void TAudioFileFormatConfig::RestoreState(TTaggedInputStream& stream)
{
  TAbstractPreset::RestoreState(stream);
  // The reset comes first because the reads below pass the current fields as defaults: a tag that
  // the stream lacks then yields the default and not a value of the preset held before.
  ResetToType(kFileTypeWave);
  m_fileType = stream.GetValue(m_fileType, kTypeTag);
  m_format = stream.GetValue(m_format, kFormatTag);
  m_channelMode = stream.GetValue(m_channelMode, kChannelTag);
  m_sampleRate = stream.GetValue(m_sampleRate, kRateTag);
  m_bits = stream.GetValue(m_bits, kBitsTag);
  m_metadataMode = stream.GetValue(m_metadataMode, kMetadataModeTag);
  // A value of 0 means "as the source", whatever the stored flag says.
  m_keepChannels = stream.GetValue(false, kKeepChannelsTag) || m_channelMode == 0;
  m_keepRate = stream.GetValue(false, kKeepRateTag) || m_sampleRate == 0;
  m_keepBits = stream.GetValue(false, kKeepBitsTag) || m_bits == 0;
  m_encoderSettings = stream.GetValue(QByteArray(), kEncoderTag);
  m_metadata = stream.GetValue(QByteArray(), kMetadataTag);
  // Older versions stored a raw ID3v1 tag for MP3 presets.
  if (FormatTraitsOf(m_format).presetsStoredRawId3v1 && m_metadata.size() > 2 &&
      m_metadata.startsWith("TAG")) {
    // Built in a separate array because m_metadata is the input of the call; the raw tag becomes
    // the chunk "id31" of a chunk blob.
    QByteArray blob;
    RiffMetadata::SetChunk(m_metadata, blob, "id31");
    m_metadata = blob;
  }
  m_extension = QByteArray(stream.GetValue(TString<char>(m_extension.constData()), kExtensionTag).c_str());
  m_contextName = QByteArray(stream.GetValue(TString<char>(m_contextName.constData()), kContextTag).c_str());
  MetaDataProcess::RestoreState(m_options, stream, kOptionsSection);
  // Only the numbers are stored, so the record pointers have to be looked up again for the formats
  // registered in this run.
  RefreshFormatInfo();
}

void TAudioFileFormatConfig::WriteState(TTaggedOutputStream& stream, const char* section, int index) const
{
  // The scope must live until the fields are written, since it places the stream inside the
  // section.
  TTaggedSectionScope scope(stream, section, index);
  WriteState(stream);
}

bool TAudioFileFormatConfig::RestoreState(TTaggedInputStream& stream, const char* section, int index,
                                          int readFlags)
{
  TTaggedSectionScope scope(stream, section, index);
  // Tested before RestoreState, whose reset would otherwise wipe the preset when there is nothing
  // to read.
  if (!scope.Exists())
    return false;
  RestoreState(stream);
  // Either bit of the flag is enough. RestoreState has emptied the sub-presets through its reset
  // and stored the new blobs only in the fields, so they are handed over here. The file name link
  // goes first, because the contents now come from the stream and no longer from that file.
  if (readFlags & kReadUpdateLinks) {
    if (m_encodingLink) {
      m_encodingLink->ClearFileNameLink();
      m_encodingLink->SetBlob(m_encoderSettings);
    }
    if (m_attributesLink) {
      m_attributesLink->ClearFileNameLink();
      m_attributesLink->SetBlob(m_metadata);
    }
  }
  return true;
}

// A title found by FindBestTitle wins, and the two flags then have no effect; they matter only
// when the title has to be built.
QString TAudioFileFormatConfig::GetDisplayTitle(bool nameRawTypes, bool withAttributes) const
{
  const QString best = FindBestTitle();
  return best.isEmpty() ? BuildTitle(nameRawTypes, withAttributes) : best;
}

QString TAudioFileFormatConfig::BuildTitle(bool nameRawTypes, bool withAttributes) const
{
  if (!HasFormat())
    return QString();
  // Works on a copy, because this method is const and the cached records may be older than the
  // type and format numbers. The links are cleared so that the copy has no tie to the editor's
  // sub-presets.
  TAudioFileFormatConfig refreshed(*this);
  refreshed.m_encodingLink = refreshed.m_attributesLink = nullptr;
  refreshed.RefreshFormatInfo();
  const FIO_TFormatInfo* typeRecord = refreshed.m_typeRecord;
  const FIO_TFormatInfo* formatRecord = refreshed.m_formatRecord;
  auto shortName = [](const FIO_TFormatInfo* record) {
    return record ? FixedText(record->shortName, sizeof record->shortName) : QString();
  };

  QString title;
  // A record without a short name is treated like a missing one, and the traits supply the name.
  if (typeRecord && typeRecord->shortName[0]) {
    Append(title, shortName(typeRecord));
  } else if (m_fileType == kMatchSourceType) {
    // Returns at once, so the title of a preset that matches its source carries no channels, rate
    // or depth.
    return Tr("Match Source File");
  } else {
    const TFormatTraits traits = FormatTraitsOf(m_fileType);
    // Such a type shows the format in parentheses after its own title; the record's short name
    // steps in when the traits have no encoding title.
    if (traits.titleNamesEncoding) {
      const QString encoding = FormatTraitsOf(m_format).encodingTitle;
      Append(title, traits.title + g_openParenthesisEx +
                        (encoding.isEmpty() ? shortName(formatRecord) : encoding) + g_closeParenthesis);
    } else if (nameRawTypes || !traits.titleOnlyWhenNamingRaw) {
      Append(title, traits.title);
    }
  }
  if (m_channelMode != 0)
    Append(title, ChannelModeTitlePart(m_channelMode));
  if (m_sampleRate != 0)
    Append(title, QString::number(m_sampleRate) + QStringLiteral(" Hz"));
  if (IsPcmTitleFormat(m_format)) {
    if (m_bits != 0)
      Append(title, BitsWord(m_bits));
  } else {
    // The codec describes its own settings.
    if (formatRecord && formatRecord->editSettings) {
      // No source is known here, so the codec is asked as if the source were stereo.
      TFileProperties properties = refreshed.GetFileProperties(2);
      FIO_TBytes text{nullptr, 0};
      formatRecord->editSettings(0, &properties, kDescribeSettings, &text);
      Append(title, QString::fromUtf8(FioBytes(text)));
      // Released only after the text has been copied into a QString; the bytes must not be used
      // from here on.
      ReleaseFioBytes(text);
    }
  }
  if (withAttributes && !m_metadata.isEmpty()) {
    TPseudoConfig attributes(&refreshed, TPseudoConfig::EKind::kAttributes);
    const QString attributesTitle = attributes.ComputeTitle();
    if (!attributesTitle.isEmpty())
      Append(title, Tr("Attr: ", "short version of Attributes") + attributesTitle);
  }
  return title;
}

namespace {
// Maps a channel mode to a channel count: 1 to 5 give one, 6 and 7 give two, and 8 to 10 follow
// the source. Mode 0 and unknown numbers give the caller's fallback, which is 2 in some calls and
// the source count in GetEncoderChannelCount.
int ChannelsOfMode(int mode, int sourceChannels, int otherwise)
{
  switch (mode) {
  case 1:
  case 2:
  case 3:
  case 4:
  case 5:
    return 1;
  case 6:
  case 7:
    return 2;
  case 8:
  case 9:
  case 10:
    return sourceChannels;
  default:
    return otherwise;
  }
}
} // namespace

// The rate is passed on unchanged, so a preset that still follows its source yields a rate of 0
// here. Resolve it with MatchSource or CompleteFromSource before the pattern is used for writing.
TSamplePattern TAudioFileFormatConfig::GetSamplePattern(int sourceChannels) const
{
  TSamplePattern pattern;
  pattern.SetSampleRate(m_sampleRate);
  // A preset that matches its input writes the channels it is given: a mono
  // source makes a mono file, not a stereo one.
  const int channels = m_channelMode == kChannelModeMatchInput && sourceChannels > 0
                           ? sourceChannels
                           : ChannelsOfMode(m_channelMode, sourceChannels, 2);
  pattern.ChannelSet().SetChannelCount(channels);
  pattern.SetFormatCode(GetSampleFormatCode());
  return pattern;
}

// The first source that can answer decides: the record's byte order, then a fixed sample format of
// the type, then its special 8-bit format, and last the plain code for depth and byte order. AU at
// 8 bits without a record thus gives u-law, while AIFF at 24 bits gives the big-endian 24-bit
// code.
qint32 TAudioFileFormatConfig::GetSampleFormatCode() const
{
  enum
  {
    kLittleEndian = 1,
    kBigEndian = 0
  };
  if (m_formatRecord)
    return SampleFormatFromBits(m_bits, (m_formatRecord->flags & kFioBigEndian) ? kBigEndian : kLittleEndian);
  const TFormatTraits traits = FormatTraitsOf(m_format);
  if (traits.sampleFormat != 0)
    return traits.sampleFormat;
  if (m_bits == 8 && traits.eightBitSampleFormat != 0)
    return traits.eightBitSampleFormat;
  return SampleFormatFromBits(m_bits, traits.bigEndian ? kBigEndian : kLittleEndian);
}

TFileProperties TAudioFileFormatConfig::GetFileProperties(int sourceChannels) const
{
  TFileProperties properties;
  const int encoderChannels = GetEncoderChannelCount(sourceChannels);
  // A count below 1 means the codec gave no usable answer, and the channel mode decides. Mode 10
  // then gives two channels whatever the source has.
  properties.channels = encoderChannels >= 1
                            ? encoderChannels
                            : (m_channelMode == 10 ? 2 : ChannelsOfMode(m_channelMode, sourceChannels, 2));
  properties.sampleRate = m_sampleRate;
  properties.bitsPerSample = m_bits;
  if (m_formatRecord) {
    // Each query is masked to the one flag wanted from it. The codec sees channels, rate and depth
    // at this point, but the settings and metadata blobs are attached only further down.
    uint32_t flags = FlagsForBits(m_formatRecord, m_bits) & kFioSampleInPlace;
    flags |= FlagsFor(m_formatRecord, properties) & kFioSampleBigEndian;
    flags |= FlagsFor(m_formatRecord, properties) & kFioSampleUnsigned8;
    properties.sampleFlags = flags;
  } else {
    uint32_t flags = 0;
    if (IsInPlaceAccessibleFormat(m_format))
      flags |= kFioSampleInPlace;
    if (IsBigEndianFormat(m_format))
      flags |= kFioSampleBigEndian;
    if (IsUnsignedPcmFormat(m_format, m_bits))
      flags |= kFioSampleUnsigned8;
    properties.sampleFlags = flags;
  }
  properties.SetEncoderSettings(m_encoderSettings);
  properties.SetMetadata(m_metadata);
  properties.SetExtraMetadata(m_thirdBlob);
  return properties;
}

// Asks the codec how many channels it would write. The result is 0 when there is no query function
// and can be negative for modes 8 and 9, so callers must treat values below 1 as no answer.
int TAudioFileFormatConfig::GetEncoderChannelCount(int sourceChannels) const
{
  if (!m_formatRecord || !m_formatRecord->queryValue)
    return 0;
  TFileProperties properties;
  switch (m_channelMode) {
  case 8:
  case 9:
    properties.channels = -1;
    break;
  default:
    // The source count is also the fallback here, so a preset without a mode asks about the real
    // source and not about stereo.
    properties.channels = ChannelsOfMode(m_channelMode, sourceChannels, sourceChannels);
  }
  properties.sampleRate = m_sampleRate;
  properties.bitsPerSample = m_bits;
  properties.SetEncoderSettings(m_encoderSettings);
  int32_t count = 0;
  // A codec that fails to answer leaves the count reached so far.
  (void)GuardedCall("the format library's channel count", [&] {
    count = int32_t(m_formatRecord->queryValue(1, &properties));
    // An answer of 0 leaves the count that was asked for: mode 6 asks with 2, and 0 keeps it at 2.
    // encoderCan gets the address of the count and may still change it.
    if (count == 0)
      count = properties.channels;
    if (m_formatRecord->encoderCan)
      m_formatRecord->encoderCan(nullptr, &count);
  });
  return count;
}

bool TAudioFileFormatConfig::CanAccessInPlace() const
{
  return !m_formatRecord || (FlagsForBits(m_formatRecord, m_bits) & kFioInPlace);
}

// Computes the uncompressed frame count and divides it by the codec's ratio of compressed to
// uncompressed size. For example, 100000 bytes of 16-bit stereo are 800000 / 32 = 25000 frames,
// and a ratio of 0.1 makes that 250000.
qint64 TAudioFileFormatConfig::FramesForByteCount(qint64 bytes, int channels, bool useGivenChannels) const
{
  int count = useGivenChannels ? channels : ChannelsOfMode(m_channelMode, channels, 2);
  // Keeps the divisor below above zero when the source count is missing.
  if (count <= 0)
    count = 2;
  // 20-bit samples are counted with the three bytes they occupy, an open depth of 0 as 16 bits,
  // and float depths without their sign.
  const int bits = (m_bits == 20 || m_bits == -20) ? 24 : m_bits == 0 ? 16 : std::abs(m_bits);
  double frames = double(bytes) * 8.0 / (double(count) * double(bits));
  if (m_formatRecord && m_formatRecord->queryValue) {
    TFileProperties properties;
    properties.channels = count;
    properties.sampleRate = m_sampleRate;
    properties.bitsPerSample = m_bits;
    properties.SetEncoderSettings(m_encoderSettings);
    // An unanswered ratio leaves the uncompressed estimate.
    (void)GuardedCall("the format library's compression ratio", [&] {
      const double ratio = m_formatRecord->queryValue(0, &properties);
      if (ratio != 0.0)
        frames /= ratio;
    });
  }
  // A ratio that is not a number passes the test against 0, and converting a non-finite double to
  // an integer is undefined in C++.
  if (!std::isfinite(frames))
    return 0;
  return qint64(frames);
}

// Inverts FramesForByteCount by probing it with 100000 bytes, which brings in depth, channels and
// compression. At 25000 frames per probe, one million frames give 1000000 * 100000 / 25000 =
// 4000000 bytes. If the probe yields no frames, the frame count itself is returned.
qint64 TAudioFileFormatConfig::EstimateFileBytes(qint64 frames, int channels) const
{
  if (frames <= 0)
    return 0;
  const qint64 framesPer100k = FramesForByteCount(100000, channels, false);
  return framesPer100k != 0 ? frames * 100000 / framesPer100k : frames;
}

// Replaces only the part after the last dot: with "wav", "song.mp3" becomes "song.wav" and
// "song.WAV" stays untouched. A preset with an empty extension strips the suffix.
QString TAudioFileFormatConfig::ApplyExtension(const QString& fileName) const
{
  const QFileInfo info(fileName);
  const QString extension = QString::fromLatin1(m_extension);
  if (info.suffix().compare(extension, Qt::CaseInsensitive) == 0)
    return fileName;
  QString base = fileName;
  if (!info.suffix().isEmpty())
    base.chop(info.suffix().size() + 1);
  return extension.isEmpty() ? base : base + QLatin1Char('.') + extension;
}

bool TAudioFileFormatConfig::IsMonoWritingChannelMode(int mode)
{
  return mode != 6 && mode != 9 && mode != 10;
}

bool TAudioFileFormatConfig::IsMetadataTaggedFileType(int type)
{
  return FormatTraitsOf(type).writesMetadataChunks;
}

bool TAudioFileFormatConfig::SharesMetadataLayout(int sourceType, int targetType)
{
  const EMetadataLayout layout = FormatTraitsOf(sourceType).metadataLayout;
  // Two types that both have no layout would compare equal, so kNone is ruled out first.
  return layout != EMetadataLayout::kNone && layout == FormatTraitsOf(targetType).metadataLayout;
}

// Dual mono makes two files, both mono. Modes 1 to 5 make one mono file, and the others one file
// that is not counted as mono.
int TAudioFileFormatConfig::MonoFileCounts(int mode, int& monoFiles)
{
  if (mode == kChannelModeDualMono) {
    monoFiles = 2;
    return 2;
  }
  monoFiles = (mode >= 1 && mode <= 5) ? 1 : 0;
  return 1;
}

// The list should come in empty. Dual mono appends its two names to it, while the other modes add
// the plain name only if nothing is there yet.
void TAudioFileFormatConfig::GetChannelModeFileNames(const QString& fileName, QStringList& names, int mode)
{
  if (mode == kChannelModeDualMono) {
    // The mark goes at the end of the title, before the extension.
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    const QString stem = suffix.isEmpty() ? fileName : fileName.chopped(suffix.size() + 1);
    const QString extension = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
    for (int side : {0, 1})
      names.append(stem + FileNameUnionParser().GetChannelSuffix(side) + extension);
  }
  if (names.isEmpty())
    names.append(fileName);
}

// Replaces the contents of the list and answers whether it has entries. The type's built-in
// extensions win when the traits demand it or the text is empty; next come extensions that depend
// on the encoder settings, and only then is the text split.
bool TAudioFileFormatConfig::PossibleExtensionsOfType(const QByteArray& extensions, int type,
                                                      QStringList& list, const QByteArray& encoderSettings)
{
  const TFormatTraits traits = FormatTraitsOf(type, encoderSettings);
  if (traits.extensionsOverrideRecord || extensions.isEmpty())
    list = traits.extensions;
  else if (traits.settingsExtensions)
    list = *traits.settingsExtensions;
  else {
    // Compiled once: asked for every format, many times at start-up.
    static const QRegularExpression separators(QStringLiteral("[|;,]"));
    // Empty parts are skipped, so "aif||aiff;" gives just "aif" and "aiff".
    list = QString::fromLatin1(extensions).split(separators, Qt::SkipEmptyParts);
  }
  return !list.isEmpty();
}

bool TAudioFileFormatConfig::GetPossibleExtensions(const TFileTypeInfo& info, QStringList& list,
                                                   int direction)
{
  const FIO_TFormatInfo* record = info.format;
  // Without a record there are no separate texts for reading and writing, so the direction makes
  // no difference.
  if (!record)
    return PossibleExtensionsOfType(QByteArray(), info.type, list, QByteArray());
  auto text = [](const char* field, size_t size) { return QByteArray(field, int(strnlen(field, size))); };
  const QByteArray read = text(record->readExtensions, sizeof record->readExtensions);
  const QByteArray write = text(record->writeExtensions, sizeof record->writeExtensions);
  if (direction == 1)
    return PossibleExtensionsOfType(read, info.type, list, QByteArray());
  if (direction == 2)
    return PossibleExtensionsOfType(write, info.type, list, QByteArray());
  const bool found = PossibleExtensionsOfType(read, info.type, list, QByteArray());
  // A second list is needed because PossibleExtensionsOfType overwrites the one it is given. The
  // write extensions follow the read ones and duplicates stay: an extension valid for both
  // directions appears twice.
  QStringList writeList;
  if (PossibleExtensionsOfType(write, info.type, writeList, QByteArray())) {
    list += writeList;
    return true;
  }
  return found;
}
