#pragma once

#include "foundation/base/FUnknown.h"

// Answering this interface marks an object as a memory stream.
class IMemoryStream : public FUnknown
{
public:
  static inline const FUID iid{0x0E7533ED, 0x80DA4E2B, 0x9DC36529, 0xC304A5DF};

protected:
  ~IMemoryStream() = default;
};
