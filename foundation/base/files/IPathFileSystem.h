#pragma once

#include "foundation/base/String.h"

#include <cstdint>

class FPath;

// What native paths ask of the file system beneath them. A built-in POSIX
// implementation serves until the native file system installs itself.
// Archive paths ("vfs:", "archive:", ...) are told apart by their prefix and
// handed to the archive resolver, which the archive manager installs.
class IPathFileSystem
{
public:
  virtual ~IPathFileSystem() = default;
  virtual bool isAbsolute(const FPath& path) = 0;
  virtual bool isRootText(const char16_t* text) = 0;
  virtual bool exists(const FPath& path) = 0;
  virtual bool folderExists(const FPath& path) = 0;
  virtual bool createFolder(const FPath& path) = 0;
  // 0 file, 1 folder, 2 link, 3 package; -1 when there is no such item.
  virtual std::int16_t itemKind(const FPath& path) = 0;
  // Replaces characters a file name may not hold and trims the name.
  virtual void makeLegalName(String& name) = 0;
  // The first bytes of a file for content detection; -1 when unreadable.
  virtual std::int32_t readHead(const FPath& path, void* buffer, std::int32_t count) = 0;

  // The installed file system, or the built-in one.
  static IPathFileSystem& native();
  // Null goes back to the built-in one. The installed object is not owned.
  static void install(IPathFileSystem* fileSystem);
};

// The archive side of paths; the archive manager provides it.
class IArchivePathResolver
{
public:
  virtual ~IArchivePathResolver() = default;
  virtual bool exists(const FPath& path) = 0;
  virtual bool folderExists(const FPath& path) = 0;
  virtual std::int16_t itemKind(const FPath& path) = 0;

  static IArchivePathResolver* installed();
  static void install(IArchivePathResolver* resolver);
  // True when the text starts with one of the archive schemes.
  static bool isArchivePathText(const ConstString& text);
};
