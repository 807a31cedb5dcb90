/*
 * Answers the registry's questions about one format by calling the callbacks in its record.
 * Identify yields the record's id or 0. ReadHeader then lets the properties callback fill the type
 * info held by the audio file and copies the sample layout from there into the file. NeedsDecoding
 * judges by the bit depth left in that type info, so it has to come after ReadHeader. A file that
 * cannot be accessed in place goes on to DecodeToCachedCopy.
 */
#include "model/file/TRegisteredAudioFileFormat.h"

#include "foundation/core/GuardedCall.h"
#include "foundation/core/TExceptionThrower.h"
#include "foundation/core/TFile.h"
#include "model/file/DecodedCopies.h"
#include "model/file/EAudioFileType.h"
#include "model/file/FioCapabilities.h"
#include "model/file/FioHostIo.h"
#include "model/file/HeaderlessAudioFileFormats.h"
#include "model/file/RegisteredTypeTraits.h"
#include "model/file/TAudioFile.h"

#include <QCoreApplication>

QString VariantNotReadableText(const TFileName& name)
{
  return QCoreApplication::translate(
             "QFile", "This file has a format that is not currently supported by $APP_NAME$ for "
                      "reading.\n(%1)")
      .arg(name.FormatForMessage());
}

QString DamagedFileText(const TFileName& name, const char* formatName)
{
  return QCoreApplication::translate("QFile", "This %1 file is damaged: its header cannot be read. It can "
                                              "not be opened.\n(%2)")
      .arg(QString::fromUtf8(formatName), name.FormatForMessage());
}

int TRegisteredAudioFileFormat::Identify(const TAudioFileHead& head) const
{
  if (!m_record->probe || !CanRead(m_record))
    return 0;
  // The source is built from a raw pointer into these bytes, so they stay in a local until the
  // probe has returned.
  const QByteArray path = head.name.qString().toUtf8();
  FIO_TSource source = ProbesByName(m_record) ? FIO_TSource(path.constData()) : FioSourceOf(&head.file);
  return m_record->probe(source, head.bytes, head.size, head.extension.constData()) ? m_record->id : 0;
}

bool TRegisteredAudioFileFormat::ReadHeader(TAudioFile& file, const TFileName& name, int, void**,
                                            const TSamplePattern*)
{
  if (!m_record->getProperties)
    return false;
  TFileTypeInfo& type = file.GetFileType();
  // Replaced through the reference before the callback runs, so the file keeps this type even when
  // false is returned below.
  type = TFileTypeInfo(m_record->id, m_record);
  const TFIO_ContainerInfo hint{0, -1, 0, nullptr};
  int32_t answer = -1;
  // A library that throws, or a file that cannot be opened for it, leaves
  // the answer "not understood".
  (void)GuardedCall("the format library's file properties", [&] {
    TFile source(name, TAudioFile::kModeRead);
    const QByteArray path = name.qString().toUtf8();
    answer =
        m_record->getProperties(ProbesByName(m_record) ? FIO_TSource(path.constData()) : FioSourceOf(&source),
                                &type.properties, &hint);
  });
  // The callback gets the whole properties struct to write, so the format pointer is set after it,
  // whatever it left there.
  type.properties.format = m_record;
  // Thrown outside the guarded call, so that the message reaches whoever opens the file. Other
  // non-zero answers just return false.
  if (answer == kFioVariantNotReadable)
    TExceptionThrower::SetAndThrow(VariantNotReadableText(name));
  if (answer == kFioDamagedFile)
    TExceptionThrower::SetAndThrow(DamagedFileText(name, m_record->name));
  if (answer != 0)
    return false;
  const TFIO_FileProperties& p = type.properties;
  if (p.channels <= 0 || p.sampleRate <= 0)
    return false; // a format that understood the file must describe it
  const bool bigEndian = (p.sampleFlags & kFioSampleBigEndian) != 0;
  file.Format().SetFromBits(p.bitsPerSample, bigEndian ? 2 : 1);
  file.ChannelSet().SetChannelCount(p.channels, -1);
  file.SetSampleRate(p.sampleRate);
  // A non-zero estimate wins over the frame count: with an estimate of 0 and a count of 44100, the
  // length is 44100.
  file.SetLength(p.estimatedFrames != 0 ? p.estimatedFrames : p.frameCount);
  file.SetDataOffset(p.dataOffset);
  // The same test as in NeedsDecoding: only a file whose stored samples are used directly gets a
  // code describing them.
  if (CanAccessInPlace(m_record, p.bitsPerSample))
    file.SetFormatCode(
        SampleFormatCodeFromBits(p.bitsPerSample, bigEndian, (p.sampleFlags & kFioSampleUnsigned8) != 0));
  return true;
}

bool TRegisteredAudioFileFormat::NeedsDecoding(const TAudioFile& file) const
{
  return !CanAccessInPlace(m_record, file.GetFileType().properties.bitsPerSample);
}

TAudioFile* TRegisteredAudioFileFormat::DecodeToCachedCopy(std::unique_ptr<TAudioFile> file,
                                                           const TFileName& name)
{
  // A copy, since the original type info belongs to the file object destroyed on the next line.
  const TFileTypeInfo type = file->GetFileType();
  file.reset();
  TResult<TAudioFile*> copy = DecodeToCachedFile(name, type, TFileName());
  if (!copy)
    std::move(copy).Error().Throw(); // the opening's boundary answers it
  return copy.Value();
}

void TRegisteredAudioFileFormat::CreateFile(TAudioFile& file, const TFileName& name,
                                            const TAudioFileCreateRequest& request,
                                            const TSamplePattern& pattern, TMetaDataChunkList*,
                                            const QByteArray&, int64_t& frames)
{
  CreateEmptyAudioFile(name);
  // Takes the frame count before it is turned into bytes: 1000 frames of 4 bytes give a length of
  // 1000 and leave 4000 in frames.
  file.SetLength(frames);
  if (request.type != kFileTypeMpeg2 && request.type != kFileTypeMpeg3)
    frames = frames * pattern.GetBytesPerFrame();
}

TFormatTraits TRegisteredAudioFileFormat::Traits(int type, const QByteArray& encoderSettings) const
{
  return RegisteredTypeTraits(type, encoderSettings);
}
