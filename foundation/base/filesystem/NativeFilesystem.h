#pragma once

#include "foundation/base/ZoduNonCopyable.h"
#include "foundation/base/filesystem/Filesystem.h"

namespace FS {

// The file system of the host, through POSIX calls. It keeps no state but
// the process-wide change monitor; one instance serves the whole process.
class NativeFilesystem : public Filesystem, Zodu::NonCopyable
{
public:
  static NativeFilesystem& instance();

  Zodu::Path currentDirectory() const override;
  // $TMPDIR, or /tmp.
  Zodu::Path temporaryDirectory() const override;
  const Zodu::String& invalidNameCharacters() const override;
  bool isValidName(const Zodu::String& name) const override;
  Zodu::String makeValidName(const Zodu::String& name, char replacement) const override;
  Result<Zodu::Path> canonicalPath(const Zodu::Path& path) const override;
  Result<FileType> status(const Zodu::Path& path, bool followLinks) const override;
  Result<std::uint64_t> fileSize(const Zodu::Path& path) const override;
  Result<TimePoint> modificationTime(const Zodu::Path& path) const override;
  Result<bool> exists(const Zodu::Path& path) const override;
  Result<Zodu::Path> readSymlink(const Zodu::Path& path) const override;
  Result<void> forEach(const Zodu::Path& path, IterationOption options,
                       const EntryCallback& callback) const override;
  // Mounts of block devices and network file systems, in mount order.
  Result<PathList> mountedVolumes() const override;
  Result<VolumeInfo> volumeInfo(const Zodu::Path& path) const override;
  std::weak_ptr<Detail::IMonitorImpl> monitor() override;
  void stopMonitor() override;
  Result<void> setCurrentDirectory(const Zodu::Path& path) override;
  Result<void> createFile(const Zodu::Path& path) override;
  Result<StreamPtr> openStream(const Zodu::Path& path, OpenMode mode) override;
  Result<void> createDirectory(const Zodu::Path& path, bool createParents) override;
  Result<void> createHardLink(const Zodu::Path& existing, const Zodu::Path& link) override;
  Result<Zodu::Path> createSymlink(const Zodu::Path& target, const Zodu::Path& link) override;
  Result<void> copy(const Zodu::Path& source, const Zodu::Path& destination, bool recursive) override;
  Result<void> move(const Zodu::Path& source, const Zodu::Path& destination) override;
  Result<void> remove(const Zodu::Path& path, bool recursive) override;
  Result<void> setModificationTime(const Zodu::Path& path, TimePoint time) override;
  // Into the user's trash folder ($XDG_DATA_HOME/Trash), with the record
  // that lets a file manager put the item back.
  Result<void> moveToTrash(const Zodu::Path& path) override;

protected:
  NativeFilesystem() = default;
};

} // namespace FS
