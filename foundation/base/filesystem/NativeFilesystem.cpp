/*
 * Carries out the file-system operations with POSIX calls, and with std::filesystem for path
 * resolution, file copies and whole trees, turning errno values and error codes into Result
 * errors. statusOf and done serve most operations, and walks go through DirectoryIterator.
 * Streams, volumes, trash and change monitoring are handed to other components. The state shared
 * between calls is the monitor, which is created and taken out under its holder's lock.
 */
#include "foundation/base/filesystem/NativeFilesystem.h"

#include "foundation/base/filesystem/NativeMonitor.h"
#include "foundation/base/filesystem/Streamer.h"
#include "foundation/base/filesystem/Trash.h"
#include "foundation/base/filesystem/Volumes.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace FS {

namespace {

constexpr std::size_t kMaxNameLength = 255;
constexpr const char* kInvalidNameCharacters = "/:*?";

Error lastError()
{
  return Error::fromSystem(errno);
}

// The argument is evaluated before the call, so errno still belongs to the failed system call when
// lastError reads it. Nothing that may change errno belongs in between.
Result<void> done(bool ok)
{
  if (ok)
    return {};
  return lastError();
}

Result<struct stat> statusOf(const Zodu::Path& path, bool followLinks)
{
  struct stat status;
  int failed = followLinks ? ::stat(path.c_str(), &status) : ::lstat(path.c_str(), &status);
  if (failed != 0)
    return lastError();
  return status;
}

// The lock of the process-wide monitor and the monitor itself.
struct MonitorHolder
{
  std::mutex lock;
  std::shared_ptr<Detail::NativeMonitor> monitor;
};

MonitorHolder& monitorHolder()
{
  static MonitorHolder holder;
  return holder;
}

// Copies one item, never over an existing one; the contents of a folder
// come along only when recursive.
Result<void> copyItem(const Zodu::Path& source, const Zodu::Path& destination, bool recursive)
{
  // Links are not followed, so a link is copied as a link and not as what it points to.
  Result<struct stat> status = statusOf(source, false);
  if (!status)
    return status.error();
  const mode_t mode = status.value().st_mode;
  std::error_code code;
  if (S_ISLNK(mode)) {
    std::filesystem::copy_symlink(source.c_str(), destination.c_str(), code);
  } else if (S_ISDIR(mode)) {
    // mkdir fails on anything that already exists, which keeps a folder from being merged into
    // another. The temporary 0700 lets the owner fill the copy even when the source is read-only,
    // such as 0555, and keeps others out meanwhile.
    if (::mkdir(destination.c_str(), 0700) != 0)
      return lastError();
    if (recursive) {
      // Lists one level only; the recursion is done by copyItem itself, so each subfolder gets its
      // own mkdir and chmod.
      DirectoryIterator entry(source, IterationOption::none);
      for (; !entry.atEnd(); ++entry) {
        Result<void> copied = copyItem(entry->path, destination.join(entry->path.fileName().string()), true);
        if (!copied)
          return copied;
      }
      // The loop also ends when reading the folder fails; without this check a partial copy would
      // pass as complete.
      if (!entry.status())
        return entry.status();
    }
    // The folder's own permissions only once its contents are in.
    return done(::chmod(destination.c_str(), mode & 07777) == 0);
  } else {
    // With no options set, an existing destination is an error and is not overwritten.
    std::filesystem::copy_file(source.c_str(), destination.c_str(), std::filesystem::copy_options::none,
                               code);
  }
  if (code)
    return Error::fromErrorCode(code);
  return {};
}

} // namespace

NativeFilesystem& NativeFilesystem::instance()
{
  static NativeFilesystem* native = new NativeFilesystem; // lives until the process ends
  return *native;
}

Zodu::Path NativeFilesystem::currentDirectory() const
{
  char buffer[PATH_MAX];
  // There is no error to hand back here, so a failed getcwd gives an empty path.
  return ::getcwd(buffer, sizeof buffer) ? Zodu::Path(buffer) : Zodu::Path();
}

Zodu::Path NativeFilesystem::temporaryDirectory() const
{
  const char* folder = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  return Zodu::Path(folder && *folder ? folder : "/tmp");
}

const Zodu::String& NativeFilesystem::invalidNameCharacters() const
{
  static const Zodu::String characters(kInvalidNameCharacters);
  return characters;
}

bool NativeFilesystem::isValidName(const Zodu::String& name) const
{
  const std::string& text = name.stdString();
  // The limit counts bytes, not characters: 128 two-byte characters make 256 bytes and are
  // refused.
  if (text.empty() || text.size() > kMaxNameLength || text == "." || text == "..")
    return false;
  return text.find_first_of(kInvalidNameCharacters) == std::string::npos;
}

