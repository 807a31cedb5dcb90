#include "foundation/base/objects/CmArray.h"

#include "foundation/base/objects/FArchive.h"
#include "foundation/base/objects/FStreamer.h"

MetaClass CmArray::metaClassRecord(
    "CmArray", [] { return static_cast<FObject*>(new CmArray(0, kDefaultDelta)); }, nullptr,
    &CmContainer::metaClassRecord);

CmArray::CmArray(std::int32_t initialSize, std::int32_t delta) : CmSlotArray(initialSize, delta) {}

CmArray::CmArray(const CmArray& other) : CmSlotArray(other)
{
  copyFrom(const_cast<CmArray&>(other));
}

bool CmArray::add(CmObject* item)
{
  if (!item || !reserveOne())
    return false;
  insert(count(), item);
  return true;
}

std::int32_t CmArray::indexOfEqual(const CmObject* object) const
{
  if (!object)
    return -1;
  for (std::int32_t i = 0; i < count(); ++i)
    if (itemAt(i)->isEqual(object))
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
  std::int32_t stored = delta() < 0 ? kDefaultDelta : delta();
  return stream && stream->writeInt32(stored) && CmContainer::writeArchive(archive);
}

bool CmArray::readArchive(FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  std::int32_t stored = 0;
  if (!stream || !stream->readInt32(stored))
    return false;
  setDelta(stored);
  return CmContainer::readArchive(archive);
}

CmObject* CmArrayIterator::forward(std::int32_t steps)
{
  m_index += steps;
  return current();
}

CmObject* CmArrayIterator::backward(std::int32_t steps)
{
  m_index -= steps;
  return current();
}
