/*
 * Stores CmObject pointers in a CmSlots block and pairs retainElement on add with releaseElement
 * on removal and destruction. Null never gets in, so the loops call isEqual on items without a
 * test. Removal goes by pointer identity, find and occurrences by isEqual.
 */
#include "base/cm/CmArray.h"

#include "base/cm/FArchive.h"
#include "base/cm/FStreamer.h"

MetaClass CmArray::metaClassRecord(
    "CmArray", [] { return static_cast<FObject*>(new CmArray(0, kDefaultDelta)); }, nullptr,
    &CmContainer::metaClassRecord);

CmArray::CmArray(std::int32_t initialSize, std::int32_t delta) : m_slots(initialSize, delta)
{
  m_size = m_slots.capacity();
}

// The copy starts with as many slots as the source, so the items fit even under a delta that
// forbids growth.
CmArray::CmArray(const CmArray& other) : CmContainer(other), m_slots(other.size(), other.delta())
{
  m_size = m_slots.capacity();
  copyFrom(const_cast<CmArray&>(other));
}

CmArray::~CmArray()
{
  // Done here because m_slots is already gone when the base destructor runs.
  for (CmObject* item : m_slots)
    releaseElement(item);
}

bool CmArray::add(CmObject* item)
{
  if (!item || !m_slots.reserveOne())
    return false;
  m_slots.insert(m_slots.count(), item);
  m_size = m_slots.capacity();
  retainElement(item);
  return true;
}

bool CmArray::remove(CmObject* item)
{
  if (!item)
    return false;
  for (std::int32_t i = 0; i < m_slots.count(); ++i)
    if (m_slots.at(i) == item)
      return removeAt(i);
  return false;
}

bool CmArray::removeCurrent(CmIterator& iterator)
{
  return !isEmpty() && remove(iterator.current());
}

bool CmArray::removeAt(std::int32_t index)
{
  // Taken out before the release, so the array no longer lists an item that the release may
  // destroy.
  CmObject* item = m_slots.takeAt(index);
  if (!item)
    return false;
  releaseElement(item);
  return true;
}

void CmArray::removeAll()
{
  for (CmObject* item : m_slots)
    releaseElement(item);
  m_slots.clear();
}

CmObject* CmArray::find(const CmObject* object)
{
  // Without a match the index is -1, which at turns into null.
  return m_slots.at(indexOfEqual(object));
}

bool CmArray::containsIdentical(const CmObject* object)
{
  if (!object)
    return false;
  for (CmObject* item : m_slots)
    if (item == object)
      return true;
  return false;
}

std::int32_t CmArray::occurrences(const CmObject* object)
{
  if (!object)
    return 0;
  std::int32_t found = 0;
  for (CmObject* item : m_slots)
    if (item->isEqual(object))
      ++found;
  return found;
}

std::int32_t CmArray::indexOfEqual(const CmObject* object) const
{
  if (!object)
    return -1;
  for (std::int32_t i = 0; i < m_slots.count(); ++i)
    if (m_slots.at(i)->isEqual(object))
      return i;
  return -1;
}

std::unique_ptr<CmIterator> CmArray::newIterator()
{
  return std::make_unique<CmArrayIterator>(*this);
}

bool CmArray::writeArchive(FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  // A doubling array (-1) is stored as 10 and therefore grows by ten slots after reading.
  std::int32_t delta = m_slots.delta() < 0 ? kDefaultDelta : m_slots.delta();
  return stream && stream->writeInt32(delta) && CmContainer::writeArchive(archive);
}

bool CmArray::readArchive(FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  std::int32_t delta = 0;
  if (!stream || !stream->readInt32(delta))
    return false;
  m_slots.setDelta(delta);
  return CmContainer::readArchive(archive);
}

CmObject* CmIndexIterator::next()
{
  if (done())
    return nullptr;
  // Returns the item stood on, then steps: over three items the calls give 0, 1, 2, then null with
  // the index left at 3. From there previous gives null too, until first or last resets the index.
  return m_container.at(m_index++);
}

CmObject* CmIndexIterator::previous()
{
  if (done())
    return nullptr;
  return m_container.at(m_index--);
}

CmObject* CmArrayIterator::forward(std::int32_t steps)
{
  // The index may leave the items and come back: in three items, forward(5) from 1 gives null at
  // 6, and backward(4) then gives item 2.
  m_index += steps;
  return current();
}

CmObject* CmArrayIterator::backward(std::int32_t steps)
{
  m_index -= steps;
  return current();
}
