/*
 * Connects AIFF and AIFC files to the format registry and leaves the chunk work to the functions
 * in the Aiff namespace. Identify recognises a file by its head, and ReadHeader then fills the
 * audio file and its type record. For writing, CreateFile lays down a header and opens the result
 * at once, so the file object describes what is on disk. FinishHeader completes that header when
 * the number of data bytes is known.
 */
#include "model/formats/TAiffFileFormat.h"

#include "model/file/EAudioFileType.h"
#include "model/file/RegisteredTypeTraits.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AiffFile.h"

#include <QCoreApplication>
#include <cstring>

bool TAiffFileFormat::HandlesType(int type) const
{
  return type == kFileTypeAiff;
}

TFormatTraits TAiffFileFormat::Traits(int type, const QByteArray&) const
{
  TFormatTraits traits;
  traits.name = QCoreApplication::translate("QFile", "Apple AIFF");
  traits.title = QCoreApplication::translate("TAudioFileFormatConfig", "Aiff");
  traits.extensions = QStringList{QStringLiteral("aif"), QStringLiteral("aiff"), QStringLiteral("snd")};
  traits.defaultExtension = "aif";
  traits.bigEndian = true;
  traits.bitDepths = {8, 16, 20, 24, -32};
  traits.ownEncoderSettings = true;
  traits.encodings.push_back(PcmEncoding(type));
  return traits;
}

int TAiffFileFormat::Identify(const TAudioFileHead& head) const
{
  const auto is = [&](int offset, const char* tag) { return std::memcmp(head.bytes + offset, tag, 4) == 0; };
  // The last tag compared ends at byte 12, so this test and IdentifyHeadBytes must change
  // together.
  return is(0, "FORM") && (is(8, "AIFF") || is(8, "AIFC")) ? kFileTypeAiff : 0;
}

bool TAiffFileFormat::ReadHeader(TAudioFile& file, const TFileName& name, int, void**, const TSamplePattern*)
{
  Aiff::OpenFile(file, name);
  TFileTypeInfo& record = file.GetFileType();
  record.FillPropertiesFromAudioFile(file, true);
  // Set after the properties are filled in, so that AIFF stands in both fields whatever the fill
  // left there.
  record.type = record.formatId = kFileTypeAiff;
  return true;
}

void TAiffFileFormat::CreateFile(TAudioFile& file, const TFileName& name, const TAudioFileCreateRequest&,
                                 const TSamplePattern& pattern, TMetaDataChunkList* sourceChunks,
                                 const QByteArray&, int64_t& frames)
{
  const TMetaDataChunkList none;
  Aiff::CreateFile(name, pattern, sourceChunks ? *sourceChunks : none, frames, file.GetSamplerInfo().get());
  Aiff::OpenFile(file, name);
}

bool TAiffFileFormat::FinishHeader(TAudioFile& file, TFile& open, int64_t dataBytes, int64_t,
                                   const QByteArray&)
{
  return Aiff::FinishFile(file, open, dataBytes, file.GetSamplerInfo().get());
}
