#include "model/metadata/riff/RiffMarkers.h"

#include "model/audio/TMarkerSequence.h"
#include "model/file/TMetaDataChunkList.h"
#include "model/metadata/riff/RiffMarkerChunks.h"

#include <set>
#include <utility>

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

// Adds the markers of one chunk that neither the sequence nor the chunk
// itself holds already (same type at the same position); true when one was
// added. They are appended and sorted once, so a chunk of many markers in
// any order costs no more than one sort.
bool AddNew(TMarkerList markers, TMarkerSequence& sequence)
{
  // The sequence is searched while it is still sorted, before any is added.
  std::set<std::pair<frame_t, qint32>> taken;
  TMarkerList fresh;
  for (std::unique_ptr<TMarker>& marker : markers) {
    if (!sequence.HasSameMarker(*marker) && taken.emplace(marker->GetPosition(), marker->GetType()).second)
      fresh.push_back(std::move(marker));
  }
  for (std::unique_ptr<TMarker>& marker : fresh)
    sequence.Append(std::move(marker));
  if (!fresh.empty())
    sequence.Sort();
  return !fresh.empty();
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
