#pragma once
// The chunks of an audio file that are kept as they are: read from a file
// (and written back around new audio data), or prepared to be written.
#include <QByteArray>
#include <cstdint>
#include <list>
#include <memory>

namespace Riff {

// One chunk: its size field, its id and list type as stored, its depth
// (0 for the "RIFF" chunk, 1 for its children) and its payload (the padded
// size, or none).
struct Chunk
{
  uint32_t size = 0;
  char id[4] = {0, 0, 0, 0};
  char listType[4] = {0, 0, 0, 0};
  uint16_t depth = 1;
  QByteArray payload;

  Chunk() = default;
  Chunk(const char* chunkId, uint32_t chunkSize, uint16_t chunkDepth = 1);
  bool HasId(const char* chunkId) const;
  bool HasListType(const char* type) const;
};

} // namespace Riff

class TMetaDataChunkList
{
public:
  using TEntries = std::list<std::unique_ptr<Riff::Chunk>>;

  TEntries& Entries() { return m_entries; }
  const TEntries& Entries() const { return m_entries; }
  bool IsEmpty() const { return m_entries.empty(); }
  int Count() const { return int(m_entries.size()); }
  void Clear() { m_entries.clear(); }
  Riff::Chunk* Append(std::unique_ptr<Riff::Chunk> chunk);
  // The first entry with the id, or null.
  Riff::Chunk* Find(const char* id) const;
  // Deletes every entry with the id.
  void RemoveChunks(const char* id);
  // Moves every entry of the other list to the end of this one.
  void TakeChunks(TMetaDataChunkList& other);

  // The file type the list was read from (3 for Wave files), 0 when none.
  int GetFileType() const { return m_fileType; }
  void SetFileType(int type) { m_fileType = type; }

private:
  TEntries m_entries;
  int m_fileType = 0;
};
