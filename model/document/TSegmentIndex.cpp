/*
 * Keeps a channel's segments linked, grouped into chunks and findable by position. Link, Unlink
 * and Resized update the list pointers and the chunk entries at once but only mark the chunk as
 * changed; Renumber later turns those marks into lengths and starts, which the position lookups
 * rely on. Each linked segment points to its chunk and each chunk knows its place in m_places, so
 * both must be corrected whenever entries or chunks move.
 */
#include "model/document/TSegmentIndex.h"

#include "model/document/TAbstractAudioFileSegment.h"

#include <algorithm>

// A segment that is not in the chunk yields entries.size(). The callers erase or index with the
// result unchecked, so they must pass a segment of this chunk.
int TSegmentChunk::EntryOf(const TAbstractAudioFileSegment* segment) const
{
  return int(std::find_if(entries.begin(), entries.end(),
                          [segment](const TEntry& s) { return s.segment == segment; }) -
             entries.begin());
}

TSegmentIndex::~TSegmentIndex() = default;

void TSegmentIndex::MarkChanged(const TSegmentChunk& chunk)
{
  m_places[size_t(chunk.place)].changed = true;
  m_movedFrom = std::min(m_movedFrom, chunk.place);
}

// The places behind are renumbered at once, since chunk.place is used as an index into m_places
// even before Renumber. A new place starts out as changed, so its length gets summed then. Chunks
// are held by pointer, so references to them survive the growth of the vector.
void TSegmentIndex::InsertChunk(int place, std::unique_ptr<TSegmentChunk> chunk)
{
  chunk->index = this;
  TPlace entry;
  entry.chunk = std::move(chunk);
  m_places.insert(m_places.begin() + place, std::move(entry));
  for (size_t k = size_t(place); k < m_places.size(); ++k)
    m_places[k].chunk->place = int(k);
  m_movedFrom = std::min(m_movedFrom, place);
}

void TSegmentIndex::EraseChunk(int place)
{
  m_places.erase(m_places.begin() + place);
  for (size_t k = size_t(place); k < m_places.size(); ++k)
    m_places[k].chunk->place = int(k);
  m_movedFrom = std::min(m_movedFrom, place);
}

void TSegmentIndex::Link(TAbstractAudioFileSegment* segment, TAbstractAudioFileSegment* before)
{
  if (m_places.empty())
    InsertChunk(0, std::make_unique<TSegmentChunk>());
  TSegmentChunk& chunk = before ? *before->m_chunk : *m_places.back().chunk;
  const int slot = before ? chunk.EntryOf(before) : int(chunk.entries.size());
  // The entry holds a copy of the length, which is why a later change of m_length has to be
  // reported through Resized.
  chunk.entries.insert(chunk.entries.begin() + slot, {segment, segment->m_length});
  segment->m_chunk = &chunk;

  segment->m_next = before;
  segment->m_previous = before ? before->m_previous : m_last;
  if (segment->m_previous)
    segment->m_previous->m_next = segment;
  else
    m_first = segment;
  if (before)
    before->m_previous = segment;
  else
    m_last = segment;
  ++m_count;
  MarkChanged(chunk);
  SplitIfFull(chunk);
}

void TSegmentIndex::Unlink(TAbstractAudioFileSegment* segment)
{
  TSegmentChunk& chunk = *segment->m_chunk;
  chunk.entries.erase(chunk.entries.begin() + chunk.EntryOf(segment));
  segment->m_chunk = nullptr;

  if (segment->m_previous)
    segment->m_previous->m_next = segment->m_next;
  else
    m_first = segment->m_next;
  if (segment->m_next)
    segment->m_next->m_previous = segment->m_previous;
  else
    m_last = segment->m_previous;
  segment->m_next = segment->m_previous = nullptr;
  --m_count;
  // An emptied chunk is dropped at once, so a last chunk exists only while there are segments. The
  // erase destroys chunk, which must not be touched afterwards.
  if (chunk.entries.empty()) {
    EraseChunk(chunk.place);
    return;
  }
  MarkChanged(chunk);
  JoinIfSparse(chunk);
}

void TSegmentIndex::Resized(TAbstractAudioFileSegment* segment)
{
  TSegmentChunk& chunk = *segment->m_chunk;
  chunk.entries[size_t(chunk.EntryOf(segment))].length = segment->m_length;
  MarkChanged(chunk);
}

