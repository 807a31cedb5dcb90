#pragma once

#include "foundation/base/FUnknown.h"

#include <cstdint>

// A point in time offered to other modules. The slot order is a binary contract.
class ITime : public FUnknown
{
public:
  virtual ResultCode getHour(std::int32_t* hour) = 0;
  virtual ResultCode getMinute(std::int32_t* minute) = 0;
  virtual ResultCode getSecond(std::int32_t* second) = 0;
  virtual ResultCode setNow() = 0;
  // Stores the day into `date`, which must be a CmDate.
  virtual ResultCode getDate(FUnknown* date) = 0;

  static inline const FUID iid{0xAB108A08, 0x4C06492A, 0xB99ED679, 0x43466024};

protected:
  ~ITime() = default;
};
