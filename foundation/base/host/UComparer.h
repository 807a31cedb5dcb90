#pragma once

#include "foundation/base/FObject.h"
#include "foundation/base/host/IComparer.h"

// The process-wide comparer offered to modules through the class factory.
// It lives as long as the process: counting does nothing.
class UComparer : public FObject, public IComparer
{
  FOBJECT_CLASS(UComparer, FObject)
public:
  ResultCode queryInterface(const TUID iid, void** object) override;
  std::uint32_t addRef() override { return 1; }
  std::uint32_t release() override { return 1; }

  std::int32_t isEqual(FUnknown* a, FUnknown* b) override;
  std::int32_t compare(FUnknown* a, FUnknown* b, std::int32_t* result) override;

  static UComparer& instance();
};