// At 65 entries the first 32 stay and 33 move to a new chunk right behind. The caller has already
// marked the old chunk as changed.
void TSegmentIndex::SplitIfFull(TSegmentChunk& chunk)
{
  if (int(chunk.entries.size()) <= TSegmentChunk::kMaximum)
    return;
  auto tail = std::make_unique<TSegmentChunk>();
  const auto kept = chunk.entries.begin() + long(chunk.entries.size() / 2);
  tail->entries.assign(kept, chunk.entries.end());
  chunk.entries.erase(kept, chunk.entries.end());
  for (const TSegmentChunk::TEntry& s : tail->entries)
    s.segment->m_chunk = tail.get();
  InsertChunk(chunk.place + 1, std::move(tail));
}

// The previous chunk is preferred, then the next; without room in either, the chunk stays small. A
// chunk of 15 joins a neighbour of 49 (64 in all) but not one of 50.
void TSegmentIndex::JoinIfSparse(TSegmentChunk& chunk)
{
  if (int(chunk.entries.size()) >= TSegmentChunk::kMinimum)
    return;
  const auto roomFor = [&](size_t place) {
    return place < m_places.size() &&
           int(m_places[place].chunk->entries.size() + chunk.entries.size()) <= TSegmentChunk::kMaximum;
  };
  const size_t place = size_t(chunk.place);
  TSegmentChunk* into;
  TSegmentChunk* from;
  if (place > 0 && roomFor(place - 1)) {
    into = m_places[place - 1].chunk.get();
    from = &chunk;
  } else if (roomFor(place + 1)) {
    into = &chunk;
    from = m_places[place + 1].chunk.get();
  } else {
    return;
  }
  for (const TSegmentChunk::TEntry& s : from->entries)
    s.segment->m_chunk = into;
  // from stands directly behind into, so appending keeps the segments in order. Erasing from then
  // leaves the place of into as it was, but chunk may be the one destroyed.
  into->entries.insert(into->entries.end(), from->entries.begin(), from->entries.end());
  MarkChanged(*into);
  EraseChunk(from->place);
}

// The segments' own links and chunk pointers are not reset, so they are stale until the segment is
// linked again.
void TSegmentIndex::Clear()
{
  m_first = m_last = nullptr;
  m_count = 0;
  m_places.clear();
  m_movedFrom = kNoneMoved;
}

void TSegmentIndex::Renumber()
{
  // With nothing moved, kNoneMoved lies beyond every place and the loop does not run. For chunks
  // of 100, 50 and 70 frames, growing the second to 80 sums only that chunk again and moves the
  // third's start from 150 to 180.
  for (size_t k = size_t(m_movedFrom); k < m_places.size(); ++k) {
    TPlace& place = m_places[k];
    if (place.changed) {
      place.length = 0;
      for (const TSegmentChunk::TEntry& s : place.chunk->entries)
        place.length += s.length;
      place.changed = false;
    }
    place.start = k ? m_places[k - 1].start + m_places[k - 1].length : 0;
  }
  m_movedFrom = kNoneMoved;
}

TAbstractAudioFileSegment* TSegmentIndex::FindEndingAtOrAfter(frame_t position) const
{
  // A segment ending exactly at the position is passed over: with segments of 100 and 50 frames,
  // 99 finds the first, 100 the second and 150 none. The bisection needs the starts to be current,
  // so Renumber must have run.
  const auto place = std::partition_point(m_places.begin(), m_places.end(), [position](const TPlace& p) {
    return p.start + p.length <= position;
  });
  if (place == m_places.end())
    return nullptr;
  frame_t end = place->start;
  for (const TSegmentChunk::TEntry& s : place->chunk->entries)
    if ((end += s.length) > position)
      return s.segment;
  return nullptr; // not reached: the chunk ends after the position
}

// Adds the lengths in front of the segment to its chunk's start, which is only current after
// Renumber.
frame_t TSegmentIndex::GetStartOf(const TAbstractAudioFileSegment& segment) const
{
  const TSegmentChunk& chunk = *segment.m_chunk;
  frame_t start = m_places[size_t(chunk.place)].start;
  for (const TSegmentChunk::TEntry& s : chunk.entries) {
    if (s.segment == &segment)
      break;
    start += s.length;
  }
  return start;
}
