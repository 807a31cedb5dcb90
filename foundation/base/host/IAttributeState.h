#pragma once

#include "foundation/base/FUnknown.h"

class IAttributes;

// How a component outside the older object family saves and restores its
// state in an attribute tree. The slot order is a binary contract.
class IAttributeState : public FUnknown
{
public:
  // Writes the component's 16-byte class id.
  virtual ResultCode getClassId(std::uint8_t* classId) = 0;
  virtual ResultCode saveState(IAttributes* attributes) = 0;
  virtual ResultCode loadState(IAttributes* attributes) = 0;

  static inline const FUID iid{0xBA1A4637, 0x3C9F46D0, 0xA65DBA0E, 0xB85DA829};

protected:
  ~IAttributeState() = default;
};
