/*
 * Records, under one mutex, where delivered audio stops following its source without a break.
 */
#include "model/document/TPlaybackPositionMap.h"

void TPlaybackPositionMap::Note(frame_t chunkStart, frame_t deliveredBefore)
{
  QMutexLocker lock(&m_mutex);
  if (m_count > 0) {
    // Adding the capacity first keeps the index from going negative when m_writeIndex is 0.
    const TRecord& last = m_entries[size_t((m_writeIndex + m_capacity - 1) % m_capacity)];
    // After {1000, 0}, a chunk at 1512 with 512 delivered continues the record.
    if (deliveredBefore - last.deliveredTotal == chunkStart - last.sourcePosition)
      return;
  }
  if (!m_entries)
    m_entries = std::make_unique<TRecord[]>(size_t(m_capacity));
  m_entries[size_t(m_writeIndex)] = {chunkStart, deliveredBefore};
  m_writeIndex = (m_writeIndex + 1) % m_capacity;
  if (m_count < m_capacity)
    ++m_count;
  m_changed = true;
}

void TPlaybackPositionMap::Clear()
{
  QMutexLocker lock(&m_mutex);
  m_count = 0;
  m_writeIndex = 0;
  m_changed = true;
}
