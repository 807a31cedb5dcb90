#pragma once

#include "foundation/base/FUnknown.h"

// Where a dynamic library's path comes from: its first operation writes the
// path as UTF-8 text into a buffer of kPathBufferSize bytes.
class IDynamicLibraryPath : public FUnknown
{
public:
  static constexpr std::int32_t kPathBufferSize = 2048;
  virtual void getPath(char* buffer) = 0;

protected:
  ~IDynamicLibraryPath() = default;
};

// A dynamic library loaded for a module. The slot order is a binary contract.
class IDynamicLibrary : public FUnknown
{
public:
  // 0 loaded, 1 the library could not be loaded, 4 a library is loaded already.
  virtual ResultCode load(IDynamicLibraryPath* path) = 0;
  // The loader's handle, or null.
  virtual void* handle() = 0;
  // The address of an exported symbol, or null.
  virtual void* symbol(const char* name) = 0;

  static inline const FUID iid{0x77A13DE6, 0x5D2A4653, 0x9C0E58C1, 0xE1102A6A};

protected:
  ~IDynamicLibrary() = default;
};
