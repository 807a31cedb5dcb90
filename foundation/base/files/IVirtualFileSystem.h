#pragma once

#include "foundation/base/FUnknown.h"
#include "foundation/base/files/IPath.h"

class IBStream;

// The plug-in side of archives: a component of the category
// "VirtualFileSystem" mounts an archive file and answers a file system for
// its contents. Operation orders are a binary contract with plug-ins.

// Walks a folder inside a mounted archive.
class IVirtualFileIterator : public FUnknown
{
public:
  // Fills `path` with the next entry; 0 when an entry was given.
  virtual ResultCode next(IPath2* path) = 0;
  virtual ResultCode reset() = 0;

protected:
  ~IVirtualFileIterator() = default;
};

// A mounted archive. Paths are the inner paths of the archive.
class IVirtualFileSystem : public FUnknown
{
public:
  virtual ResultCode openRead(IPath2* path, std::int32_t mode, IBStream** stream) = 0;
  virtual ResultCode exists(IPath2* path, std::int32_t reserved) = 0;
  virtual ResultCode getSize(IPath2* path, std::int64_t* size) = 0;
  virtual IVirtualFileIterator* newIterator(std::uint8_t flags, IPath2* folder) = 0;
  virtual ResultCode openWrite(IPath2* path, std::int32_t mode, IBStream** stream) = 0;
  virtual ResultCode remove(IPath2* path, std::int32_t flags) = 0;
  virtual ResultCode rename(IPath2* path, const char16_t* newName) = 0;
  virtual ResultCode move(IPath2* source, IPath2* destination, std::uint8_t updateSource) = 0;
  virtual ResultCode createFolder(IPath2* path, std::int32_t flags) = 0;

protected:
  ~IVirtualFileSystem() = default;
};

// What a "VirtualFileSystem" component answers.
class IVirtualFileSystemPlugin : public FUnknown
{
public:
  virtual ResultCode initialize(FUnknown* context) = 0;
  // Not called by the host.
  virtual ResultCode reserved() = 0;
  // The one file type the plug-in mounts.
  virtual ResultCode getFileType(PathFileTypeRecord* type) = 0;
  // 0 when the plug-in can: "CanRead", "CanWrite", "CanIterate".
  virtual ResultCode canDo(const char* capability) = 0;
  // A new file system holding one reference for the caller, or null.
  virtual IVirtualFileSystem* mount(IBStream* archive) = 0;

  static inline const FUID iid{0x296329B0, 0xCE4E4634, 0xB7CF71B3, 0x8C1E9FCF};

protected:
  ~IVirtualFileSystemPlugin() = default;
};
