/*
 * Keeps class records in two hash tables and creates objects from them by name or id. Registration
 * and lookup each take the lock, while the object itself is created after the lock is released, so
 * a create function may call back into the factory. Only pointers to records are stored, so a
 * record must outlive its registration.
 */
#include "foundation/base/ClassFactory.h"

#include "foundation/base/ConstString.h"
#include "foundation/base/SingletonRegistry.h"

#include <cstring>
#include <mutex>

namespace {

// Typed as the registry keeps it; null until the first registration.
std::atomic<FObject*> s_instance{nullptr};

} // namespace

std::uint32_t MetaClasses::nameBucket(const char* name)
{
  return ConstString::HashString8(name, kNameBuckets);
}

std::uint32_t MetaClasses::idBucket(const FUID& classId)
{
  // The unsigned sum may wrap harmlessly; words 10, 20, 30 and 5 add up to 65 and give bucket 5.
  std::uint32_t sum = 0;
  for (int word = 1; word <= 4; ++word)
    sum += classId.word(word);
  return sum % kIdBuckets;
}

void MetaClasses::add(const MetaClass* record)
{
  if (!record)
    return;
  // A record without a name or without a valid id goes into one table only, so findByName can
  // compare names without a null check.
  if (record->name())
    m_byName[nameBucket(record->name())].push_back(record);
  if (record->classId().isValid())
    m_byId[idBucket(record->classId())].push_back(record);
}

const MetaClass* MetaClasses::findByName(const char* name) const
{
  if (!name)
    return nullptr;
  for (const MetaClass* record : m_byName[nameBucket(name)])
    if (std::strcmp(record->name(), name) == 0)
      return record;
  return nullptr;
}

const MetaClass* MetaClasses::findById(const TUID classId) const
{
  if (!classId)
    return nullptr;
  const FUID id(classId);
  for (const MetaClass* record : m_byId[idBucket(id)])
    if (record->classId() == id)
      return record;
  return nullptr;
}

ClassFactory* ClassFactory::instance(bool create)
{
  // The cast holds because this lambda is the creator handed over with the slot, and it makes a
  // ClassFactory.
  return static_cast<ClassFactory*>(
      SingletonRegistry::instanceOf(s_instance, create, []() -> FObject* { return new ClassFactory; }));
}

void ClassFactory::registerClass(const MetaClass* record)
{
  std::lock_guard guard(m_lock);
  m_classes.add(record);
}

const MetaClass* ClassFactory::findClass(const char* name)
{
  std::lock_guard guard(m_lock);
  return m_classes.findByName(name);
}

const MetaClass* ClassFactory::findClassById(const TUID classId)
{
  std::lock_guard guard(m_lock);
  return m_classes.findById(classId);
}

FObject* ClassFactory::createInstance(const char* name)
{
  const MetaClass* record = findClass(name);
  // The name table comes first, so a class registered under a name that looks like an id is still
  // found by that name.
  if (!record && name) {
    FUID id;
    if (id.fromString(name) && id.isValid()) {
      TUID raw;
      id.copyTo(raw);
      record = findClassById(raw);
    }
  }
  return record ? record->create() : nullptr;
}

FObject* ClassFactory::createInstanceById(const TUID classId)
{
  const MetaClass* record = findClassById(classId);
  return record ? record->create() : nullptr;
}
