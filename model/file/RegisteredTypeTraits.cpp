/*
 * Answers questions about a format by its type code: a table row for the code holds a function
 * that builds a fresh TFormatTraits on each call. Small builders give the common starting points,
 * and the row then sets what differs. The AAC row alone looks at the encoder settings, which can
 * turn its answer from lossy to lossless. A code without a row gets default traits.
 */
#include "model/file/RegisteredTypeTraits.h"

#include "model/file/EAudioFileType.h"

#include <QCoreApplication>
#include <QtEndian>

namespace {

QString TypeName(const char* text)
{
  // The context is part of the key of a translation, so changing it loses the existing
  // translations of these names.
  return QCoreApplication::translate("QFile", text);
}

QString Tr(const char* text, const char* disambiguation = nullptr)
{
  // A text catalogued with a disambiguation is not found without it, which is why the
  // kFileTypeText row passes its own.
  return QCoreApplication::translate("TAudioFileFormatConfig", text, disambiguation);
}

// AAC encoder settings are 24 bytes: the container kind, then the profile,
// as little-endian 32-bit values.
constexpr int kAacSettingsSize = 24;
enum EAacContainer : qint32
{
  kAacMp4 = 1,
  kAac3gp = 2,
  kAacAdif = 3,
  kAacAdts = 4,
  kAacAdtsAlternate = 5,
  kAacLoas = 6,
};
enum EAacProfile : qint32
{
  kAacLosslessProfile = 4,
  kAacLosslessProfileAlternate = 5,
};

// An unknown container gives an empty list. Container 4, for example, gives aac, then adts.
QStringList AacContainerExtensions(qint32 container)
{
  struct TEntry
  {
    qint32 container;
    QStringList extensions;
  };
  static const TEntry entries[] = {
      {kAacMp4, {QStringLiteral("m4a"), QStringLiteral("mp4")}},
      {kAac3gp, {QStringLiteral("3gp")}},
      {kAacAdif, {QStringLiteral("aac")}},
      {kAacAdts, {QStringLiteral("aac"), QStringLiteral("adts")}},
      {kAacAdtsAlternate, {QStringLiteral("aac"), QStringLiteral("adts")}},
      {kAacLoas, {QStringLiteral("aac"), QStringLiteral("latm")}},
  };
  for (const TEntry& entry : entries)
    if (entry.container == container)
      return entry.extensions;
  return {};
}

void AddAacSettingsAnswers(TFormatTraits& traits, const QByteArray& settings)
{
  // Settings of any other size, empty ones included, are not read at all, so both reads below stay
  // within the 24 bytes: container at bytes 0 to 3, profile at 4 to 7.
  if (settings.size() != kAacSettingsSize)
    return;
  traits.settingsExtensions = AacContainerExtensions(qFromLittleEndian<qint32>(settings.constData()));
  const qint32 profile = qFromLittleEndian<qint32>(settings.constData() + 4);
  // For other profiles lossy keeps the value it came with, so the caller has to set it beforehand.
  if (profile == kAacLosslessProfile || profile == kAacLosslessProfileAlternate) {
    traits.lossy = false;
    traits.losslessBySettings = true;
  }
}

TFormatTraits Pcm(int type)
{
  TFormatTraits traits;
  traits.encodings.push_back(PcmEncoding(type));
  return traits;
}

// Listed as a lossy encoding; whether sound is lost enough to compare
// encodings is the separate lossy answer.
TFormatTraits Compressed(int type)
{
  TFormatTraits traits;
  traits.encodings.push_back(LossyEncoding(type));
  return traits;
}

TFormatTraits Commented()
{
  TFormatTraits traits;
  traits.metadataLayout = EMetadataLayout::kComments;
  return traits;
}

// The function is a plain pointer, so a row's lambda cannot capture anything; whatever it depends
// on must come in through the settings.
struct TKnownType
{
  int type;
  TFormatTraits (*traits)(const QByteArray& encoderSettings);
};

// The first row with the code wins. Texts are translated inside the functions, when asked for; in
// the table itself that would happen during static initialisation, before main can install a
// translator.
const TKnownType kKnownTypes[] = {
    {kFileTypeMpeg2,
     [](const QByteArray&) {
       TFormatTraits traits = Compressed(kFileTypeMpeg2);
       traits.lossy = true;
       traits.name = TypeName("MPEG Layer-2");
       traits.metadataLayout = EMetadataLayout::kChunks; // its ID3v2 tag as a chunk
       return traits;
     }},
    {kFileTypeMpeg3,
     [](const QByteArray&) {
       TFormatTraits traits = Compressed(kFileTypeMpeg3);
       traits.lossy = true;
       traits.name = TypeName("MPEG Layer-3");
       traits.writesMetadataChunks = true;
       traits.metadataLayout = EMetadataLayout::kChunks;
       traits.presetsStoredRawId3v1 = true;
       return traits;
     }},
    {kFileTypeWma,
     [](const QByteArray&) {
       TFormatTraits traits = Compressed(kFileTypeWma);
       traits.title = Tr("WMA");
       traits.extensions = QStringList{QStringLiteral("wma")};
       traits.defaultExtension = "wma";
       return traits;
     }},
    {kFileTypeSd2,
     [](const QByteArray&) {
       TFormatTraits traits = Pcm(kFileTypeSd2);
       traits.bigEndian = true;
       return traits;
     }},
    {kFileTypeLossless,
     [](const QByteArray&) {
       TFormatTraits traits;
       // Built by hand, since Compressed would list this type under the lossy label.
       traits.encodings.push_back({Tr("Compressed (lossless)"), kFileTypeLossless});
       traits.bitDepths = {8, 16, 24};
       traits.metadataIsWaveHeader = true;
       return traits;
     }},
    {kFileTypeOgg,
     [](const QByteArray&) {
       TFormatTraits traits = Compressed(kFileTypeOgg);
       traits.lossy = true;
       traits.defaultExtension = "ogg";
       traits.metadataLayout = EMetadataLayout::kComments;
       return traits;
     }},
    {kFileTypeMsAdpcm, [](const QByteArray&) { return Compressed(kFileTypeMsAdpcm); }},
    {kFileTypeVox, [](const QByteArray&) { return Compressed(kFileTypeVox); }},
    {kFileTypeText,
     [](const QByteArray&) {
       TFormatTraits traits;
       traits.encodings.push_back(
           {Tr("Alternate (lossless)", "ascii file format IDS_ALT_LOSSLESS"), kFileTypeText});
       return traits;
     }},
    {kFileTypeWave2,
     [](const QByteArray&) {
       TFormatTraits traits = Pcm(kFileTypeWave2);
       traits.metadataHoldsIxml = true;
       return traits;
     }},
    {kFileTypeWavPack, [](const QByteArray&) { return Commented(); }},
    {kFileTypeAac,
     [](const QByteArray& settings) {
       TFormatTraits traits;
       traits.lossy = true;
       traits.writesMetadataChunks = true;
       traits.metadataLayout = EMetadataLayout::kChunks;
       // Comes after lossy is set above, because a lossless profile has to turn that answer back
       // to false.
       AddAacSettingsAnswers(traits, settings);
       return traits;
     }},
    {kFileTypeFlac, [](const QByteArray&) { return Commented(); }},
    {kFileTypeMontage,
     [](const QByteArray&) {
       TFormatTraits traits;
       traits.name = TypeName("Audio Montage");
       return traits;
     }},
};

} // namespace

TFormatEncoding PcmEncoding(int code)
{
  return {Tr("PCM (uncompressed)"), code};
}

TFormatEncoding LossyEncoding(int code)
{
  return {Tr("Compressed (lossy)"), code};
}

TFormatTraits RegisteredTypeTraits(int type, const QByteArray& encoderSettings)
{
  for (const TKnownType& known : kKnownTypes)
    if (known.type == type)
      return known.traits(encoderSettings);
  return {};
}
