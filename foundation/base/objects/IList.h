#pragma once

#include "foundation/base/FUnknown.h"

// A list of objects, each held with one reference. The slot order is a
// binary contract.
class IList : public FUnknown
{
public:
  virtual std::int32_t count() = 0;
  // Null when `index` is out of range; no reference added.
  virtual FUnknown* at(std::int32_t index) = 0;
  // Appends `object` with a reference of the list's own; null is ignored.
  virtual void add(FUnknown* object) = 0;
  // Removes the first entry that is `object` and drops the list's reference.
  virtual void remove(FUnknown* object) = 0;

  static inline const FUID iid{0x8E8562D8, 0x67F54576, 0x817561CF, 0xC2B134E3};

protected:
  ~IList() = default;
};
