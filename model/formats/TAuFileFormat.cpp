#include "model/formats/TAuFileFormat.h"

#include "model/audio/TSampleFormat.h"
#include "model/file/EAudioFileType.h"
#include "model/file/RegisteredTypeTraits.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AuFile.h"

#include <QCoreApplication>
#include <cstring>

bool TAuFileFormat::HandlesType(int type) const
{
  return type == kFileTypeAu;
}

TFormatTraits TAuFileFormat::Traits(int type, const QByteArray&) const
{
  TFormatTraits traits;
  traits.name = QCoreApplication::translate("QFile", "Sun/NeXT");
  traits.title = QCoreApplication::translate("TAudioFileFormatConfig", "Au");
  traits.extensions = QStringList{QStringLiteral("au"), QStringLiteral("snd")};
  traits.defaultExtension = "au";
  traits.bigEndian = true;
  traits.eightBitSampleFormat = kFormatUlaw8; // 8-bit AU files are u-law
  traits.bitDepths = {8, 16, 24};
  traits.encodings.push_back(PcmEncoding(type));
  return traits;
}

int TAuFileFormat::Identify(const TAudioFileHead& head) const
{
  // Every file of the magic is taken, also in an encoding the reader does
  // not read: it refuses it naming the file and why, where the file would
  // otherwise be offered as headerless audio.
  return std::memcmp(head.bytes, ".snd", 4) == 0 ? kFileTypeAu : 0;
}

bool TAuFileFormat::ReadHeader(TAudioFile& file, const TFileName& name, int, void**, const TSamplePattern*)
{
  ReadAuFile(file, name, true);
  TFileTypeInfo& record = file.GetFileType();
  record.FillPropertiesFromAudioFile(file, true);
  record.type = record.formatId = kFileTypeAu;
  return true;
}

void TAuFileFormat::CreateFile(TAudioFile& file, const TFileName& name, const TAudioFileCreateRequest&,
                               const TSamplePattern& pattern, TMetaDataChunkList*, const QByteArray&,
                               int64_t& frames)
{
  WriteAuHeader(name, pattern, frames);
  ReadAuFile(file, name, false);
}

bool TAuFileFormat::FinishHeader(TAudioFile& file, TFile& open, int64_t dataBytes, int64_t, const QByteArray&)
{
  return UpdateAuDataSize(file, open, dataBytes);
}
