#pragma once

#include "foundation/base/FUnknown.h"

#include <cstdint>

// The file-type record handed across the path interface: 76 bytes, type
// code in host order, then two zero-terminated 8-bit texts.
struct PathFileTypeRecord
{
  std::uint32_t macType;
  char dosType[8];
  char name[64];
};
static_assert(sizeof(PathFileTypeRecord) == 76);

// The path value as plug-ins and other modules see it.
class IPath : public FUnknown
{
public:
  static inline const FUID iid{0x0AF38EA1, 0x40F24B14, 0x965BF97C, 0xA4FF94D1};

protected:
  ~IPath() = default;
};

// Text buffers handed to the getters hold kBufferUnits 16-bit units; longer
// texts are cut so that the terminating zero still fits. The slot order is a
// binary contract.
class IPath2 : public IPath
{
public:
  static constexpr std::int32_t kBufferUnits = 1024;

  virtual ResultCode getPath(char16_t* buffer) = 0;
  virtual ResultCode setPath(const char16_t* text, std::int32_t kind) = 0;
  virtual ResultCode setName(const char16_t* name) = 0;
  virtual ResultCode getName(char16_t* buffer) = 0;
  virtual ResultCode getFolder(char16_t* buffer) = 0;
  virtual ResultCode getKind(std::int32_t* kind) = 0;
  virtual ResultCode descend(const char16_t* name, std::int32_t kind) = 0;
  virtual ResultCode ascend() = 0;
  virtual ResultCode getFileType(PathFileTypeRecord* record) = 0;
  virtual ResultCode setFileType(const PathFileTypeRecord* record) = 0;
  virtual ResultCode makeUnique() = 0;
  virtual ResultCode clone(IPath2** copy) = 0;
  virtual ResultCode adjustExtension(bool replace) = 0;
  // At most 31 characters; resultFalse and nothing written otherwise.
  virtual ResultCode getExtension(char16_t* buffer) = 0;
  virtual ResultCode getBaseName(char16_t* buffer) = 0;

  static inline const FUID iid{0xABB7F02D, 0xFB4C40CC, 0x818F7450, 0x366BE173};

protected:
  ~IPath2() = default;
};
