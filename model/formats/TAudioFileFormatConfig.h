#pragma once
// The output format of an audio file about to be written: file type, format
// inside the type, channel mode, rate, bit depth, codec settings, metadata
// and metadata-processing options. Every writer of audio files takes one; it
// is a user preset and the file format of audio-file documents.
//
// Stored form (in the section the caller names): "bas" the preset base;
// integers "fty" type, "ffo" format, "cha" channel mode, "sr" rate, "bit"
// bits, "mdp" metadata mode; booleans "chm", "sri", "bai" keep channels,
// rate, bits; binaries "enc" encoder settings and "att" metadata (only when
// not empty); 8-bit texts "ext" extension and "con" context; the section
// "pop" with the option bytes.
#include "foundation/core/TSlotSequence.h"
#include "framework/appkit/TAbstractPreset.h"
#include "framework/appkit/TFileFormat.h"
#include "model/audio/TSamplePattern.h"
#include "model/file/FioApi.h"
#include "model/file/TFileProperties.h"
#include "model/file/TFileTypeInfo.h"
#include "model/formats/EChannelMode.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TPseudoConfig;
struct TFormatMatchSource;

// One entry of a choice list the format dialog shows: the text and the value
// to store into the preset (0 in the channel, rate and bits lists: as the
// source).
struct TFormatChoice
{
  QString text;
  qint64 value = 0;
};
using TFormatChoiceList = TSlotSequence<TFormatChoice>;

class TAudioFileFormatConfig : public TAbstractPreset, public TFileFormat
{
public:
  static constexpr int kMatchSourceType = 10001;
  static const char* const kPresetKind;   // "AudioFileFormat"
  static const char* const kPresetFolder; // "Presets/AudioFileFormat/Master"

  // Flags of ConformToFileType.
  enum EConformFlags
  {
    kConformMatchToWave = 0x1,    // a requested "match the source" type becomes Wave
    kConformNoChannelMatch = 0x2, // no "Match Input Stream" channel entry
    kConformNoRateMatch = 0x4,
    kConformNoBitsMatch = 0x8,
  };
  // Read flags of RestoreState: a linked sub-preset takes the blob read.
  enum EReadFlags
  {
    kReadUpdateLinks = 0x3,
  };

  TAudioFileFormatConfig();
  // For a file about to be written from the pattern; forProcessing: a
  // temporary result file of offline processing (32-bit float below 32 bits).
  TAudioFileFormatConfig(const TSamplePattern& pattern, bool forProcessing);
  explicit TAudioFileFormatConfig(const TFileTypeInfo& info);
  TAudioFileFormatConfig(const TAudioFileFormatConfig& other);
  TAudioFileFormatConfig& operator=(const TAudioFileFormatConfig& other);
  ~TAudioFileFormatConfig() override;

  // The preset interface. Compare: 0 equal, 1 different, 2 other type or format.
  int Compare(const TAbstractPreset& other) const override;
  std::unique_ptr<TAbstractPreset> Clone() const override;
  std::unique_ptr<TAbstractPreset> CreateDefault() const override;
  bool ResetToDefaults() override;
  QString ContentsToTitle() const override { return BuildTitle(true, true); }
  bool HasFormat() const { return m_format != 0; }
  // The fields at the stream's current level (preset files).
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;
  // The fields inside the section of the name and index. Reading a missing
  // section answers false and changes nothing.
  void WriteState(TTaggedOutputStream& stream, const char* section, int index) const;
  bool RestoreState(TTaggedInputStream& stream, const char* section, int index, int readFlags = 0);

  // The document framework's file format.
  QString GetDefaultExtension() const override { return QString::fromLatin1(m_extension); }
  QString GetDescription() const { return ContentsToTitle(); }
  // The format's identifier text ("wav", "aiff", a registered key...).
  const QString& GetFormatIdentifier() const { return m_formatIdentifier; }

  void ResetToType(int type);
  // Looks the type and format records up again; sets identifier and extension.
  void RefreshFormatInfo();

  QString GetDisplayTitle(bool nameRawTypes, bool withAttributes) const;
  QString BuildTitle(bool nameRawTypes, bool withAttributes) const;

  TSamplePattern GetSamplePattern(int sourceChannels) const;
  qint32 GetSampleFormatCode() const;
  TFileProperties GetFileProperties(int sourceChannels) const;
  int GetEncoderChannelCount(int sourceChannels) const;
  bool CanAccessInPlace() const;
  qint64 FramesForByteCount(qint64 bytes, int channels, bool useGivenChannels) const;
  qint64 EstimateFileBytes(qint64 frames, int channels) const;
  // The name with the preset's extension, unless it has it already (case ignored).
  QString ApplyExtension(const QString& fileName) const;

  static bool IsMonoWritingChannelMode(int mode);
  static bool IsMetadataTaggedFileType(int type);
  // Whether a metadata blob read from a file of one type is in the layout
  // that a file of the other type writes: the chunk blob of Wave, MPEG and
  // AAC files (MPEG-1 Layer 2 keeps its ID3v2 tag in it), or the comment set
  // of FLAC, Ogg Vorbis and WavPack files.
  static bool SharesMetadataLayout(int sourceType, int targetType);
  // Answers the number of files; monoFiles gets the number of mono files.
  static int MonoFileCounts(int mode, int& monoFiles);
  // The names a source of the given name is written to in the mode.
  static void GetChannelModeFileNames(const QString& fileName, QStringList& names, int mode);
  // Extensions from a "|;,"-separated text, or the built-in rule of the type.
  static bool PossibleExtensionsOfType(const QByteArray& extensions, int type, QStringList& list,
                                       const QByteArray& encoderSettings);
  // The possible extensions of a file type record; direction 1 reading, 2
  // writing, otherwise both.
  static bool GetPossibleExtensions(const TFileTypeInfo& info, QStringList& list, int direction);

