/*
 * Manages the raw slots without touching reference counts, which stay with the arrays. Slots from
 * m_count up are spare, and at and end never reach them.
 */
#include "base/cm/CmSlots.h"

#include <algorithm>

CmSlots::CmSlots(std::int32_t initialSize, std::int32_t delta) : m_delta(delta)
{
  if (initialSize > 0)
    m_slots.resize(static_cast<std::size_t>(initialSize), nullptr);
}

bool CmSlots::reserveOne()
{
  std::int32_t slots = capacity();
  if (m_count < slots)
    return true;
  std::int64_t grown;
  if (m_delta == -1)
    grown = slots == 0 ? 10 : 2 * static_cast<std::int64_t>(slots);
  else if (m_delta > 0)
    grown = static_cast<std::int64_t>(slots) + m_delta;
  else
    return false;
  // Computed in 64 bits: doubling 1073741824 slots gives 2147483648, one more than an int32 holds,
  // and is refused.
  if (grown > INT32_MAX)
    return false;
  m_slots.resize(static_cast<std::size_t>(grown), nullptr);
  return true;
}

void CmSlots::insert(std::int32_t position, CmObject* item)
{
  // Copied from the back, because the two ranges overlap and a forward copy would overwrite items
  // not yet moved.
  std::copy_backward(m_slots.begin() + position, m_slots.begin() + m_count, m_slots.begin() + m_count + 1);
  m_slots[position] = item;
  ++m_count;
}

CmObject* CmSlots::takeAt(std::int32_t index)
{
  if (index < 0 || index >= m_count)
    return nullptr;
  CmObject* item = m_slots[index];
  std::copy(m_slots.begin() + index + 1, m_slots.begin() + m_count, m_slots.begin() + index);
  m_slots[--m_count] = nullptr;
  return item;
}
