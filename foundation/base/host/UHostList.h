#pragma once

#include "foundation/base/IPtr.h"
#include "foundation/base/TArray.h"
#include "foundation/base/objects/CmObject.h"
#include "foundation/base/objects/IList.h"

// A list of objects for modules, made through the class factory. It holds
// one reference on every entry.
class UHostList : public CmObject, public IList
{
  CM_CLASS(UHostList, CmObject)
public:
  UHostList() = default;
  UHostList(const UHostList& other);
  ~UHostList() override;

  ResultCode queryInterface(const TUID iid, void** object) override;
  std::uint32_t addRef() override { return CmObject::addRef(); }
  std::uint32_t release() override { return CmObject::release(); }

  // Entry by entry; a longer other list with equal leading entries is equal.
  std::int32_t compare(const CmObject* other) const override;
  CmObject* clone() const override { return new UHostList(*this); }

  std::int32_t count() override { return m_entries.count(); }
  FUnknown* at(std::int32_t index) override;
  void add(FUnknown* object) override;
  // Releases only the list's own reference, and only when the entry was
  // found: the caller's reference is never touched.
  void remove(FUnknown* object) override;

private:
  static const CmObject* entryObject(FUnknown* entry, IPtr<FObject>& holder);

  TArray<FUnknown*> m_entries{0, 10};
};
