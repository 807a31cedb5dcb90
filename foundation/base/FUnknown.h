#pragma once

#include "foundation/base/FUID.h"
#include "foundation/base/ResultCode.h"

#include <cstdint>

// The root of every interface shared between modules. The three operations
// keep this slot order: plug-ins compiled elsewhere call them by position.
class FUnknown
{
public:
  // Stores the requested interface with one reference added and answers
  // resultOk; otherwise stores null and answers resultNoInterface.
  virtual ResultCode queryInterface(const TUID iid, void** object) = 0;
  // Answers the count after the change; only the 0 of release is exact
  // when other threads hold references too.
  virtual std::uint32_t addRef() = 0;
  virtual std::uint32_t release() = 0;

  static inline const FUID iid{0x00000000, 0x00000000, 0xC0000000, 0x00000046};

protected:
  // Interfaces are released, never deleted through.
  ~FUnknown() = default;
};

// Answers `self` as interface I when `iid` names it, with a reference added.
template <class I, class Self> bool answerInterface(Self* self, const TUID iid, void** object)
{
  if (!FUID::equals(iid, I::iid))
    return false;
  I* answer = static_cast<I*>(self);
  answer->addRef();
  *object = answer;
  return true;
}

// Tests the interfaces in the order given; true when one of them answered.
template <class... Interfaces, class Self> bool answerInterfaces(Self* self, const TUID iid, void** object)
{
  return (answerInterface<Interfaces>(self, iid, object) || ...);
}
