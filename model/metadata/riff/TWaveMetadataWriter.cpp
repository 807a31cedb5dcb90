/*
 * Turns a write request into the chunk lists of a WAVE file, and hands what became known while the
 * audio was written to the completion of that file. BuildChunks() comes first; the trailing list
 * and the options it fills are what CompleteFile() then takes. The writer keeps no state of its
 * own between the two calls.
 */
#include "model/metadata/riff/TWaveMetadataWriter.h"

#include "model/file/TMetaDataChunkList.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/metadata/riff/MetaDataChunkBuilder.h"
#include "model/metadata/riff/RenderedFileCompletion.h"
#include "model/metadata/riff/TAudioWriteRequest.h"

#include <cstring>

namespace {

// Chunks that describe the old audio (positions, its checksum) and are
// rebuilt for the new one when the file is completed.
bool DescribesOldAudio(const Riff::Chunk& chunk)
{
  // A LIST counts only with the type "adtl", so a LIST of type "INFO" is not dropped by this test.
  return chunk.HasId("cue ") || chunk.HasId("plst") || (chunk.HasId("LIST") && chunk.HasListType("adtl")) ||
         chunk.HasId("r64m") || chunk.HasId("smpl") || chunk.HasId("inst") || chunk.HasId("MD5 ");
}

bool Holds(const TMetaDataChunkList& list, const Riff::Chunk& chunk)
{
  for (const auto& entry : list.Entries())
    if (entry->HasId(chunk.id) && std::memcmp(entry->listType, chunk.listType, 4) == 0)
      return true;
  return false;
}

// Chunks of the source file that no metadata record describes (a program's
// own chunks) go along with an inherited blob; their positions would not.
void KeepSourceChunks(const TMetaDataChunkList* source, TMetaDataChunkList& header,
                      TMetaDataChunkList& trailing)
{
  if (!source)
    return;
  // The three ID3 ids are ruled out by name, because Holds() matches an id exactly and would not
  // see "id3 " and "ID32" as the same tag. The trailing list grows during the loop, so of several
  // source chunks with the same id and list type only the first is copied.
  for (const auto& chunk : source->Entries())
    if (chunk->depth == 1 && !DescribesOldAudio(*chunk) && !Holds(header, *chunk) &&
        !Holds(trailing, *chunk) && !chunk->HasId("id3 ") && !chunk->HasId("ID3 ") && !chunk->HasId("ID32"))
      trailing.Append(std::make_unique<Riff::Chunk>(*chunk));
}

} // namespace

bool TWaveMetadataWriter::BuildChunks(const TAudioWriteRequest& request, TMetaDataChunkList& header,
                                      TMetaDataChunkList& trailing, TMetaDataProcessOptions& options)
{
  TAudioFileFormatConfig preset;
  preset.SetFileType(request.format.type);
  preset.SetFormat(request.format.formatId);
  preset.SetMetadataMode(request.metadataMode);
  preset.SetMetadata(request.format.metadata);
  preset.SetProcessOptions(request.processOptions);
  header.SetFileType(request.format.type);
  trailing.SetFileType(request.format.type);
  Riff::BuildMetaDataChunks(preset, header, trailing, request.variables.get(), true,
                            request.documentMetadata);
  // Has to follow the build, since Holds() must see the chunks already made from the records.
  if (request.metadataMode == 2)
    KeepSourceChunks(request.sourceChunks, header, trailing);
  options = preset.ProcessOptions();
  return true;
}

QString TWaveMetadataWriter::CompleteFile(const QString& written, const TAudioWriteRequest& request,
                                          const TMetaDataChunkList& trailing, const QByteArray& digest,
                                          const TMetaDataProcessOptions& options)
{
  // Borrows the trailing list and the markers by pointer, so both must outlive the call; the
  // markers may be null.
  TRenderedFileMetaData data;
  data.chunks = &trailing;
  data.sampler = request.samplerInfo;
  data.markers = request.markers.get();
  data.digest = digest;
  data.loudness = request.loudness;
  return Riff::CompleteRenderedFile(written, data, request.pattern, options);
}

IWaveMetadataWriter& MetadataWriterOf(const TAudioWriteRequest& request)
{
  // One instance serves every request that brings no writer.
  static TWaveMetadataWriter writer;
  return request.metadataWriter ? *request.metadataWriter : writer;
}
