/*
 * Gets the bytes of a header by writing a real audio file without audio under a temporary name and
 * loading it back. The format comes from the pattern's default configuration, the metadata from
 * the given file's own chunk list or an empty one. An extra chunk sits in that list just while the
 * file is written, and the temporary file is deleted in the end.
 */
#include "model/document/AudioFileHeaderBytes.h"

#include "foundation/core/TFile.h"
#include "foundation/core/TResult.h"
#include "model/file/IAudioFileFormat.h"
#include "model/file/TAudioFile.h"
#include "model/formats/TAudioFileFormatConfig.h"

QByteArray BuildAudioFileHeader(TAudioFile* file, const std::shared_ptr<TSamplerInfo>& samplerInfo,
                                const TSamplePattern& pattern, Riff::Chunk* extraChunk)
{
  TMetaDataChunkList scratch;
  TMetaDataChunkList& chunks = file ? file->GetChunks() : scratch;
  // The extra chunk joins the list only for the time of the header.
  struct TAttached
  {
    TMetaDataChunkList& list;
    Riff::Chunk* chunk;
    ~TAttached()
    {
      // Without an extra chunk the pointer is null and the loop does not run. Otherwise the entry
      // is found by address and released before it is erased, since erasing alone would delete the
      // caller's chunk.
      for (auto it = list.Entries().begin(); chunk && it != list.Entries().end(); ++it)
        if (it->get() == chunk) {
          // The extra chunk stays its caller's: the list only held it for the header.
          (void)it->release();
          list.Entries().erase(it);
          break;
        }
    }
  } attached{chunks, extraChunk ? chunks.Append(std::unique_ptr<Riff::Chunk>(extraChunk)) : nullptr};

  const TFileName name = TFile::GetTempName(TFileName());
  // A header that cannot be written has no bytes.
  const QByteArray bytes = ResultOf(QString(), [&] {
                             const TAudioFileFormatConfig preset(pattern, false);
                             TAudioFileCreateRequest request;
                             request.type = preset.FileType();
                             request.formatId = preset.Format();
                             request.writeMetadata = preset.MetadataMode() >= 2;
                             request.encoderSettings = preset.EncoderSettings();
                             int64_t frames = 0;
                             std::shared_ptr<TSamplerInfo> sampler = samplerInfo;
                             std::unique_ptr<TAudioFile> created(TAudioFile::CreateForWriting(
                                 name, request, pattern, &chunks, {}, frames, sampler ? &sampler : nullptr));
                             // Closed before loading, so that the header is completely on disk.
                             created->CloseFiles(false);
                             return TFile::LoadFileBA(name);
                           }).ValueOr(QByteArray());
  // Reached after a failure too, because ResultOf has turned it into an empty result.
  TFile::Delete(name);
  return bytes;
}
