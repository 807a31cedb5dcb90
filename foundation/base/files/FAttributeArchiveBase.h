#pragma once

#include "foundation/base/IPtr.h"
#include "foundation/base/MetaClass.h"
#include "foundation/base/objects/CmObject.h"

#include <cstdint>

// The common base of the XML and binary attribute archives: two optional
// objects that live as long as the archive does.
class FAttributeArchiveBase
{
public:
  FAttributeArchiveBase() = default;
  FAttributeArchiveBase(const FAttributeArchiveBase&) = delete;
  FAttributeArchiveBase& operator=(const FAttributeArchiveBase&) = delete;
  virtual ~FAttributeArchiveBase() = default;

  // The name an object is written under: its class record's stored name,
  // else its class name.
  static const char* archivedClassName(const CmObject& object)
  {
    const MetaClass* record = object.metaClass();
    return record && record->storedName() ? record->storedName() : object.className();
  }
  // The id of a live object within one document: its address.
  static std::uint64_t archivedId(const CmObject* object)
  {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object));
  }
  // One more reference, for a store that takes over the caller's.
  template <class T> static T* shared(T* object)
  {
    object->addRef();
    return object;
  }

  void keep(CmObject* first, CmObject* second = nullptr)
  {
    m_first = first;
    m_second = second;
  }

private:
  IPtr<CmObject> m_first;
  IPtr<CmObject> m_second;
};
