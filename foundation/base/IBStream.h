#pragma once

#include "foundation/base/FUnknown.h"

#include <cstdint>

// A byte stream shared with plug-ins and the older stream classes.
class IBStream : public FUnknown
{
public:
  enum ESeekMode : std::int32_t
  {
    kSeekSet = 0,
    kSeekCurrent = 1,
    kSeekEnd = 2
  };

  // The counts done go to *bytesRead / *bytesWritten when not null.
  virtual ResultCode read(void* buffer, std::int32_t bytes, std::int32_t* bytesRead) = 0;
  virtual ResultCode write(void* buffer, std::int32_t bytes, std::int32_t* bytesWritten) = 0;
  virtual ResultCode seek(std::int64_t position, std::int32_t mode, std::int64_t* result) = 0;
  virtual ResultCode tell(std::int64_t* position) = 0;

  static inline const FUID iid{0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B};

protected:
  ~IBStream() = default;
};
