/*
 * Keeps retained CmObjects sorted by compare in a CmSlots block. add asks insertPosition for the
 * place, while find, contains and remove start from the binary search in search. All of this
 * relies on the stored order, so an item's compare result must not change while it is in the
 * array.
 */
#include "base/cm/CmOrderedArray.h"

MetaClass CmOrderedArray::metaClassRecord(
    "CmOrderedArray", [] { return static_cast<FObject*>(new CmOrderedArray(0, CmArray::kDefaultDelta)); },
    nullptr, &CmContainer::metaClassRecord);

CmOrderedArray::CmOrderedArray(std::int32_t initialSize, std::int32_t delta) : m_slots(initialSize, delta)
{
  m_size = m_slots.capacity();
}

CmOrderedArray::CmOrderedArray(const CmOrderedArray& other)
    : CmContainer(other), m_slots(other.size(), other.m_slots.delta())
{
  m_size = m_slots.capacity();
  copyFrom(const_cast<CmOrderedArray&>(other));
}

CmOrderedArray::~CmOrderedArray()
{
  for (CmObject* item : m_slots)
    releaseElement(item);
}

bool CmOrderedArray::add(CmObject* item)
{
  if (!item || !m_slots.reserveOne())
    return false;
  // Room is made before the position is asked for, because insertPosition answers -1 for a full
  // block. m_size follows the slot count, which may just have grown.
  m_size = m_slots.capacity();
  std::int32_t position = insertPosition(item);
  if (position < 0)
    return false;
  m_slots.insert(position, item);
  retainElement(item);
  return true;
}

std::int32_t CmOrderedArray::insertPosition(const CmObject* item) const
{
  std::int32_t items = m_slots.count();
  if (!item || items == m_slots.capacity())
    return -1;
  if (items == 0 || item->compare(m_slots.at(0)) < 0)
    return 0;
  // Items that arrive in ascending order are settled here by two comparisons, without the halving
  // below.
  if (item->compare(m_slots.at(items - 1)) >= 0)
    return items;
  std::int32_t high = items - 1;
  std::int32_t low = 0;
  std::int32_t middle = high / 2;
  while (high >= low) {
    std::int32_t order = m_slots.at(middle)->compare(item);
    if (order == 0)
      break;
    if (order > 0)
      high = middle - 1;
    else
      low = middle + 1;
    middle = (low + high) / 2;
  }
  if (middle < 0)
    middle = 0;
  // The halving ends on an equal item or next to the gap, so walk on past everything not above the
  // new item. Adding 3 to 1, 3, 3, 5 stops at index 1 and walks to 3, behind both equals; adding 5
  // to 1, 3, 7, 9 ends at 1 and walks to 2.
  while (middle < items && item->compare(m_slots.at(middle)) >= 0)
    ++middle;
  return middle;
}

std::int32_t CmOrderedArray::search(const CmObject* object) const
{
  std::int32_t items = m_slots.count();
  if (!object || items == 0)
    return -1;
  if (items <= 2) {
    for (std::int32_t i = 0; i < items; ++i)
      if (m_slots.at(i)->isEqual(object))
        return i;
    return -1;
  }
  std::int32_t low = 0;
  std::int32_t high = items - 1;
  while (high >= low) {
    std::int32_t middle = (low + high) / 2;
    std::int32_t order = m_slots.at(middle)->compare(object);
    if (order == 0) {
      // The halving may hit the middle of an equal run: in 1, 3, 3, 3, 5 a search for 3 hits index
      // 2 and steps back to 1.
      while (middle > 0 && m_slots.at(middle - 1)->compare(object) == 0)
        --middle;
      return middle;
    }
    if (order > 0)
      high = middle - 1;
    else
      low = middle + 1;
  }
  return -1;
}

bool CmOrderedArray::remove(CmObject* object)
{
  std::int32_t index = search(object);
  if (index < 0)
    return false;
  // Items that compare equal need not pass isEqual, so the walk goes on from the start of the run
  // until one does.
  for (; index < m_slots.count(); ++index)
    if (m_slots.at(index)->isEqual(object))
      return removeAt(index);
  return false;
}

bool CmOrderedArray::removeCurrent(CmIterator& iterator)
{
  CmObject* item = iterator.current();
  if (!item)
    return false;
  // Looked up by pointer, since a search by compare could end on a different item of equal rank.
  for (std::int32_t i = 0; i < m_slots.count(); ++i)
    if (m_slots.at(i) == item)
      return removeAt(i);
  return false;
}

bool CmOrderedArray::removeAt(std::int32_t index)
{
  CmObject* item = m_slots.takeAt(index);
  if (!item)
    return false;
  releaseElement(item);
  return true;
}

void CmOrderedArray::removeAll()
{
  for (CmObject* item : m_slots)
    releaseElement(item);
  m_slots.clear();
}

std::int32_t CmOrderedArray::occurrences(const CmObject* object)
{
  if (!object)
    return 0;
  std::int32_t found = 0;
  for (CmObject* item : m_slots)
    if (item->isEqual(object))
      ++found;
  return found;
}

std::unique_ptr<CmIterator> CmOrderedArray::newIterator()
{
  return std::make_unique<CmOrderedArrayIterator>(*this);
}
