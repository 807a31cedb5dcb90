#pragma once

#include "foundation/base/FObject.h"
#include "foundation/base/MetaClass.h"

#include <cstdint>

class FArchive;
class FAttributes;
class FMessage;

// Inside a class of the older object family: the class-name literal, the
// kind tests along the base classes and the class record.
#define CM_CLASS(Self, Base)                                                                                 \
  FOBJECT_CLASS(Self, Base)                                                                                  \
public:                                                                                                      \
  static MetaClass metaClassRecord;                                                                          \
  const MetaClass* metaClass() const override                                                                \
  {                                                                                                          \
    return &metaClassRecord;                                                                                 \
  }

// The root of the older value and container classes. It adds what the
// containers and the persistence layer rely on: equality, a total order and
// a hash (identity and address by default), the archive and attribute-tree
// hooks, the class record through which readers recreate objects, and
// cloning. The order of the virtual operations is a binary contract.
class CmObject : public FObject
{
  FOBJECT_CLASS(CmObject, FObject)

public:
  CmObject() = default;
  CmObject(const CmObject&) : CmObject() {}

  // Forwards changes of other CmObjects to objectChanged.
  void update(FUnknown* changedUnknown, std::int32_t message) override;
  ~CmObject() override = default;

  virtual bool isEqual(const CmObject* other) const { return other == this; }
  virtual std::int32_t compare(const CmObject* other) const;
  // A bucket index below `tableSize` (which is at least 1).
  virtual std::uint32_t hash(std::uint32_t tableSize) const;
  virtual void objectChanged(CmObject* changed, std::int32_t message) {}
  virtual bool readArchive(FArchive& archive) { return true; }
  virtual bool writeArchive(FArchive& archive) { return true; }
  virtual bool storeAttributes(FAttributes& attributes) { return false; }
  virtual bool restoreAttributes(FAttributes& attributes) { return false; }
  virtual std::intptr_t handleMessage(FMessage* message) { return 0; }
  virtual const MetaClass* metaClass() const { return &metaClassRecord; }
  // A new, independent object with the count 1 holding a copy of the state.
  virtual CmObject* clone() const { return new CmObject; }

  // The order of two unrelated objects: by address, unsigned.
  static std::int32_t compareAddresses(const void* self, const void* other);
  static std::uint32_t hashAddress(const void* self, std::uint32_t tableSize);

  static MetaClass metaClassRecord;
};
