#pragma once

#include "foundation/base/FUnknown.h"
#include "foundation/base/files/IPath.h"

class IBStream;

// The native file system as plug-ins and other modules see it. Objects pass
// as FUnknowns (paths, streams, dates, strings) and answer 0 for success, 1
// when the operation failed and 2 for a missing or wrong argument. The
// three versions share one operation list; the slot order is a binary
// contract.
class IFileSystem : public FUnknown
{
public:
  virtual ResultCode openWrite(FUnknown* path, std::int32_t mode, IBStream** stream) = 0;
  virtual ResultCode openRead(FUnknown* path, std::int32_t mode, IBStream** stream) = 0;
  virtual ResultCode closeStream(FUnknown* stream) = 0;
  // A path marked as folder is removed with its contents.
  virtual ResultCode remove(FUnknown* path) = 0;
  virtual ResultCode exists(FUnknown* path, bool* exists) = 0;
  virtual ResultCode rename(FUnknown* path, const char16_t* newName) = 0;
  virtual ResultCode move(FUnknown* source, FUnknown* destination, bool updateSource) = 0;
  // The buffer holds IPath2::kBufferUnits units.
  virtual ResultCode makeLegalName(char16_t* name) = 0;
  virtual ResultCode pathFromText(const char16_t* text, IPath2** path) = 0;
  // Mode 0 opens, 1 saves.
  virtual ResultCode selectFile(std::int32_t mode, const char16_t* title, const PathFileTypeRecord* type,
                                IPath2** path) = 0;
  virtual ResultCode folderExists(FUnknown* path) = 0;
  virtual ResultCode createFolder(FUnknown* path) = 0;
  virtual ResultCode getVolumeSerial(FUnknown* path, std::uint32_t* serial) = 0;
  virtual ResultCode selectFolder(std::int32_t reserved, const char16_t* title, FUnknown* start,
                                  IPath2** path) = 0;
  // Selector 0 the creation date, 1 the modification date.
  virtual ResultCode getFileDate(FUnknown* path, std::int32_t selector, FUnknown* date) = 0;
  virtual ResultCode selectFiles(const char16_t* title, const PathFileTypeRecord* types, std::int32_t count,
                                 std::int32_t reserved, FUnknown* start, std::int32_t flags,
                                 FUnknown** result) = 0;
  // Bits: 1 hidden, 2 read-only.
  virtual ResultCode getAttributes(FUnknown* path, std::uint32_t* attributes) = 0;
  virtual ResultCode getMimeType(FUnknown* path, FUnknown** text) = 0;
  virtual ResultCode getFourthTypeText(FUnknown* path, FUnknown** text) = 0;

  static inline const FUID iid{0xD42DB561, 0xB599449C, 0xB01C8D1C, 0x0BD679D8};

protected:
  ~IFileSystem() = default;
};

class IFileSystem2 : public IFileSystem
{
public:
  static inline const FUID iid{0x3A494FD7, 0x9DF24690, 0xBC74E831, 0x275E357D};

protected:
  ~IFileSystem2() = default;
};

class IFileSystem3 : public IFileSystem2
{
public:
  static inline const FUID iid{0x4C6109D0, 0x23884B2D, 0x994C2303, 0xA915EA15};

protected:
  ~IFileSystem3() = default;
};

// Walks a native folder for a module.
class IFileIterator : public FUnknown
{
public:
  // 0, 2 for an object that is no path, 4 when no iterator could be made.
  virtual ResultCode setFolder(FUnknown* folder, std::uint8_t resolveAliases) = 0;
  // The next entry without an added reference, or null.
  virtual IPath2* next() = 0;
  // 0, or 5 before any folder was set.
  virtual ResultCode reset() = 0;

  static inline const FUID iid{0x0E02C7B9, 0xED1D4612, 0xAEFCDB68, 0x382D04ED};

protected:
  ~IFileIterator() = default;
};
