#pragma once

#include "foundation/base/FUnknown.h"

// Something told when an object that it depends on reports a change.
class IDependent : public FUnknown
{
public:
  virtual void update(FUnknown* changedUnknown, std::int32_t message) = 0;

  static inline const FUID iid{0xF52B7AAE, 0xDE72416D, 0x8AF18ACE, 0x9DD7BD5E};

protected:
  ~IDependent() = default;
};
