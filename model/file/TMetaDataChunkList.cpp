/*
 * Owns RIFF chunks in a linked list and looks them up from the front by their four raw id bytes.
 */
#include "model/file/TMetaDataChunkList.h"

#include <cstring>

namespace Riff {

Chunk::Chunk(const char* chunkId, uint32_t chunkSize, uint16_t chunkDepth)
    : size(chunkSize), depth(chunkDepth)
{
  std::memcpy(id, chunkId, 4);
}

bool Chunk::HasId(const char* chunkId) const
{
  // All four bytes count, zeros too: "fmt" without its trailing space misses a stored "fmt ".
  return std::memcmp(id, chunkId, 4) == 0;
}

bool Chunk::HasListType(const char* type) const
{
  return std::memcmp(listType, type, 4) == 0;
}

} // namespace Riff

Riff::Chunk* TMetaDataChunkList::Append(std::unique_ptr<Riff::Chunk> chunk)
{
  // Must not be null: Find and RemoveChunks dereference every entry.
  m_entries.push_back(std::move(chunk));
  return m_entries.back().get();
}

Riff::Chunk* TMetaDataChunkList::Find(const char* id) const
{
  for (const auto& chunk : m_entries)
    if (chunk->HasId(id))
      return chunk.get();
  return nullptr;
}

void TMetaDataChunkList::RemoveChunks(const char* id)
{
  m_entries.remove_if([id](const std::unique_ptr<Riff::Chunk>& chunk) { return chunk->HasId(id); });
}

void TMetaDataChunkList::TakeChunks(TMetaDataChunkList& other)
{
  // Relinks the nodes, so chunk pointers stay valid; other must be a different list and keeps its
  // file type.
  m_entries.splice(m_entries.end(), other.m_entries);
}
