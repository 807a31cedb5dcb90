/*
 * Gives the root class its defaults: order and hash come from the object's address, and a change
 * report reaches objectChanged only when the sender proves to be a CmObject.
 */
#include "foundation/base/objects/CmObject.h"

MetaClass CmObject::metaClassRecord("CmObject", [] { return static_cast<FObject*>(new CmObject); });

void CmObject::update(FUnknown* changedUnknown, std::int32_t message)
{
  FObject* changed = FObject::unknownToObject(changedUnknown);
  if (!changed)
    return;
  changed->release(); // the sender keeps its object alive while it reports
  if (changed->isKindOf(CmObject::kClassName, true))
    objectChanged(static_cast<CmObject*>(changed), message);
}

std::int32_t CmObject::compare(const CmObject* other) const
{
  return compareAddresses(this, other);
}

std::uint32_t CmObject::hash(std::uint32_t tableSize) const
{
  return hashAddress(this, tableSize);
}

std::int32_t CmObject::compareAddresses(const void* self, const void* other)
{
  // Compared as integers because C++ leaves the order of unrelated pointers with < and >
  // unspecified.
  auto a = reinterpret_cast<std::uintptr_t>(self);
  auto b = reinterpret_cast<std::uintptr_t>(other);
  if (a == b)
    return 0;
  return a > b ? 1 : -1;
}

std::uint32_t CmObject::hashAddress(const void* self, std::uint32_t tableSize)
{
  if (tableSize == 0)
    return 0;
  auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(self));
  // The low four bits vary little between aligned objects, so they are dropped: address 0x1230 in
  // 10 buckets gives 291 % 10 = 1.
  return static_cast<std::uint32_t>((address >> 4) % tableSize);
}
