/*
 * Manages the slots, growth and item references beneath the array classes. Items fill the slots
 * from 0 to m_count without gaps, and the slots behind them are null. Each insertion retains its
 * item and each removal releases it, while m_size is kept equal to the slot count. Callers must
 * get true from reserveOne before they insert. The index iterator reads through the container's at
 * and holds no reference to items.
 */
#include "foundation/base/objects/CmSlotArray.h"

#include <algorithm>

CmSlotArray::CmSlotArray(std::int32_t initialSize, std::int32_t delta) : m_delta(delta)
{
  if (initialSize > 0)
    m_slots.resize(static_cast<std::size_t>(initialSize), nullptr);
  m_size = size();
}

CmSlotArray::CmSlotArray(const CmSlotArray& other) : CmSlotArray(other.size(), other.m_delta) {}

CmSlotArray::~CmSlotArray()
{
  for (std::int32_t i = 0; i < m_count; ++i)
    releaseElement(m_slots[i]);
}

bool CmSlotArray::reserveOne()
{
  std::int32_t slots = size();
  if (m_count < slots)
    return true;
  // Computed in 64 bits so that doubling cannot overflow before the INT32_MAX test. With delta -1
  // the slots go 0, 10, 20, 40; with delta 5000, 100 slots become 1124, since the step is held to
  // 1024.
  std::int64_t grown;
  if (m_delta == -1)
    grown = slots == 0 ? 10 : 2 * static_cast<std::int64_t>(slots);
  else if (m_delta > 0)
    // A delta read from a file can be huge: one step never more than
    // doubles the slots (from kMaxFreeStep), however large it is.
    grown = static_cast<std::int64_t>(slots) + std::min<std::int64_t>(m_delta, std::max(slots, kMaxFreeStep));
  else
    return false;
  if (grown > INT32_MAX)
    return false;
  m_slots.resize(static_cast<std::size_t>(grown), nullptr);
  m_size = size();
  return true;
}

void CmSlotArray::insert(std::int32_t position, CmObject* item)
{
  // Copies from the back because the ranges overlap; a forward copy would overwrite items not yet
  // moved.
  std::copy_backward(m_slots.begin() + position, m_slots.begin() + m_count, m_slots.begin() + m_count + 1);
  m_slots[position] = item;
  ++m_count;
  retainElement(item);
}

std::int32_t CmSlotArray::identityIndex(const CmObject* item) const
{
  for (std::int32_t i = 0; i < m_count; ++i)
    if (m_slots[i] == item)
      return i;
  return -1;
}

bool CmSlotArray::removeAt(std::int32_t index)
{
  if (index < 0 || index >= m_count)
    return false;
  CmObject* item = m_slots[index];
  std::copy(m_slots.begin() + index + 1, m_slots.begin() + m_count, m_slots.begin() + index);
  m_slots[--m_count] = nullptr;
  // Released last, when the array is consistent again, since this may be the item's final
  // reference.
  releaseElement(item);
  return true;
}

void CmSlotArray::removeAll()
{
  for (std::int32_t i = 0; i < m_count; ++i) {
    releaseElement(m_slots[i]);
    m_slots[i] = nullptr;
  }
  m_count = 0;
}

std::int32_t CmSlotArray::occurrences(const CmObject* object)
{
  if (!object)
    return 0;
  return static_cast<std::int32_t>(std::count_if(m_slots.begin(), m_slots.begin() + m_count,
                                                 [&](CmObject* item) { return item->isEqual(object); }));
}

CmObject* CmIndexIterator::next()
{
  if (done())
    return nullptr;
  // Returns the current item, then advances. After the last item the index equals the count and
  // the iterator is done, so previous also gives null until first or last resets it.
  return m_container.at(m_index++);
}

CmObject* CmIndexIterator::previous()
{
  if (done())
    return nullptr;
  return m_container.at(m_index--);
}
