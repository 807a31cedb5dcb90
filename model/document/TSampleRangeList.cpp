/*
 * Holds playable ranges and loop entries in one sorted list and hands out their frames chunk by
 * chunk. Editing operations shape the list by splitting, cutting and inserting entries; Seek then
 * picks the current entry and position, and NextChunk moves both on, going back to a loop's start
 * while it has repetitions left. Apart from Clear, the edits do not adjust the current index or
 * position, so a Seek has to follow them before the next delivery.
 */
#include "model/document/TSampleRangeList.h"

#include "model/document/TPlaybackPositionMap.h"

#include <algorithm>

void TSampleRangeList::AddRange(frame_t start, frame_t end)
{
  m_entries.Append({start, end, 0, 0});
}

int TSampleRangeList::LastStartingAtOrBefore(frame_t p) const
{
  const TEntry* begin = m_entries.Data();
  const TEntry* end = begin + m_entries.Count();
  const TEntry* found =
      std::upper_bound(begin, end, p, [](frame_t v, const TEntry& e) { return v < e.first; });
  return int(found - begin) - 1;
}

int TSampleRangeList::FindPlayable(frame_t p) const
{
  int i = LastStartingAtOrBefore(p);
  // Loop entries are stepped over, as only a range can hold p. Ranges do not overlap, so when the
  // nearest one ends at or before p, no other holds it.
  while (i >= 0 && !m_entries[i].IsPlayable())
    --i;
  return i >= 0 && p < m_entries[i].second ? i : -1;
}

// The front piece is the new entry at i; the old entry moves to i + 1 and keeps its end, kind and
// counter. Splitting [0, 100) at 40 gives [0, 40) and [40, 100).
void TSampleRangeList::SplitAt(int i, frame_t p, int32_t frontKind)
{
  const TEntry front{m_entries[i].first, p, frontKind, 0};
  m_entries[i].first = p;
  m_entries.Insert(i, front);
}

frame_t TSampleRangeList::Seek(frame_t p, bool preferEarlier, bool resetCounters)
{
  if (m_entries.IsEmpty()) {
    m_current = -1;
    m_position = -1;
    return m_position;
  }
  const int found = FindPlayable(p);
  if (found >= 0) {
    m_current = found;
    m_position = p;
  } else {
    auto earlier = [&] {
      for (int i = LastStartingAtOrBefore(p); i >= 0; --i)
        if (!m_entries[i].IsPlayable() || m_entries[i].second <= p)
          return i;
      return -1;
    };
    auto later = [&] {
      const int i = LastStartingAtOrBefore(p) + 1;
      return i < m_entries.Count() ? i : -1;
    };
    // When no range holds p, the wanted side is tried first, then the other side, then entry 0.
    int i = preferEarlier ? earlier() : later();
    if (i < 0)
      i = preferEarlier ? later() : earlier();
    if (i < 0)
      i = 0;
    m_current = i;
    m_position = m_entries[i].first;
  }
  if (resetCounters)
    for (TEntry& e : m_entries)
      e.counter = 0;
  return m_position;
}

int TSampleRangeList::NextChunk(int maximum, frame_t* first, TPlaybackPositionMap* map)
{
  QMutexLocker lock(&m_mutex);
  if (m_entries.IsEmpty() || m_current < 0 || m_current >= m_entries.Count())
    return 0;
  if (first)
    *first = m_position;
  const frame_t chunkStart = m_position;
  const TEntry& current = m_entries[m_current];
  if (!current.IsPlayable())
    return 0;
  const frame_t k = std::min<frame_t>(maximum, current.second - m_position);
  if (k <= 0)
    return 0;
  m_position += k;
  // Only an ordinary range leads on. A final range or the last entry keeps its end as the
  // position, so the next call finds no frames left and returns 0.
  if (m_position == current.second && current.kind == 0 && m_current < m_entries.Count() - 1) {
    for (int i = m_current + 1; i < m_entries.Count(); ++i) {
      TEntry& e = m_entries[i];
      if (e.IsPlayable()) {
        m_current = i;
        m_position = e.first;
        break;
      }
      // With [0, 100), a loop from 100 back to 40 with 2 repetitions, and [100, 200), delivery
      // runs 0 to 100, 40 to 100 twice, then 100 to 200. The Seek must keep the counters, or the
      // loop would never run out.
      if (e.counter < e.kind) {
        ++e.counter;
        m_current = i;
        Seek(e.second, false, false);
        break;
      }
      // Back to 0, so that an enclosing loop can run this one in full again.
      e.counter = 0;
      m_current = i; // an exhausted loop at the end ends the delivery
    }
  }
  // Noted before the total grows, which pairs the chunk's first source position with the count of
  // frames delivered ahead of it.
  if (map)
    map->Note(chunkStart, m_delivered);
  m_delivered += k;
  return int(k);
}

