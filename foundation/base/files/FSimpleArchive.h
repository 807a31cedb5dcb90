#pragma once

#include "foundation/base/IPtr.h"
#include "foundation/base/String.h"
#include "foundation/base/objects/CmObject.h"
#include "foundation/base/objects/FArchive.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

// The archive of CmObjects on one stream. All values use the stream's byte
// order; strings are the stream's length-prefixed strings.
//
//   object := int32 tag, then by tag:
//     0         a null object; nothing follows
//     n > 0     the n-th shared object of this archive (counted from 1)
//     -1, -2    a new object (-2: shared, it takes the next index), followed
//               by its class and then the object's own state (writeArchive)
//   class  := int32 reference, then by reference:
//     0         a new class entry: the class's stored name (string) and its
//               int32 version; it takes the next class index
//     k > 0     the k-th class entry of this archive (counted from 1)
//
// A reference to a shared object whose state is still being read (the
// object itself, or one that contains the reader's current object) is an
// object error: it would make a cycle that is never freed.
//
// A reader creates only classes registered with the class factory whose
// record descends from the required class; it never loads modules. Objects
// carry no length, so after an object that cannot be created or read the
// rest of the archive cannot be read either.
class FSimpleArchive : public FArchive
{
public:
  static constexpr std::int32_t kNullObject = 0;
  static constexpr std::int32_t kNewObject = -1;
  static constexpr std::int32_t kNewSharedObject = -2;
  static constexpr std::int32_t kNewClass = 0;
  // Objects nested deeper than this are refused.
  static constexpr std::int32_t kMaxDepth = 256;

  FSimpleArchive(FStreamer* stream, std::int32_t mode, IArchiveErrorHandler* errorHandler = nullptr);

  using FArchive::readObject;
  using FArchive::writeObject;
  bool writeObject(CmObject* object, bool shared) override;
  CmObject* readObject(const char* requiredClass, bool shared) override;
  bool writeClass(const MetaClass* record) override;
  // Null for an entry whose class is not registered or a bad reference.
  const MetaClass* readClass() override;

  static bool writeString(const String& string, FArchive& archive);
  static bool readString(String& string, FArchive& archive);

private:
  static bool descendsFrom(const MetaClass* record, const char* className);
  CmObject* readNewObject(const char* requiredClass, bool shared);
  CmObject* fail(std::int32_t code);

  struct ClassEntry
  {
    const MetaClass* record;
    std::int32_t version;
  };

  // Written objects are held, so that no new object can take their address.
  std::unordered_map<const CmObject*, std::int32_t> m_writtenIndex;
  std::vector<IPtr<CmObject>> m_writtenObjects;
  std::unordered_map<const MetaClass*, std::int32_t> m_writtenClasses;
  std::vector<IPtr<CmObject>> m_readObjects;
  // Shared objects whose state is being read.
  std::unordered_set<const CmObject*> m_unfinished;
  std::vector<ClassEntry> m_readClasses;
  std::int32_t m_lastClassVersion = 0;
  std::int32_t m_depth = 0;
};
