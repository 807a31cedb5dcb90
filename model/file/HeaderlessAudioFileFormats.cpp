/*
 * Opens and creates audio files that carry no description of themselves: raw PCM and one-channel
 * telephony audio. Identify derives the type from the caller's pattern or the file extension, and
 * ReadHeader then fills in the audio file without reading any header. Samples start at offset 0
 * and the frame count is worked out from the file size. CreateFile only makes an empty file and
 * records the expected frames as its length.
 */
#include "model/file/HeaderlessAudioFileFormats.h"

#include "foundation/core/TExceptionThrower.h"
#include "foundation/core/TFile.h"
#include "model/audio/TSampleFormat.h"
#include "model/file/EAudioFileType.h"
#include "model/file/RegisteredTypeTraits.h"
#include "model/file/TAudioFile.h"

#include <QCoreApplication>

namespace {

// Case is ignored, so "RAW" and "raw" both match.
bool ExtensionIs(const QByteArray& extension, const char* what)
{
  return qstricmp(extension.constData(), what) == 0;
}

// The context is part of the lookup key: texts passed here are found only if they are translated
// under this same context.
QString Tr(const char* text)
{
  return QCoreApplication::translate("TAudioFileFormatConfig", text);
}

} // namespace

void CreateEmptyAudioFile(const TFileName& name)
{
  // The temporary TFile is opened and closed within the condition, so no handle of it stays open
  // when the function returns.
  if (!TFile(name, TAudioFile::kModeCreate).Close())
    TExceptionThrower::SetAndThrow(QCoreApplication::translate("QFile", "The file %1 could not be written.")
                                       .arg(name.FormatForMessage()));
}

bool TRawAudioFileFormat::HandlesType(int type) const
{
  return type == kFileTypeRawLE || type == kFileTypeRawBE;
}

TFormatTraits TRawAudioFileFormat::Traits(int type, const QByteArray&) const
{
  const bool bigEndian = type == kFileTypeRawBE;
  TFormatTraits traits;
  traits.title =
      bigEndian ? Tr("Raw Audio File format (big endian)") : Tr("Raw Audio File format (little endian)");
  traits.titleOnlyWhenNamingRaw = true;
  traits.extensions = QStringList{QStringLiteral("raw"), QStringLiteral("bin"), QStringLiteral("pcm")};
  traits.defaultExtension = "raw";
  traits.bigEndian = bigEndian;
  traits.bitDepths = {8, 16, 20, 24, -32};
  traits.encodings.push_back(PcmEncoding(type));
  return traits;
}

int TRawAudioFileFormat::Identify(const TAudioFileHead& head) const
{
  // A pattern outranks the name: a big-endian one gives kFileTypeRawBE whatever the extension. By
  // name alone the byte order is unknown and little-endian is assumed.
  if (head.pattern)
    return (head.pattern->GetFormatCode() & kSampleLittleEndian) ? kFileTypeRawLE : kFileTypeRawBE;
  for (const char* raw : {"raw", "pcm", "$$$", "bin"})
    if (ExtensionIs(head.extension, raw))
      return kFileTypeRawLE;
  return 0;
}

bool TRawAudioFileFormat::ReadHeader(TAudioFile& file, const TFileName& name, int, void**,
                                     const TSamplePattern* pattern)
{
  // A file that Identify matched by extension alone is therefore still refused here, since nothing
  // tells its sample format, channels or rate.
  if (!pattern)
    return false;
  // Assigns only the pattern part of the audio file. It must come before GetBytesPerFrame, which
  // depends on the format and channels set here.
  static_cast<TSamplePattern&>(file) = *pattern;
  file.GetFileType() = TFileTypeInfo(0, 0);
  file.SetDataOffset(0);
  const int frameBytes = file.GetBytesPerFrame();
  const int64_t size = TFile::GetSize(name);
  // The division drops an incomplete last frame: 1003 bytes at 4 bytes per frame give 250 frames.
  // An empty file, a negative size or a zero frame size gives length 0.
  file.SetLength(frameBytes > 0 && size > 0 ? size / frameBytes : 0);
  return true;
}

void TRawAudioFileFormat::CreateFile(TAudioFile& file, const TFileName& name, const TAudioFileCreateRequest&,
                                     const TSamplePattern&, TMetaDataChunkList*, const QByteArray&,
                                     int64_t& frames)
{
  CreateEmptyAudioFile(name);
  // This is the expected length; the disk file is still empty at this point.
  file.SetLength(frames);
}

bool TG711AudioFileFormat::HandlesType(int type) const
{
  return type == kFileTypeUlaw || type == kFileTypeAlaw;
}

TFormatTraits TG711AudioFileFormat::Traits(int type, const QByteArray&) const
{
  const bool ulaw = type == kFileTypeUlaw;
  TFormatTraits traits;
  traits.name = ulaw ? QCoreApplication::translate("QFile", "ulaw (US telephony format)")
                     : QCoreApplication::translate("QFile", "alaw (EU telephony format)");
  traits.title = traits.encodingTitle = ulaw ? Tr("Ulaw") : Tr("Alaw");
  traits.defaultExtension = ulaw ? "ulaw" : "alaw";
  traits.extensions = QStringList{QString::fromLatin1(traits.defaultExtension), QStringLiteral("vox")};
  traits.sampleFormat = ulaw ? kFormatUlaw8 : kFormatAlaw8;
  traits.maxChannels = 1;
  traits.telephonyRates = true;
  traits.encodings.push_back(LossyEncoding(type));
  return traits;
}

int TG711AudioFileFormat::Identify(const TAudioFileHead& head) const
{
  if (ExtensionIs(head.extension, "ulaw"))
    return kFileTypeUlaw;
  if (ExtensionIs(head.extension, "alaw"))
    return kFileTypeAlaw;
  return 0;
}

// The caller's pattern is ignored: one channel is fixed, the type decides the sample format, and
// the rate comes from the preferences because the file states none.
bool TG711AudioFileFormat::ReadHeader(TAudioFile& file, const TFileName& name, int type, void**,
                                      const TSamplePattern*)
{
  file.ChannelSet().SetChannelCount(1, -1);
  file.SetSampleRate(AudioFilePreferences().defaultSampleRate);
  file.SetFormatCode(type == kFileTypeUlaw ? kFormatUlaw8 : kFormatAlaw8);
  file.SetDataOffset(0);
  // Each sample is one byte on a single channel, so 8000 bytes are 8000 frames. A negative size
  // becomes 0.
  file.SetLength(std::max<int64_t>(0, TFile::GetSize(name)));
  file.GetFileType() = TFileTypeInfo(type, type);
  // Runs last because it takes its properties from the audio file, whose rate, format and length
  // must already be set.
  file.GetFileType().FillPropertiesFromAudioFile(file, false);
  return true;
}

void TG711AudioFileFormat::CreateFile(TAudioFile& file, const TFileName& name, const TAudioFileCreateRequest&,
                                      const TSamplePattern& pattern, TMetaDataChunkList*, const QByteArray&,
                                      int64_t& frames)
{
  CreateEmptyAudioFile(name);
  // The length has to be set before frames is converted to bytes. With 1000 frames and a pattern
  // of 2 bytes per frame, the length is 1000 and frames leaves as 2000.
  file.SetLength(frames);
  frames = frames * pattern.GetBytesPerFrame();
}
