#pragma once

#include "foundation/base/FUnknown.h"

class IString;
class IValue2;

// Converts a bound value to and from text in place of the value's own
// numbers or "On"/"Off" (units, note names, decibels). Each operation
// answers resultOk when it handled the request; otherwise the value falls
// back on its own conversion.
class IStringRepresentation : public FUnknown
{
public:
  virtual ResultCode toString(IValue2* value, IString* result) = 0;
  virtual ResultCode fromString(IValue2* value, const char16_t* text) = 0;

protected:
  ~IStringRepresentation() = default;
};

// A bound value that can hand its text conversion to a representation.
class IStringRepresentationTarget : public FUnknown
{
public:
  // The value keeps a reference to the representation; null removes it.
  virtual void setStringRepresentation(IStringRepresentation* representation) = 0;
  virtual IStringRepresentation* getStringRepresentation() const = 0;

  static inline const FUID iid{0x12DEC1ED, 0x2E634D77, 0x976DD55B, 0x472A38FF};

protected:
  ~IStringRepresentationTarget() = default;
};
