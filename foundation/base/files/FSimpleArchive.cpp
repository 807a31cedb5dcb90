/*
 * Writes and reads object graphs as tagged values on one stream. On the way out an object's tag
 * and class go first, then its own writeArchive, which may call back into the archive for nested
 * objects; reading takes the same path through readObject, readNewObject and readClass. Shared
 * objects and classes are numbered by order of first appearance, and the numbers are not stored
 * beside new entries, so writer and reader must register them at the same points.
 */
#include "foundation/base/files/FSimpleArchive.h"

#include "foundation/base/ClassFactory.h"
#include "foundation/base/files/FFileStream.h"
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/objects/CmClassRecords.h"
#include "foundation/base/objects/FStreamer.h"

FSimpleArchive::FSimpleArchive(FStreamer* stream, std::int32_t mode, IArchiveErrorHandler* errorHandler)
    : FArchive(stream, mode, errorHandler)
{
  // Links every class of the family, so that the factory knows what files name.
  static const bool linked = !cmClassRecords().empty() && FMemoryStream::metaClassRecord.name() &&
                             FFileStream::metaClassRecord.name();
  (void)linked;
}

bool FSimpleArchive::writeObject(CmObject* object, bool shared)
{
  FStreamer* stream = getStream();
  if (!stream)
    return false;
  if (!object)
    return stream->writeInt32(kNullObject);
  if (shared) {
    auto known = m_writtenIndex.find(object);
    if (known != m_writtenIndex.end())
      return stream->writeInt32(known->second);
  }
  const MetaClass* record = object->metaClass();
  if (!record || !stream->writeInt32(shared ? kNewSharedObject : kNewObject) || !writeClass(record))
    return false;
  // Numbered before its state is written, because the reader also takes the slot before it reads
  // the state. If A holds B and both are shared, A is 1 and B is 2, and a second A is just the tag
  // 1.
  if (shared) {
    m_writtenObjects.emplace_back(object);
    m_writtenIndex.emplace(object, static_cast<std::int32_t>(m_writtenObjects.size()));
  }
  return object->writeArchive(*this);
}

bool FSimpleArchive::writeClass(const MetaClass* record)
{
  FStreamer* stream = getStream();
  if (!stream || !record)
    return false;
  auto known = m_writtenClasses.find(record);
  if (known != m_writtenClasses.end())
    return stream->writeInt32(known->second);
  if (!stream->writeInt32(kNewClass) || !stream->writeString8(record->storedName()) || !stream->writeInt32(0))
    return false;
  // The size is taken before the insertion, so the first class gets 1.
  m_writtenClasses.emplace(record, static_cast<std::int32_t>(m_writtenClasses.size() + 1));
  return true;
}

const MetaClass* FSimpleArchive::readClass()
{
  FStreamer* stream = getStream();
  std::int32_t reference = 0;
  if (!stream || !stream->readInt32(reference))
    return nullptr;
  if (reference > 0) {
    // With two entries known, reference 2 picks index 1 and reference 3 is refused.
    if (static_cast<std::size_t>(reference) > m_readClasses.size())
      return nullptr;
    const ClassEntry& entry = m_readClasses[reference - 1];
    m_lastClassVersion = entry.version;
    return entry.record;
  }
  if (reference != kNewClass)
    return nullptr;
  String name;
  std::int32_t version = 0;
  if (!stream->readString(name) || !stream->readInt32(version))
    return nullptr;
  name.makeNarrow(0);
  ClassFactory* factory = ClassFactory::instance(false);
  const MetaClass* record = factory && !name.isEmpty() ? factory->findClass(name.text8()) : nullptr;
  // Kept even when unknown, so that later references keep their numbers.
  m_readClasses.push_back({record, version});
  m_lastClassVersion = version;
  return record;
}

// Null means either a stored null object or a failure; of the two, just the failure goes to
// reportError. A non-null result carries a reference for the caller: the one from creation, or the
// one added here for a known object.
CmObject* FSimpleArchive::readObject(const char* requiredClass, bool shared)
{
  FStreamer* stream = getStream();
  std::int32_t tag = 0;
  if (!stream || !stream->readInt32(tag))
    return fail(kStreamError);
  if (!requiredClass)
    requiredClass = CmObject::kClassName;
  if (tag == kNullObject)
    return nullptr;
  if (tag > 0) {
    CmObject* known =
        static_cast<std::size_t>(tag) <= m_readObjects.size() ? m_readObjects[tag - 1].get() : nullptr;
    // An object still being read cannot be referred to: holding it from its
    // own state would be a cycle that is never freed.
    if (!known || m_unfinished.count(known) || !known->isKindOf(requiredClass, true))
      return fail(kObjectError);
    known->addRef();
    return known;
  }
  if (tag != kNewObject && tag != kNewSharedObject)
    return fail(kObjectError);
  // Nesting runs through readArchive back into this method, so the counter is the recursion depth:
  // 256 levels are read, the next is refused.
  if (m_depth >= kMaxDepth)
    return fail(kStreamError);
  ++m_depth;
  CmObject* object = readNewObject(requiredClass, tag == kNewSharedObject);
  --m_depth;
  return object;
}

CmObject* FSimpleArchive::readNewObject(const char* requiredClass, bool shared)
{
  const MetaClass* record = readClass();
  if (!record || !descendsFrom(record, requiredClass))
    return fail(kObjectError);
  FObject* created = record->create();
  if (!created)
    return fail(kObjectError);
  // The record was checked before creation; the object itself must agree as well, since the
  // static_cast below checks nothing.
  if (!created->isKindOf(CmObject::kClassName, true) || !created->isKindOf(requiredClass, true)) {
    created->release();
    return fail(kObjectError);
  }
  auto* object = static_cast<CmObject*>(created);
  std::size_t slot = m_readObjects.size();
  if (shared) {
    m_readObjects.emplace_back(object); // before its state, so that later objects keep their numbers
    m_unfinished.insert(object);
  }
  // Nested objects change both m_lastClassVersion and the object version while the state is read,
  // so the outer version is kept in a local and put back on failure too.
  std::int32_t outerVersion = getObjectVersion();
  setObjectVersion(m_lastClassVersion);
  bool ok = object->readArchive(*this);
  setObjectVersion(outerVersion);
  m_unfinished.erase(object);
  // The slot is emptied, not removed: later numbers stay valid, and a reference to this one ends
  // as an object error.
  if (!ok) {
    if (shared)
      m_readObjects[slot] = nullptr;
    object->release();
    return fail(kStreamError);
  }
  return object;
}

bool FSimpleArchive::descendsFrom(const MetaClass* record, const char* className)
{
  for (; record; record = record->baseClass())
    if (FObject::classNameEquals(record->name(), className))
      return true;
  return false;
}

CmObject* FSimpleArchive::fail(std::int32_t code)
{
  reportError(code);
  return nullptr;
}

bool FSimpleArchive::writeString(const String& string, FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  return stream && stream->writeString(string);
}

bool FSimpleArchive::readString(String& string, FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  return stream && stream->readString(string);
}
