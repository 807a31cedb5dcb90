#pragma once

#include "foundation/base/FUnknown.h"

// Compares two objects for a module that cannot see their classes. The slot
// order is a binary contract.
class IComparer : public FUnknown
{
public:
  // 0 when a and b are the same object, 1 otherwise.
  virtual std::int32_t isEqual(FUnknown* a, FUnknown* b) = 0;
  // For two objects of the older object family: writes their order
  // (negative, 0, positive) and answers 0; otherwise answers 2.
  virtual std::int32_t compare(FUnknown* a, FUnknown* b, std::int32_t* result) = 0;

  static inline const FUID iid{0x0407EB04, 0x37134E28, 0x9A8234AB, 0x4877B109};

protected:
  ~IComparer() = default;
};
