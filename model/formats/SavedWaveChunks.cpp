/*
 * Fills the target list in three steps: the depth 1 chunks of the source list, the chunks of the
 * metadata blob that the target does not hold yet, and the sampler chunks built afresh. The order
 * matters, because the blob is checked against what the first step appended. Chunks with positions
 * are filtered from the first two sources.
 */
#include "model/formats/SavedWaveChunks.h"

#include "model/formats/RiffWave.h"

#include <QtEndian>

#include <cstring>
#include <functional>
#include <memory>

namespace {

// Also true for "smpl" and "inst": these are rebuilt from the sampler record, and a copied one
// would appear twice.
bool HoldsPositions(const Riff::Chunk& chunk)
{
  return chunk.HasId("cue ") || chunk.HasId("plst") || (chunk.HasId("LIST") && chunk.HasListType("adtl")) ||
         chunk.HasId("smpl") || chunk.HasId("inst");
}

bool Holds(const TMetaDataChunkList& list, const Riff::Chunk& chunk)
{
  // The list type is compared too, so a "LIST" of one type does not hide one of another.
  for (const auto& entry : list.Entries())
    if (entry->HasId(chunk.id) && std::memcmp(entry->listType, chunk.listType, 4) == 0)
      return true;
  return false;
}

// The chunks laid end to end in bytes, as a RIFF file holds them; a chunk
// that runs past the end ends the walk.
void ForEachChunk(const QByteArray& bytes, const std::function<void(std::unique_ptr<Riff::Chunk>)>& take)
{
  qint64 offset = 0;
  while (offset + 8 <= bytes.size()) {
    const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + offset + 4);
    // Compared in 64 bits, so a size near 4 GiB cannot wrap round.
    if (offset + 8 + qint64(size) > bytes.size())
      return;
    auto chunk = std::make_unique<Riff::Chunk>(bytes.constData() + offset, size, 1);
    chunk->payload = bytes.mid(int(offset + 8), int(size));
    if (std::memcmp(chunk->id, "LIST", 4) == 0 && size >= 4)
      std::memcpy(chunk->listType, chunk->payload.constData(), 4);
    take(std::move(chunk));
    // A size of 5 moves on by 8 + 5 + 1 = 14 bytes.
    offset += 8 + qint64(size) + (size & 1);
  }
}

} // namespace

void CollectSavedWaveChunks(TMetaDataChunkList& target, const TMetaDataChunkList* source,
                            const QByteArray& metadata, const TSamplerInfo* sampler, int sampleRate)
{
  if (source)
    for (const auto& chunk : source->Entries())
      if (chunk->depth == 1 && !HoldsPositions(*chunk))
        target.Append(std::make_unique<Riff::Chunk>(*chunk));
  // The blob holds again what the source list still has (cart, ID3): once.
  ForEachChunk(metadata, [&target](std::unique_ptr<Riff::Chunk> chunk) {
    if (!HoldsPositions(*chunk) && !Holds(target, *chunk))
      target.Append(std::move(chunk));
  });
  for (const QByteArray& bytes : Riff::BuildSamplerChunks(sampler, sampleRate))
    ForEachChunk(bytes, [&target](std::unique_ptr<Riff::Chunk> chunk) { target.Append(std::move(chunk)); });
}
