#include "audio/metadata/riff/RiffMarkers.h"

#include "audio/core/TMarkerSequence.h"
#include "audio/file/TMetaDataChunkList.h"
#include "audio/metadata/riff/RiffMarkerChunks.h"

namespace RiffMarkers {

namespace {

// Takes the first chunk with the id out of the list; later calls find the
// next one, so the walk survives the chunks a reader removes meanwhile.
std::unique_ptr<Riff::Chunk> DetachFirst(TMetaDataChunkList& chunks, const char* id)
{
  auto& entries = chunks.Entries();
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if ((*it)->HasId(id)) {
      std::unique_ptr<Riff::Chunk> chunk = std::move(*it);
      entries.erase(it);
      return chunk;
    }
  }
  return nullptr;
}

// Adds the markers not yet standing in the sequence; true when one was added.
bool AddNew(TMarkerList markers, TMarkerSequence& sequence)
{
  bool added = false;
  for (std::unique_ptr<TMarker>& marker : markers) {
    if (sequence.HasSameMarker(*marker))
      continue;
    // Kept in order all along: the duplicate test searches the sorted list.
    sequence.InsertSorted(std::move(marker));
    added = true;
  }
  if (added)
    sequence.Sort();
  return added;
}

} // namespace

bool ReadMarkerChunks(TMetaDataChunkList& chunks, TMarkerSequence& markers)
{
  bool added = false;
  while (std::unique_ptr<Riff::Chunk> chunk = DetachFirst(chunks, "r64m"))
    added |= AddNew(ReadR64mRecords(ChunkContent(*chunk, true)), markers);
  while (std::unique_ptr<Riff::Chunk> chunk = DetachFirst(chunks, "cue "))
    added |= AddNew(ReadCuePoints(ChunkContent(*chunk), chunks), markers);
  while (std::unique_ptr<Riff::Chunk> chunk = DetachFirst(chunks, "cart"))
    added |= AddNew(ReadCartTimers(ChunkContent(*chunk)), markers);
  return added;
}

bool TakeTypeTag(QString& label, qint32& type)
{
  static const struct
  {
    const char* tag;
    qint32 type;
  } kTags[] = {{"[t-start]", 2}, {"[t-end]", 3}, {"[t-splice]", 4}, {"[t-index]", 5}};
  for (const auto& entry : kTags) {
    const QLatin1String tag(entry.tag);
    const int at = label.indexOf(tag);
    if (at < 0)
      continue;
    label.remove(at, tag.size());
    type = entry.type;
    return true;
  }
  return false;
}

} // namespace RiffMarkers
