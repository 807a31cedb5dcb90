#pragma once

#include "foundation/base/FUnknown.h"

#include <cstdint>

// A stream whose length can be asked for and changed.
class ISizeableStream : public FUnknown
{
public:
  virtual ResultCode getStreamSize(std::int64_t& size) = 0;
  virtual ResultCode setStreamSize(std::int64_t size) = 0;

  static inline const FUID iid{0x04F9549E, 0xE02F4E6E, 0x87E86A87, 0x47F4E17F};

protected:
  ~ISizeableStream() = default;
};
