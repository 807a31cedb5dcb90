#pragma once

#include "foundation/base/FUnknown.h"

#include <cstdint>

// A calendar date offered to other modules. The slot order is a binary contract.
class IDate : public FUnknown
{
public:
  virtual ResultCode getDay(std::int32_t* day) = 0;
  virtual ResultCode getMonth(std::int32_t* month) = 0;
  virtual ResultCode getYear(std::int32_t* year) = 0;

  static inline const FUID iid{0x4EB6B471, 0x20754DB3, 0xB0734209, 0xEC3F24C1};

protected:
  ~IDate() = default;
};

// A date that can be changed. Setters answer resultFalse when they refuse.
class IDateModifier : public IDate
{
public:
  enum ETextStyle : std::int32_t
  {
    kShortText = 0,
    kMediumText = 1,
    kLongText = 2
  };
  static constexpr std::int32_t kTextCapacity = 128;

  virtual ResultCode setToday() = 0;
  // Writes at most 127 characters and a zero into `buffer`.
  virtual ResultCode getText(std::int32_t style, char16_t* buffer) = 0;
  virtual ResultCode setDay(std::int32_t day) = 0;
  virtual ResultCode setMonth(std::int32_t month) = 0;
  virtual ResultCode setYear(std::int32_t year) = 0;

  static inline const FUID iid{0x7B671324, 0x77274BAC, 0xB4784F83, 0xADA71F13};

protected:
  ~IDateModifier() = default;
};