  // Brings the preset within what its type and codec can write; fills the
  // lists the format dialog offers when they are given.
  void ConformToFileType(int type, int format, const TSamplePattern* source, bool useSource,
                         std::optional<FIO_TFormatInfo>* outTypeRecord = nullptr,
                         std::optional<FIO_TFormatInfo>* outFormatRecord = nullptr, int flags = 0,
                         TFormatChoiceList* formatList = nullptr, TFormatChoiceList* channelList = nullptr,
                         TFormatChoiceList* rateList = nullptr, TFormatChoiceList* bitsList = nullptr);
  // Resolves the parts taken from the source (keep flags, inherited
  // metadata, "match the source" type) from the document, or from nothing;
  // conforms afterwards when asked.
  void MatchSource(const TFormatMatchSource* document, bool conform);
  // As MatchSource, then from bare stream values; code is a sample format
  // code (0 or below: from the document's bits); always conforms.
  void CompleteFromSource(const TFormatMatchSource* document, int channels, int sampleRate, qint32 code);
  void CompleteFromSamplePattern(const TSamplePattern& pattern);

  // The "DefSampleRate" preference: the rate of files that give none
  // (AudioFilePreferences()).
  static int DefSampleRate();

  // Fields.
  int FileType() const { return m_fileType; }
  void SetFileType(int type) { m_fileType = type; }
  int Format() const { return m_format; }
  void SetFormat(int format) { m_format = format; }
  int ChannelMode() const { return m_channelMode; }
  void SetChannelMode(int mode) { m_channelMode = mode; }
  int SampleRate() const { return m_sampleRate; }
  void SetSampleRate(int rate) { m_sampleRate = rate; }
  int Bits() const { return m_bits; }
  void SetBits(int bits) { m_bits = bits; }
  const QByteArray& EncoderSettings() const { return m_encoderSettings; }
  void SetEncoderSettings(const QByteArray& settings);
  const QByteArray& Metadata() const { return m_metadata; }
  void SetMetadata(const QByteArray& metadata);
  const QByteArray& ThirdBlob() const { return m_thirdBlob; }
  void SetThirdBlob(const QByteArray& blob) { m_thirdBlob = blob; }
  int ResamplingQuality() const { return m_resamplingQuality; }
  void SetResamplingQuality(int quality) { m_resamplingQuality = quality; }
  int MetadataMode() const { return m_metadataMode; }
  void SetMetadataMode(int mode) { m_metadataMode = mode; }
  const TMetaDataProcessOptions& ProcessOptions() const { return m_options; }
  void SetProcessOptions(const TMetaDataProcessOptions& options) { m_options = options; }
  bool KeepChannels() const { return m_keepChannels; }
  void SetKeepChannels(bool keep) { m_keepChannels = keep; }
  bool KeepRate() const { return m_keepRate; }
  void SetKeepRate(bool keep) { m_keepRate = keep; }
  bool KeepBits() const { return m_keepBits; }
  void SetKeepBits(bool keep) { m_keepBits = keep; }
  const QByteArray& Extension() const { return m_extension; }
  void SetExtension(const QByteArray& extension) { m_extension = extension; }
  const QByteArray& ContextName() const { return m_contextName; }
  void SetContextName(const QByteArray& name) { m_contextName = name; }
  TPseudoConfig* EncodingLink() const { return m_encodingLink; }
  TPseudoConfig* AttributesLink() const { return m_attributesLink; }
  // Links mirror the blob from now on; the caller keeps ownership.
  void LinkEncoding(TPseudoConfig* link) { m_encodingLink = link; }
  void LinkAttributes(TPseudoConfig* link) { m_attributesLink = link; }
  const FIO_TFormatInfo* TypeRecord() const { return m_typeRecord; }
  const FIO_TFormatInfo* FormatRecord() const { return m_formatRecord; }

private:
  void CopyFields(const TAudioFileFormatConfig& other);
  void ConformFormat(int resolvedType, int format, const std::optional<FIO_TFormatInfo>* outTypeRecord,
                     TFormatChoiceList* formatList);
  void ConformChannels(const TSamplePattern* source, bool used, int flags, TFormatChoiceList* channelList,
                       TFileProperties& properties, int& perFileChannels);
  void ConformRate(const TSamplePattern* source, bool used, int flags, TFormatChoiceList* rateList,
                   TFileProperties& properties, int perFileChannels);
  void ConformBits(const TSamplePattern* source, bool used, int flags, TFormatChoiceList* bitsList);

  int m_fileType = 3;
  int m_format = 3;
  int m_channelMode = 0;
  int m_sampleRate = 0;
  int m_bits = 0;
  QByteArray m_encoderSettings;
  QByteArray m_metadata;
  QByteArray m_thirdBlob;
  int m_resamplingQuality = -1;
  int m_metadataMode = 2;
  TMetaDataProcessOptions m_options{0, 0, 0, 0, 1, 0, 0};
  bool m_keepChannels = true;
  bool m_keepRate = true;
  bool m_keepBits = true;
  QByteArray m_extension = "wav";
  QByteArray m_contextName;
  TPseudoConfig* m_encodingLink = nullptr;
  TPseudoConfig* m_attributesLink = nullptr;
  const FIO_TFormatInfo* m_typeRecord = nullptr;
  const FIO_TFormatInfo* m_formatRecord = nullptr;
  QString m_formatIdentifier;
};

// The sample-rate menu presets offer: the shared widgets write the user's
// menu here whenever it changes; until then the standard menu holds. Any
// thread (the codecs' threads conform their settings too).
std::vector<int> FormatSampleRateMenu();
void SetFormatSampleRateMenu(std::vector<int> rates);
