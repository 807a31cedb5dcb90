#pragma once

#include "foundation/base/Structures.h"
#include "foundation/base/filesystem/DirectoryIterator.h"
#include "foundation/base/filesystem/FileHandle.h"
#include "foundation/base/filesystem/FileTypes.h"
#include "foundation/base/filesystem/IMonitorImpl.h"
#include "foundation/base/filesystem/IStream.h"
#include "foundation/base/filesystem/Result.h"

#include <chrono>
#include <functional>
#include <memory>

namespace FS {

using TimePoint = std::chrono::system_clock::time_point;
using DirectoryEntries = Structures::ArrayList<DirectoryEntry>;
using PathList = Structures::ArrayList<Zodu::Path>;
using EntryCallback = std::function<bool(const DirectoryEntry&)>;

// Questions about paths and the operations on files and folders. Every
// operation that can fail answers a Result; the operations marked "in terms
// of the others" are implemented here once for every file system.
class Filesystem
{
public:
  virtual ~Filesystem() = default;
  // An extension query no caller uses yet; null for the native file system.
  virtual void* queryExtension() const { return nullptr; }
  virtual Zodu::Path currentDirectory() const = 0;
  virtual Zodu::Path temporaryDirectory() const = 0;
  // "/:*?"
  virtual const Zodu::String& invalidNameCharacters() const = 0;
  virtual bool isValidName(const Zodu::String& name) const = 0;
  virtual Zodu::String makeValidName(const Zodu::String& name, char replacement) const = 0;
  // In terms of the others: a path without a root is joined to the current
  // directory.
  virtual Zodu::Path absolutePath(const Zodu::Path& path) const;
  // Every symbolic link resolved as far as the path exists.
  virtual Result<Zodu::Path> canonicalPath(const Zodu::Path& path) const = 0;
  virtual Result<FileType> status(const Zodu::Path& path, bool followLinks) const = 0;
  virtual Result<std::uint64_t> fileSize(const Zodu::Path& path) const = 0;
  virtual Result<TimePoint> modificationTime(const Zodu::Path& path) const = 0;
  virtual Result<bool> exists(const Zodu::Path& path) const = 0;
  // In terms of the others.
  virtual Result<bool> isRegularFile(const Zodu::Path& path) const;
  virtual Result<bool> isDirectory(const Zodu::Path& path) const;
  virtual Result<bool> isSymlink(const Zodu::Path& path) const;
  // Exists and is neither file, folder nor link.
  virtual Result<bool> isOther(const Zodu::Path& path) const;
  // A folder without entries or a file of 0 bytes.
  virtual Result<bool> isEmpty(const Zodu::Path& path) const;
  virtual Result<Zodu::Path> readSymlink(const Zodu::Path& path) const = 0;
  // Calls back for each entry until the callback answers false.
  virtual Result<void> forEach(const Zodu::Path& path, IterationOption options,
                               const EntryCallback& callback) const = 0;
  // In terms of the others: entries whose name matches a wildcard pattern
  // ("*", "?", "[...]", "[!...]"; every other character stands for itself).
  virtual Result<DirectoryEntries> glob(const Zodu::Path& path, const Zodu::String& pattern,
                                        IterationOption options) const;
  // Entries whose whole name matches an ECMAScript regular expression.
  virtual Result<DirectoryEntries> globRegEx(const Zodu::Path& path, const Zodu::String& expression,
                                             IterationOption options) const;
  virtual Result<PathList> mountedVolumes() const = 0;
  virtual Result<VolumeInfo> volumeInfo(const Zodu::Path& path) const = 0;
  // The process-wide change monitor, made on first request.
  virtual std::weak_ptr<Detail::IMonitorImpl> monitor() = 0;
  virtual void stopMonitor() = 0;
  virtual Result<void> setCurrentDirectory(const Zodu::Path& path) = 0;
  // An empty file; an existing one is emptied.
  virtual Result<void> createFile(const Zodu::Path& path) = 0;
  // Never fails; a stream that could not open is not good.
  virtual Result<StreamPtr> openStream(const Zodu::Path& path, OpenMode mode) = 0;
  virtual Result<void> createDirectory(const Zodu::Path& path, bool createParents) = 0;
  virtual Result<void> createHardLink(const Zodu::Path& existing, const Zodu::Path& link) = 0;
  // The link's destination is `target` exactly as given; answers the link.
  virtual Result<Zodu::Path> createSymlink(const Zodu::Path& target, const Zodu::Path& link) = 0;
  // A folder copied without `recursive` arrives empty.
  virtual Result<void> copy(const Zodu::Path& source, const Zodu::Path& destination, bool recursive) = 0;
  // Never replaces an existing destination.
  virtual Result<void> move(const Zodu::Path& source, const Zodu::Path& destination) = 0;
  // Without `recursive` only a file, a link or an empty folder goes.
  virtual Result<void> remove(const Zodu::Path& path, bool recursive) = 0;
  virtual Result<void> setModificationTime(const Zodu::Path& path, TimePoint time) = 0;
  virtual Result<void> moveToTrash(const Zodu::Path& path) = 0;
};

} // namespace FS