// Replaces one byte by one byte, so the result stays within the length limit after the cut. With
// '_' as the replacement, "a/b:c" becomes "a_b_c", ".." becomes "__" and an empty name becomes
// "_".
Zodu::String NativeFilesystem::makeValidName(const Zodu::String& name, char replacement) const
{
  std::string text = name.stdString();
  if (text.size() > kMaxNameLength)
    text.resize(kMaxNameLength);
  if (text.empty())
    text = std::string(1, replacement);
  else if (text == "..")
    text = std::string(2, replacement);
  else if (text == ".")
    text = std::string(1, replacement);
  for (char& c : text) {
    if (c == 0)
      break;
    if (std::string_view(kInvalidNameCharacters).find(c) != std::string_view::npos)
      c = replacement;
  }
  return Zodu::String(std::move(text));
}

Result<Zodu::Path> NativeFilesystem::canonicalPath(const Zodu::Path& path) const
{
  std::error_code code;
  // Resolves the links in the part of the path that exists and normalises the rest as text.
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path.c_str(), code);
  // A failure hands back the path unchanged, so callers never get an error from here.
  if (code)
    return path;
  return Zodu::Path(resolved.string());
}

Result<FileType> NativeFilesystem::status(const Zodu::Path& path, bool followLinks) const
{
  Result<struct stat> status = statusOf(path, followLinks);
  if (!status)
    return status.error();
  return FileTypeOfMode(status.value().st_mode);
}

Result<std::uint64_t> NativeFilesystem::fileSize(const Zodu::Path& path) const
{
  // Follows links, so a link answers the size of its target.
  Result<struct stat> status = statusOf(path, true);
  if (!status)
    return status.error();
  return std::uint64_t(status.value().st_size);
}

Result<TimePoint> NativeFilesystem::modificationTime(const Zodu::Path& path) const
{
  Result<struct stat> status = statusOf(path, true);
  if (!status)
    return status.error();
  // Whole seconds only; the nanoseconds are dropped.
  return std::chrono::system_clock::from_time_t(status.value().st_mtim.tv_sec);
}

Result<bool> NativeFilesystem::exists(const Zodu::Path& path) const
{
  struct stat status;
  // Every failure of stat reads as false, not only a missing path. A dangling link also answers
  // false, although isSymlink answers true for it.
  return ::stat(path.c_str(), &status) == 0;
}

Result<Zodu::Path> NativeFilesystem::readSymlink(const Zodu::Path& path) const
{
  char destination[PATH_MAX];
  ssize_t length = ::readlink(path.c_str(), destination, sizeof destination - 1);
  if (length < 0)
    return lastError();
  destination[length] = 0;
  return Zodu::Path(destination);
}

Result<void> NativeFilesystem::forEach(const Zodu::Path& path, IterationOption options,
                                       const EntryCallback& callback) const
{
  DirectoryIterator entry(path, options);
  for (; !entry.atEnd(); ++entry)
    if (!callback(*entry))
      return {};
  return entry.status();
}

Result<PathList> NativeFilesystem::mountedVolumes() const
{
  Result<std::vector<MountEntry>> mounts = ReadMountTable();
  if (!mounts)
    return mounts.error();
  PathList volumes;
  for (const MountEntry& mount : mounts.value())
    if (IsUserVolume(mount))
      volumes.add(mount.mountPoint);
  return volumes;
}

Result<VolumeInfo> NativeFilesystem::volumeInfo(const Zodu::Path& path) const
{
  return DescribeVolume(path);
}

std::weak_ptr<Detail::IMonitorImpl> NativeFilesystem::monitor()
{
  MonitorHolder& holder = monitorHolder();
  std::lock_guard<std::mutex> guard(holder.lock);
  if (!holder.monitor)
    holder.monitor = std::make_shared<Detail::NativeMonitor>();
  // Callers get a weak reference, so the holder decides how long the monitor lives and stopMonitor
  // can let it go.
  return holder.monitor;
}

void NativeFilesystem::stopMonitor()
{
  // The monitor is moved out under the lock but stopped after its release, so a slow stop() does
  // not block monitor(). The move leaves the holder null, and the next monitor() call makes a new
  // one.
  std::shared_ptr<Detail::NativeMonitor> dropped;
  {
    MonitorHolder& holder = monitorHolder();
    std::lock_guard<std::mutex> guard(holder.lock);
    dropped = std::move(holder.monitor);
  }
  if (dropped)
    dropped->stop();
}

Result<void> NativeFilesystem::setCurrentDirectory(const Zodu::Path& path)
{
  // The current directory belongs to the whole process, so this changes what relative paths mean
  // in every thread.
  if (::chdir(path.c_str()) != 0)
    return Error::fromErrno(errno);
  return {};
}

