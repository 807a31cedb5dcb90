#pragma once

#include "foundation/base/FUnknown.h"

// A text of either width offered to other modules. The slot order is a binary
// contract.
class IString : public FUnknown
{
public:
  virtual void setText8(const char* text) = 0;
  virtual void setText16(const char16_t* text) = 0;
  // Reading in the other width converts the text in place.
  virtual const char* getText8() = 0;
  virtual const char16_t* getText16() = 0;
  // Takes a zero-terminated buffer from the C allocator of the given width.
  virtual void takeBuffer(void* buffer, bool wide) = 0;
  virtual bool isWideString() const = 0;

  static inline const FUID iid{0xF99DB7A3, 0x0FC14821, 0x800B0CF9, 0x8E348EDF};

protected:
  ~IString() = default;
};
