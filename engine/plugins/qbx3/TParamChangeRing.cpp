/*
 * Collects parameter points in a ring of fixed capacity: PushAll unpacks a change list point by
 * point into Push, which either updates a recent entry or writes at m_write and moves it on.
 */
#include "engine/plugins/qbx3/TParamChangeRing.h"

#include <algorithm>

void TParamChangeRing::Push(Qbx::ParamID id, std::int32_t sampleOffset, Qbx::ParamValue value)
{
  if (m_capacity == 0)
    return;
  // A knob dragged quickly sends the same parameter again before the block
  // took the last value: only the newest counts.
  const std::int32_t look = std::min(kMergeWindow, m_count);
  for (std::int32_t back = 1; back <= look; ++back) {
    // Adding the capacity before the modulo keeps the slot from going negative: with capacity 40
    // and m_write 0, back 1 gives 39.
    const std::int32_t at = (m_write - back + m_capacity) % m_capacity;
    TEntry& entry = m_entries[static_cast<std::size_t>(at)];
    if (entry.id == id && entry.sampleOffset == sampleOffset) {
      entry.value = value;
      return;
    }
  }
  // The storage is allocated by the first push, at full size, so later pushes only overwrite
  // slots.
  if (m_entries.empty())
    m_entries.resize(static_cast<std::size_t>(m_capacity));
  m_entries[static_cast<std::size_t>(m_write)] = TEntry{id, value, sampleOffset};
  m_write = (m_write + 1) % m_capacity;
  if (m_count < m_capacity)
    ++m_count;
}

void TParamChangeRing::PushAll(Qbx::IParameterChanges& changes)
{
  const std::int32_t queues = changes.getParameterCount();
  for (std::int32_t q = 0; q < queues; ++q) {
    Qbx::IParamValueQueue* queue = changes.getParameterData(q);
    if (!queue)
      continue;
    const Qbx::ParamID id = queue->getParameterId();
    const std::int32_t points = queue->getPointCount();
    for (std::int32_t p = 0; p < points; ++p) {
      std::int32_t offset = 0;
      Qbx::ParamValue value = 0;
      if (queue->getPoint(p, offset, value) == resultOk)
        Push(id, offset, value);
    }
  }
}
