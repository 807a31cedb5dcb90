#include "foundation/base/objects/CmContainer.h"

#include "foundation/base/objects/CmAttributeAccess.h"
#include "foundation/base/objects/FArchive.h"
#include "foundation/base/objects/FStreamer.h"

MetaClass CmContainer::metaClassRecord("CmContainer", nullptr, nullptr, &CmObject::metaClassRecord);

CmObject* CmContainer::at(std::int32_t index)
{
  if (index < 0 || index >= size())
    return nullptr;
  auto iterator = newIterator();
  for (std::int32_t i = 0; i < index && !iterator->done(); ++i)
    iterator->next();
  return iterator->current();
}

CmObject* CmContainer::find(const CmObject* object)
{
  if (!object)
    return nullptr;
  for (auto iterator = newIterator(); !iterator->done();) {
    CmObject* item = iterator->next();
    if (object->isEqual(item))
      return item;
  }
  return nullptr;
}

bool CmContainer::containsIdentical(const CmObject* object)
{
  if (!object)
    return false;
  for (auto iterator = newIterator(); !iterator->done();)
    if (iterator->next() == object)
      return true;
  return false;
}

std::int32_t CmContainer::occurrences(const CmObject* object)
{
  if (!object)
    return 0;
  std::int32_t found = 0;
  for (auto iterator = newIterator(); !iterator->done();)
    if (object->isEqual(iterator->next()))
      ++found;
  return found;
}

std::int32_t CmContainer::indexOf(const CmObject* object)
{
  if (!object)
    return -1;
  std::int32_t index = 0;
  for (auto iterator = newIterator(); !iterator->done(); ++index)
    if (object->isEqual(iterator->next()))
      return index;
  return -1;
}

void CmContainer::copyFrom(CmContainer& other)
{
  m_ownership = other.m_ownership;
  addAll(other);
}

bool CmContainer::addAll(CmContainer& other)
{
  for (auto iterator = other.newIterator(); !iterator->done();) {
    CmObject* item = iterator->next();
    if (m_ownership != kOwning) {
      add(item);
      continue;
    }
    CmObject* copy = item->clone();
    if (!add(copy))
      copy->release();
  }
  return true;
}

bool CmContainer::writeArchive(FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  if (!stream || !stream->writeInt16(m_ownership) || !stream->writeInt32(count()))
    return false;
  bool ok = true;
  for (auto iterator = newIterator(); ok && !iterator->done();)
    ok = archive.writeObject(iterator->next());
  return ok;
}

bool CmContainer::readArchive(FArchive& archive)
{
  m_ownership = kNotOwning;
  m_holdsReadItems = false;
  FStreamer* stream = archive.getStream();
  std::int16_t mode = 0;
  std::int32_t items = 0;
  if (!stream || !stream->readInt16(mode) || !stream->readInt32(items))
    return false;
  // A mode no writer stores would keep the items' references for no one.
  if (mode != kNotOwning && mode != kOwning && mode != kShared)
    return false;
  bool ok = true;
  for (std::int32_t i = 0; i < items && ok; ++i) {
    CmObject* item = archive.readObject(CmObject::kClassName);
    ok = item && add(item);
    if (item && !ok)
      item->release(); // refused (a fixed-size array): not ours to keep
  }
  // Items read keep the reference the archive handed out. A container that
  // does not own its items has no one else to give them back: it holds them
  // like a shared one from now on (its stored mode stays), so that they go
  // with it, also when it is discarded half read.
  m_holdsReadItems = mode == kNotOwning;
  // Only now, so that adding above neither retains nor clones.
  m_ownership = mode;
  return ok;
}

void CmContainer::retainElement(CmObject* item) const
{
  if (item && (m_ownership == kShared || (m_ownership == kNotOwning && m_holdsReadItems)))
    item->addRef();
}

void CmContainer::releaseElement(CmObject* item) const
{
  if (item &&
      (m_ownership == kOwning || m_ownership == kShared || (m_ownership == kNotOwning && m_holdsReadItems)))
    item->release();
}

bool CmContainer::storeAttributes(FAttributes& attributes)
{
  ICmAttributeAccess* access = ICmAttributeAccess::installed();
  if (!access)
    return false;
  if (ownership() != kNotOwning)
    access->setInt(attributes, "ownership", ownership());
  bool stored = true;
  std::unique_ptr<CmIterator> items = newIterator();
  while (CmObject* item = items ? items->next() : nullptr)
    if (!(stored = access->queueObject(attributes, "obj", item)))
      break;
  return stored;
}

bool CmContainer::restoreAttributes(FAttributes& attributes)
{
  ICmAttributeAccess* access = ICmAttributeAccess::installed();
  if (!access)
    return false;
  setOwnership(kNotOwning);
  std::int64_t mode = 0;
  if (!access->getInt(attributes, "ownership", mode))
    mode = 0;
  const auto readMode = static_cast<std::int16_t>(mode);
  for (std::int32_t i = access->queueSize(attributes, "obj"); i > 0; --i) {
    CmObject* item = access->unqueueObject(attributes, "obj");
    if (!item)
      continue;
    add(item);
    // The reference taken from the tree is the container's, unless it
    // does not keep references at all.
    if (readMode != kOwning && readMode != kShared)
      item->release();
  }
  setOwnership(readMode);
  return true;
}