Result<void> NativeFilesystem::createFile(const Zodu::Path& path)
{
  // Without O_EXCL an existing file is accepted and emptied. The umask narrows 0666, for example
  // to 0644 with a umask of 022.
  int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (descriptor < 0)
    return Error::fromErrno(errno);
  ::close(descriptor);
  return {};
}

Result<StreamPtr> NativeFilesystem::openStream(const Zodu::Path& path, OpenMode mode)
{
  return Streamer::open(path, mode);
}

Result<void> NativeFilesystem::createDirectory(const Zodu::Path& path, bool createParents)
{
  // Here an existing folder is an error, while with createParents it counts as success.
  if (!createParents)
    return done(::mkdir(path.c_str(), 0777) == 0);
  std::error_code code;
  std::filesystem::create_directories(path.c_str(), code);
  if (code)
    return Error::fromErrorCode(code);
  // Checks what is at the path in the end. Links are followed, so a link to a folder passes.
  Result<struct stat> status = statusOf(path, true);
  if (!status)
    return status.error();
  if (!S_ISDIR(status.value().st_mode))
    return Error::fromSystem(EEXIST);
  return {};
}

Result<void> NativeFilesystem::createHardLink(const Zodu::Path& existing, const Zodu::Path& link)
{
  return done(::link(existing.c_str(), link.c_str()) == 0);
}

Result<Zodu::Path> NativeFilesystem::createSymlink(const Zodu::Path& target, const Zodu::Path& link)
{
  // The target is stored as plain text: it need not exist, and a relative one counts from the
  // link's folder.
  if (::symlink(target.c_str(), link.c_str()) != 0)
    return lastError();
  return link;
}

Result<void> NativeFilesystem::copy(const Zodu::Path& source, const Zodu::Path& destination, bool recursive)
{
  return copyItem(source, destination, recursive);
}

Result<void> NativeFilesystem::move(const Zodu::Path& source, const Zodu::Path& destination)
{
  // The kernel checks and renames in one step; an existing destination gives EEXIST, which is
  // returned below.
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) == 0)
    return {};
  if (errno != EXDEV && errno != EINVAL)
    return lastError();
  // Either another volume or a file system without the no-replace rename:
  // neither may overwrite what is at the destination.
  struct stat existing;
  // lstat also finds a dangling link at the destination, which stat would report as missing.
  if (::lstat(destination.c_str(), &existing) == 0)
    return Error::fromSystem(EEXIST);
  // Only ENOENT shows that the place is free; after any other failure, such as EACCES, that is
  // unknown.
  if (errno != ENOENT)
    return lastError();
  if (::rename(source.c_str(), destination.c_str()) == 0)
    return {};
  // EXDEV means another volume, where only copying and deleting can move the item.
  if (errno != EXDEV)
    return lastError();
  // The source goes only when the whole copy arrived.
  Result<void> copied = copyItem(source, destination, true);
  if (!copied) {
    // The outcome of this clean-up is ignored so that the caller sees why the copy failed.
    remove(destination, true);
    return copied;
  }
  // If this fails, the caller gets an error although the destination is complete.
  return remove(source, true);
}

Result<void> NativeFilesystem::remove(const Zodu::Path& path, bool recursive)
{
  // Links are not followed, so removing a link to a folder unlinks the link and leaves the folder
  // alone.
  Result<struct stat> status = statusOf(path, false);
  if (!status)
    return status.error();
  if (!S_ISDIR(status.value().st_mode))
    return done(::unlink(path.c_str()) == 0);
  // rmdir refuses a folder that still has entries.
  if (!recursive)
    return done(::rmdir(path.c_str()) == 0);
  std::error_code code;
  std::filesystem::remove_all(path.c_str(), code);
  if (code)
    return Error::fromErrorCode(code);
  return {};
}

Result<void> NativeFilesystem::setModificationTime(const Zodu::Path& path, TimePoint time)
{
  timespec times[2];
  times[0].tv_sec = 0;
  // Leaves the access time as it is; tv_sec is ignored with this value.
  times[0].tv_nsec = UTIME_OMIT;
  // The cast cuts towards zero, so 10.9 seconds is stored as 10, in line with the whole seconds
  // modificationTime reads back.
  times[1].tv_sec = std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
  times[1].tv_nsec = 0;
  return done(::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0);
}

Result<void> NativeFilesystem::moveToTrash(const Zodu::Path& path)
{
  // A relative path is fixed against the current directory before it is handed on.
  return MoveToTrash(absolutePath(path));
}

} // namespace FS