void TSampleRangeList::ResetDelivery()
{
  QMutexLocker lock(&m_mutex);
  m_delivered = 0;
  for (TEntry& e : m_entries)
    e.counter = 0;
}

void TSampleRangeList::Trim(frame_t from, frame_t to)
{
  if (const int i = FindPlayable(from); i >= 0 && m_entries[i].first < from)
    SplitAt(i, from);
  // A loop that ends exactly at from repeats frames in front of it, so it goes too.
  while (!m_entries.IsEmpty() &&
         (m_entries[0].first < from || (m_entries[0].first == from && m_entries[0].kind != 0)))
    m_entries.Cut(0);
  if (const int i = FindPlayable(to); i >= 0 && m_entries[i].first < to)
    SplitAt(i, to);
  while (!m_entries.IsEmpty()) {
    const TEntry& last = m_entries[m_entries.Count() - 1];
    if ((last.IsPlayable() && last.second > to) || (!last.IsPlayable() && last.first > to))
      m_entries.Cut(m_entries.Count() - 1);
    else
      break;
  }
}

void TSampleRangeList::MarkFinal(frame_t p)
{
  // Of two ranges that meet at p, the one ending there comes first and is marked. Inside a range
  // only the front piece becomes final: [0, 100) with p = 60 ends delivery at 60.
  for (int i = 0; i < m_entries.Count(); ++i) {
    TEntry& e = m_entries[i];
    if (!e.IsPlayable() || e.first > p || p > e.second)
      continue;
    if (e.first < p && p < e.second)
      SplitAt(i, p, kFinal);
    else
      e.kind = kFinal;
    return;
  }
  for (int i = m_entries.Count() - 1; i >= 0; --i)
    if (m_entries[i].IsPlayable() && m_entries[i].first <= p) {
      m_entries[i].kind = kFinal;
      return;
    }
}

bool TSampleRangeList::InsertLoop(frame_t a, frame_t b, int32_t repetitions)
{
  if (repetitions <= 0)
    return false; // no repetition is no loop
  const TEntry loop{b, a, repetitions, 0};
  if (int i = FindPlayable(b); i >= 0) {
    // The loop goes after the piece that ends at b: a range that begins at
    // b is preceded by it, any other one is split there.
    if (m_entries[i].first != b) {
      SplitAt(i, b);
      ++i;
    }
    m_entries.Insert(i, loop);
    return true;
  }
  // No range holds b, so the loop end moves back to where the sound before it stops: with [0, 80),
  // a = 50 and b = 100 the loop becomes 80 back to 50. If that end is not after a, nothing is left
  // to repeat.
  for (int i = LastStartingAtOrBefore(b); i >= 0; --i) {
    const TEntry& e = m_entries[i];
    if (e.IsPlayable() && e.second > b)
      continue;
    const frame_t c = e.second;
    if (c <= a)
      return false;
    m_entries.Insert(i + 1, {c, a, loop.kind, 0});
    return true;
  }
  return false;
}

bool TSampleRangeList::CutOut(frame_t from, frame_t to)
{
  const int i = FindPlayable(from);
  if (i < 0)
    return false;
  TEntry& range = m_entries[i];
  to = std::min(to, range.second);
  if (to <= from)
    return true;
  if (range.first == from && to == range.second)
    m_entries.Cut(i);
  else if (range.first == from)
    range.first = to;
  else if (range.second == to)
    range.second = from;
  else {
    // Cutting [40, 60) out of [0, 100) splits at 40 and moves the back piece's start to 60,
    // leaving [0, 40) and [60, 100).
    SplitAt(i, from);
    m_entries[i + 1].first = to;
  }
  return true;
}

bool TSampleRangeList::IsWithoutFrames() const
{
  for (int i = 0; i < m_entries.Count(); ++i)
    if (m_entries[i].IsPlayable() && m_entries[i].first < m_entries[i].second)
      return false;
  return true;
}

void TSampleRangeList::OpenEnd()
{
  if (!m_entries.IsEmpty())
    m_entries[m_entries.Count() - 1].second = kOpenEnd;
}

frame_t TSampleRangeList::CurrentRangeEnd() const
{
  return m_current >= 0 && m_current < m_entries.Count() ? m_entries[m_current].second : -1;
}

void TSampleRangeList::Clear()
{
  // The delivered total stays; ResetDelivery is what sets it back.
  m_entries.Clear();
  m_current = -1;
  m_position = -1;
}
