#include "foundation/base/host/UComparer.h"

#include "foundation/base/IPtr.h"
#include "foundation/base/objects/CmObject.h"

namespace {

// The object behind `unknown` when it is of the older object family, with a
// reference held by the answer.
IPtr<CmObject> asCmObject(FUnknown* unknown)
{
  FObject* object = unknown ? FObject::unknownToObject(unknown) : nullptr;
  if (object && object->isKindOf(CmObject::kClassName))
    return IPtr<CmObject>::adopt(static_cast<CmObject*>(object));
  if (object)
    object->release();
  return {};
}

IPtr<FUnknown> identity(FUnknown* unknown)
{
  void* answer = nullptr;
  if (!unknown || unknown->queryInterface(FUnknown::iid, &answer) != resultOk)
    return {};
  return IPtr<FUnknown>::adopt(static_cast<FUnknown*>(answer));
}

} // namespace

ResultCode UComparer::queryInterface(const TUID iid, void** object)
{
  if (FUID::equals(iid, FUnknown::iid) || FUID::equals(iid, IComparer::iid)) {
    *object = static_cast<IComparer*>(this);
    return resultOk;
  }
  *object = nullptr;
  return resultNoInterface;
}

std::int32_t UComparer::isEqual(FUnknown* a, FUnknown* b)
{
  IPtr<CmObject> objectA = asCmObject(a);
  IPtr<CmObject> objectB = asCmObject(b);
  if (objectA && objectB)
    return objectA.get() == objectB.get() ? 0 : 1;
  IPtr<FUnknown> unknownA = identity(a);
  if (!unknownA)
    return 1;
  IPtr<FUnknown> unknownB = identity(b);
  return unknownB && unknownA.get() == unknownB.get() ? 0 : 1;
}

std::int32_t UComparer::compare(FUnknown* a, FUnknown* b, std::int32_t* result)
{
  if (!result)
    return resultInvalidArgument;
  IPtr<CmObject> objectA = asCmObject(a);
  IPtr<CmObject> objectB = asCmObject(b);
  if (!objectA || !objectB)
    return resultInvalidArgument;
  *result = objectA->compare(objectB.get());
  return resultOk;
}

UComparer& UComparer::instance()
{
  static UComparer comparer;
  return comparer;
}
