#pragma once

#include "foundation/base/FUnknown.h"

// What the owner of a factory tells about the classes it registers: the path
// of the file that carries a class and a text saying where it lies. Buffers
// hold kTextUnits 16-bit units. The slot order is a binary contract.
class IComponentInformation : public FUnknown
{
public:
  static constexpr std::int32_t kTextUnits = 1024;
  virtual ResultCode getClassPath(const TUID classId, char16_t* path) = 0;
  virtual ResultCode getClassLocation(const TUID classId, char16_t* location) = 0;

  static inline const FUID iid{0x3FCD4DF8, 0xC13C494C, 0xA237144D, 0x0D2DC67A};

protected:
  ~IComponentInformation() = default;
};
