/*
 * Carries out file and folder operations with Linux system calls. A typical method narrows the
 * given path with admit(), turns it into text with nativeText(), makes the call and, for several
 * kinds of change, reports it through notifyChange(). Where archives are supported, archive paths
 * are split off first and go through throughArchive() to the archive's own file system. Larger
 * operations build on smaller ones: move() falls back on copyFile() and removeFile(), openWrite()
 * relies on createFolder(), and folder work recurses with an iterator for each level. A path of
 * another class, or one without a native text, ends in the method's failure result.
 */
#include "foundation/base/files/FNFileSystem.h"

#include "foundation/base/TextCodec.h"
#include "foundation/base/files/FArchiveManager.h"
#include "foundation/base/files/FFileStream.h"
#include "foundation/base/files/FFileType.h"
#include "foundation/base/files/FNFileIterator.h"
#include "foundation/base/files/FNPath.h"
#include "foundation/base/files/FileTexts.h"
#include "foundation/base/files/IPathFileSystem.h"
#include "foundation/base/files/MountPoints.h"
#include "foundation/base/files/VolumeWalker.h"
#include "foundation/base/objects/CmContainer.h"
#include "foundation/base/objects/CmDate.h"
#include "foundation/base/objects/CmTime.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

FNPath* admit(FPath* path)
{
  return FCast<FNPath>(static_cast<FObject*>(path));
}

bool isArchive(FPath* path)
{
  return path && FArchiveManager::isArchivePath(path);
}

// Runs the operation on the archive's own file system with the path inside
// the archive; `failure` when the archive cannot be had.
template <class Result, class Operation>
Result throughArchive(FPath* path, Result failure, Operation operation)
{
  FFileSystem* fileSystem = FArchiveManager::instance()->findFileSystem(path);
  // The translated path is adopted here and released on return, so an operation must not keep the
  // inner path it is given.
  IPtr<FPath> inner = IPtr<FPath>::adopt(FArchiveManager::translatePath(path));
  if (!fileSystem || !inner)
    return failure;
  return operation(*fileSystem, inner.get());
}

// An empty result stands for a path that has no native text, and callers must test for it before a
// system call. The trailing slash is cut from "/tmp/a/" but "/" stays whole, because the loop
// needs more than one character.
std::string nativeText(const FPath* path)
{
  const FNPath* native = FCast<FNPath>(static_cast<const FObject*>(path));
  if (!native)
    return {};
  char buffer[FNPath::kNativeLimit];
  native->getNativePath(buffer);
  std::string text(buffer);
  // Folder texts end with a slash; the system calls take them without.
  while (text.size() > 1 && text.back() == '/')
    text.pop_back();
  return text;
}

bool isDirectory(const std::string& text)
{
  // stat follows links, so a link to a directory counts as a directory here.
  struct stat info;
  return !text.empty() && ::stat(text.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isWriteMode(std::int32_t mode)
{
  // Either of the bits 0x2 and 0x8 marks a mode that writes: 0x1 gives false, 0x3 gives true.
  return (mode & 0xA) != 0;
}

IPtr<FNPath> copyOf(const FNPath& path)
{
  return IPtr<FNPath>::adopt(static_cast<FNPath*>(path.clone()));
}

IPtr<FNPath> parentOf(const FNPath& path)
{
  IPtr<FNPath> parent = copyOf(path);
  // An empty pointer means there is no folder above; callers test for that. The path passed in is
  // not changed, since only the copy ascends.
  return parent->ascend() ? parent : IPtr<FNPath>();
}

IPtr<FNPath> childOf(const FNPath& folder, const String& name, std::int16_t kind)
{
  return IPtr<FNPath>::adopt(new FNPath(name.text16(), folder, kind));
}

// The path of an existing item, or of its folder when it does not exist.
IPtr<FNPath> existingOf(const FNPath& path)
{
  IPtr<FNPath> copy = copyOf(path);
  struct stat info;
  // This goes up one level only and does not check the folder it reaches. For a missing
  // "/mnt/a/b.txt" the answer is "/mnt/a", so a file that is yet to be written can still be asked
  // about its volume.
  if (::stat(nativeText(copy.get()).c_str(), &info) != 0)
    copy->ascend();
  return copy;
}

} // namespace

FNFileSystem& FNFileSystem::instance()
{
  static FNFileSystem fileSystem;
  return fileSystem;
}

FNFileSystem::FNFileSystem() = default;

CmObject* FNFileSystem::clone() const
{
  // One object serves the process; a clone is that object.
  return const_cast<FNFileSystem*>(this);
}

void FNFileSystem::notifyChange(std::int32_t kind, FPath* path, FPath* other)
{
  // The router is read once, so the test and the call below use the same pointer. Without a router
  // the change is dropped.
  IFileSystemChangeRouter* router = m_router.load();
  if (!router)
    return;
  // The change keeps copies: the caller's paths go on changing.
  FNPath* item = admit(path);
  FNPath* old = admit(other);
  IPtr<CmObject> itemCopy = item ? IPtr<CmObject>::adopt(item->clone()) : IPtr<CmObject>();
  IPtr<CmObject> oldCopy = old ? IPtr<CmObject>::adopt(old->clone()) : IPtr<CmObject>();
  router->routeChange(new FileSystemChange(kind, itemCopy.get(), oldCopy.get()));
}

std::int32_t FNFileSystem::handleChange(const FileSystemChange& change)
{
  return m_listeners.deliver({change.kind(), change.item(), change.other(), change.first()});
}

FStream* FNFileSystem::open(FNPath& path, std::int32_t mode, bool forWriting, std::int32_t* errorOut)
{
  const std::string text = nativeText(&path);
  if (text.empty())
    return nullptr;
  IPtr<FFileStream> stream = IPtr<FFileStream>::adopt(new FFileStream(mode));
  const bool write = isWriteMode(mode);
  if (mode & FFileStream::kUncachedFlag) {
    int flags = write ? O_RDWR : O_RDONLY;
    // Opening for writing may create the file; otherwise it must already exist.
    if (forWriting)
      flags = O_CREAT | (write ? O_RDWR : O_WRONLY);
    // O_CLOEXEC here, and the "e" in the fopen modes below, keep the descriptor from passing to
    // programs the process starts.
    const int descriptor = ::open(text.c_str(), flags | O_CLOEXEC, 0666);
    if (descriptor < 0) {
      // errno is read right after the failed call, before another call can change it.
      if (errorOut)
        *errorOut = errno;
      return nullptr;
    }
    // Direct access leaves the system's cache alone.
    posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED);
    struct statfs volume;
    // When the volume cannot be queried, the stream keeps the block size it already has.
    if (::fstatfs(descriptor, &volume) == 0)
      stream->setBlockSize(static_cast<std::int32_t>(volume.f_bsize));
    stream->attachDescriptor(descriptor, &path);
  } else {
    // "w" creates the file or empties an existing one, while "r" needs an existing file and keeps
    // its content. The "+" adds the other direction, so a writing mode passed to openRead() gives
    // "rb+e", which updates in place.
    const char* how = forWriting ? (write ? "wb+e" : "wbe") : (write ? "rb+e" : "rbe");
    std::FILE* file = std::fopen(text.c_str(), how);
    if (!file) {
      if (errorOut)
        *errorOut = errno;
      return nullptr;
    }
    // setvbuf has to come before any other operation on the file, so the buffer is set before the
    // stream gets it.
    std::setvbuf(file, nullptr, _IOFBF, kStdioBuffer);
    stream->attachFile(file, &path);
  }
  FFileStream* opened = stream.get();
  // The local holder gives up its reference on return, so the caller needs one of its own;
  // closeStream() releases it.
  opened->addRef();
  return opened;
}

FStream* FNFileSystem::openWrite(FPath* path, std::int32_t mode, std::int32_t* errorOut)
{
  FNPath* native = admit(path);
  // For a file path createFolder() makes the folders above it, so writing "/a/b/c.txt" first makes
  // "/a" and "/a/b" where they are missing.
  if (!native || !createFolder(native))
    return nullptr;
  return open(*native, mode, true, errorOut);
}

FStream* FNFileSystem::openRead(FPath* path, std::int32_t mode, std::int32_t* errorOut)
{
  if (isArchive(path)) {
    // Uncached access is refused inside archives, and the caller's mode is replaced by the
    // read-only one.
    if (mode & FFileStream::kUncachedFlag)
      return nullptr;
    return throughArchive<FStream*>(path, nullptr, [&](FFileSystem& archive, FPath* inner) {
      return archive.openRead(inner, FArchiveManager::kReadOnlyMode, errorOut);
    });
  }
  FNPath* native = admit(path);
  // A path marked as a folder is turned away before any system call, since there is no content to
  // stream.
  if (!native || native->isFolder())
    return nullptr;
  return open(*native, mode, false, errorOut);
}

bool FNFileSystem::closeStream(FStream* stream)
{
  if (!stream)
    return true;
  // A written file announces itself when it closes.
  if (FFileStream* file = FCast<FFileStream>(static_cast<FObject*>(stream)))
    file->close();
  stream->release();
  return true;
}

bool FNFileSystem::removeFile(FPath* path)
{
  const std::string text = nativeText(admit(path));
  // unlink removes a symbolic link itself, not its target, and fails on a directory; folders go
  // through removeFolder().
  if (text.empty() || ::unlink(text.c_str()) != 0)
    return false;
  notifyChange(kChangeRemoved, path, nullptr);
  return true;
}

bool FNFileSystem::exists(FPath* path)
{
  if (isArchive(path))
    return path->isFile() && throughArchive(path, false, [](FFileSystem& archive, FPath* inner) {
             return archive.exists(inner);
           });
  const std::string text = nativeText(admit(path));
  // The test is for read access and follows links, so a directory passes too; folderExists() is
  // the one that tells them apart.
  return !text.empty() && ::access(text.c_str(), R_OK) == 0;
}

bool FNFileSystem::folderExists(FPath* path)
{
  if (isArchive(path))
    return path->isFolder() && throughArchive(path, false, [](FFileSystem& archive, FPath* inner) {
             return archive.exists(inner);
           });
  FNPath* native = admit(path);
  if (!native || !isDirectory(nativeText(native)))
    return false;
  // The caller's path is corrected as a side effect: a path marked as a file that names a
  // directory on disk leaves here marked as a folder.
  if (!native->isFolder())
    native->setKind(FPath::kFolder);
  return true;
}

bool FNFileSystem::rename(FPath* path, const char16_t* newName)
{
  FNPath* native = admit(path);
  if (!native || !newName || !*newName)
    return false;
  // The copy is taken before the name changes. It supplies the name to put back on failure, and
  // the old path for the change report on success.
  IPtr<FNPath> old = copyOf(*native);
  const std::string oldText = nativeText(native);
  native->setName(newName);
  const std::string newText = nativeText(native);
  if (oldText.empty() || newText.empty() || ::rename(oldText.c_str(), newText.c_str()) != 0) {
    native->setName(old->getName().text16());
    return false;
  }
  notifyChange(kChangeRenamed, native, old.get());
  return true;
}

bool FNFileSystem::move(FPath* source, FPath* destination, bool updateSource)
{
  FNPath* from = admit(source);
  FNPath* to = admit(destination);
  if (!from || !to)
    return false;
  const std::string fromText = nativeText(from);
  const std::string toText = nativeText(to);
  struct stat info;
  // lstat looks at the link itself, so even a link with a missing target blocks the destination,
  // and such a link can still be moved as a source.
  if (fromText.empty() || toText.empty() || ::lstat(toText.c_str(), &info) == 0 ||
      ::lstat(fromText.c_str(), &info) != 0)
    return false;
  if (::rename(fromText.c_str(), toText.c_str()) != 0) {
    // rename cannot cross file systems and fails with EXDEV, so the file is copied and then
    // removed. copyFile() refuses folders, so a folder does not move to another volume this way.
    // removeFile() reports the removal itself, which is why the reports below belong to the plain
    // rename only.
    if (errno != EXDEV || !copyFile(from, to, nullptr, false) || !removeFile(from))
      return false;
  } else {
    notifyChange(kChangeRemoved, from, nullptr);
    notifyChange(kChangeWritten, to, nullptr);
  }
  // The source path object is pointed at the new place only on request; otherwise it goes on
  // naming the old one.
  if (updateSource)
    from->setNativePath(toText.c_str());
  return true;
}

FPath* FNFileSystem::copyFile(FPath* source, FPath* destination, ProgressReporter* reporter, bool overwrite)
{
  FNPath* from = admit(source);
  FNPath* to = admit(destination);
  if (!from || !to || from->isFolder() || isDirectory(nativeText(from)))
    return nullptr;
  IPtr<FNPath> inFolder;
  // A directory as destination receives the file under its own name: "/a/x.wav" copied to "/b"
  // becomes "/b/x.wav". A destination marked as a folder that is not on disk is refused.
  if (isDirectory(nativeText(to))) {
    to->setKind(FPath::kFolder);
    inFolder = childOf(*to, from->getName(), FPath::kFile);
    to = inFolder.get();
  } else if (to->isFolder()) {
    return nullptr;
  }
  FPath* copied = copyFileAcross(*this, from, *this, to, reporter, overwrite, nullptr);
  if (!copied)
    return nullptr;
  if (inFolder) {
    // The path was made here and would go away with its holder, so the caller gets its own
    // reference.
    inFolder->addRef();
    return inFolder.get();
  }
  return copied;
}

bool FNFileSystem::copyFolder(FPath* source, FPath* destination, std::int32_t depth, bool overwrite)
{
  FNPath* from = admit(source);
  FNPath* to = admit(destination);
  if (!from || !to)
    return false;
  bool done = true;
  // A depth of -1 has no limit. Otherwise each level takes one off: with 1 the direct subfolders
  // are copied with their files, and the call for them gets 0, which copies files only. Links
  // match neither branch and are left out.
  const bool recurse = depth == -1 || depth > 0;
  IPtr<FNFileIterator> iterator = IPtr<FNFileIterator>::adopt(new FNFileIterator(from, true, true));
  while (FPath* entry = iterator->next()) {
    const String name = entry->getName();
    if (entry->kind() == FPath::kFolder && recurse) {
      // The iterator reuses its entry object, so the recursion works on a copy.
      IPtr<FNPath> entryCopy = copyOf(*static_cast<FNPath*>(entry));
      IPtr<FNPath> target = childOf(*to, name, FPath::kFolder);
      // The call stands before "&& done" on purpose: after one failure the remaining items are
      // still copied, and only the final result turns false.
      done = createFolder(target.get()) && done;
      done = copyFolder(entryCopy.get(), target.get(), depth == -1 ? -1 : depth - 1, overwrite) && done;
    } else if (entry->kind() == FPath::kFile) {
      IPtr<FNPath> entryCopy = copyOf(*static_cast<FNPath*>(entry));
      IPtr<FNPath> target = childOf(*to, name, FPath::kFile);
      FPath* copied = copyFile(entryCopy.get(), target.get(), nullptr, overwrite);
      done = copied != nullptr && done;
    }
  }
  return done;
}

bool FNFileSystem::copyFolderStructure(FPath* root, FPath* target)
{
  FNPath* from = admit(root);
  FNPath* to = admit(target);
  if (!to)
    return false;
  // Without a native root the walk is taken to start at "/".
  const std::string rootText = from ? nativeText(from) : std::string("/");
  const std::string targetText = nativeText(to);
  if (rootText.empty() || targetText.empty())
    return false;
  // The slash keeps "/ab" from passing as part of "/a"; the root "/" already ends with one and
  // must not get a second.
  const std::string prefix = rootText == "/" ? rootText : rootText + "/";
  VolumeWalker walker(from);
  while (FNPath* entry = walker.next()) {
    if (entry->kind() != FPath::kFolder)
      continue;
    const std::string text = nativeText(entry);
    // The copy itself is not copied again when it lies inside the root.
    if (text == targetText || text.rfind(targetText + "/", 0) == 0)
      continue;
    if (text.rfind(prefix, 0) != 0)
      return false;
    IPtr<FNPath> copy = IPtr<FNPath>::adopt(new FNPath(FPath::kFolder));
    // The part after the prefix is set below the target: with root "/a" and target "/b", the
    // folder "/a/x/y" loses its first three characters and becomes "/b/x/y".
    copy->setNativePath((targetText + "/" + text.substr(prefix.size())).c_str());
    copy->setKind(FPath::kFolder);
    createFolder(copy.get());
  }
  return true;
}

bool FNFileSystem::createFolder(FPath* path)
{
  FNPath* native = admit(path);
  if (!native)
    return false;
  if (!native->isFolder()) {
    // A file path asks for the folder that holds it, so callers can pass the file they are about
    // to write.
    IPtr<FNPath> folder = parentOf(*native);
    return folder && createFolder(folder.get());
  }
  const std::string text = nativeText(native);
  if (text.empty())
    return false;
  // This ends the climb: for "/a/b/c" with only "/a" present, the calls go up to "/a", then make
  // "b" and "c" on the way back, each with its own report.
  if (isDirectory(text))
    return true;
  // The root has nothing above it, so the climb must stop here as well.
  if (native->isRoot())
    return false;
  IPtr<FNPath> parent = parentOf(*native);
  if (parent && !createFolder(parent.get()))
    return false;
  // Someone else may make the folder between the check above and this call. EEXIST is therefore
  // accepted, but only if a directory is what now stands there.
  if (::mkdir(text.c_str(), 0777) != 0 && !(errno == EEXIST && isDirectory(text)))
    return false;
  native->setKind(FPath::kFolder);
  notifyChange(kChangeWritten, native, nullptr);
  return true;
}

bool FNFileSystem::setCurrentFolder(FPath* path)
{
  const std::string text = nativeText(admit(path));
  return !text.empty() && ::chdir(text.c_str()) == 0;
}

namespace {

std::int32_t kindOf(const MountPoint& mount)
{
  static const char* const kNetwork[] = {"nfs",   "nfs4",       "cifs", "smb3", "smbfs",
                                         "sshfs", "fuse.sshfs", "9p",   "afs"};
  // The order of the tests decides: a network type wins over its place, so an nfs mount below
  // "/media/" counts as a network volume.
  for (const char* type : kNetwork)
    if (mount.type == type)
      return FNFileSystem::kVolumeNetwork;
  if (mount.point.rfind("/media/", 0) == 0 || mount.point.rfind("/run/media/", 0) == 0 ||
      mount.type == "iso9660" || mount.type == "udf")
    return FNFileSystem::kVolumeRemovable;
  // Pseudo and system file systems are not shown as volumes.
  if (mount.source.rfind("/dev/", 0) != 0 && mount.point != "/")
    return FNFileSystem::kVolumeHidden;
  return FNFileSystem::kVolumeHarddisk;
}

void toLocalTime(std::int64_t seconds, CmTime* time)
{
  // A null target is skipped, so a caller of getDates() can ask for just one of the two dates.
  if (!time)
    return;
  const std::time_t value = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&value, &local);
  // The C library counts months from 0 and years from 1900: tm_mon 0 and tm_year 124 become month
  // 1 of 2024.
  CmTime converted(CmDate(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900), local.tm_hour, local.tm_min,
                   local.tm_sec);
  time->setSeconds(converted.seconds());
}

} // namespace

bool FNFileSystem::getDates(FPath* path, CmTime* modified, CmTime* created)
{
  if (isArchive(path))
    return throughArchive(path, false, [&](FFileSystem& archive, FPath* inner) {
      return archive.getDates(inner, modified, created);
    });
  const std::string text = nativeText(admit(path));
  struct statx info;
  if (text.empty() || ::statx(AT_FDCWD, text.c_str(), 0, STATX_MTIME | STATX_BTIME | STATX_CTIME, &info) != 0)
    return false;
  toLocalTime(info.stx_mtime.tv_sec, modified);
  // Not every file system records a birth time. The returned mask says whether it was filled in;
  // if not, the time of the last status change stands in for it.
  toLocalTime((info.stx_mask & STATX_BTIME) ? info.stx_btime.tv_sec : info.stx_ctime.tv_sec, created);
  return true;
}

std::int32_t FNFileSystem::getVolumeKind(FPath* path)
{
  if (isArchive(path))
    return kVolumeArchive;
  FNPath* native = admit(path);
  if (!native) {
    // A path of another class can still lie in an archive, so its folder text is examined before
    // it is reported as hidden.
    const bool archive = path && IArchivePathResolver::isArchivePathText(path->getFolder());
    return archive ? kVolumeArchive : kVolumeHidden;
  }
  const std::string text = nativeText(existingOf(*native).get());
  return text.empty() ? kVolumeHidden : kindOf(MountPointOf(ReadMountPoints(), text));
}

const char16_t* FNFileSystem::getVolumeKindName(std::int32_t kind)
{
  switch (kind) {
  case kVolumeHarddisk:
    return FileTexts::translated(u"Harddisk");
  case kVolumeRemovable:
    return FileTexts::translated(u"Removable Drive");
  case 8:
    return FileTexts::translated(u"Compact Disc");
  case kVolumeNetwork:
    return FileTexts::translated(u"Network Drive");
  default:
    return nullptr;
  }
}

FNPath* FNFileSystem::getVolumeRoot(FPath* path)
{
  FNPath* native = admit(path);
  if (!native)
    return nullptr;
  const std::string text = nativeText(existingOf(*native).get());
  const MountPoint mount = text.empty() ? MountPoint{} : MountPointOf(ReadMountPoints(), text);
  if (mount.point.empty())
    return nullptr;
  // The result is a new path object that the caller has to release.
  auto* root = new FNPath(FPath::kFolder);
  root->setNativePath(mount.point.c_str());
  root->setKind(FPath::kFolder);
  return root;
}

std::int32_t FNFileSystem::getVolumes(CmContainer& result, std::uint32_t mask)
{
  for (const MountPoint& mount : ReadMountPoints()) {
    const std::int32_t kind = kindOf(mount);
    // The mask is a set of kind bits, and a volume is listed when its kind is among them. The
    // single value 0x80000000 is a special case that asks for hidden volumes only.
    const bool wanted =
        mask == 0x80000000u ? kind == kVolumeHidden : (mask & static_cast<std::uint32_t>(kind)) != 0;
    if (!wanted)
      continue;
    auto* root = new FNPath(FPath::kFolder);
    root->setNativePath(mount.point.c_str());
    root->setKind(FPath::kFolder);
    result.add(root);
  }
  return 0;
}

bool FNFileSystem::getVolumeName(FPath* path, String& name)
{
  if (isArchive(path))
    return FArchiveManager::getArchiveKey(path, name);
  FNPath* native = admit(path);
  if (!native)
    return false;
  // The volume of an item is the mount point that holds it; its name is the
  // mount point's last part ("/" for the root volume).
  const std::string text = nativeText(existingOf(*native).get());
  if (text.empty())
    return false;
  const std::string best = MountPointOf(ReadMountPoints(), text).point;
  if (best.empty())
    return false;
  // For "/media/disk" the text after the last slash is "disk". The same cut would leave nothing of
  // "/", so the root is kept as it is.
  const std::string last = best == "/" ? best : best.substr(best.rfind('/') + 1);
  std::u16string wide;
  if (!TextCodec::decode(last.data(), last.size(), TextCodec::kCodePageUTF8, wide))
    return false;
  name.assign(wide.c_str());
  return true;
}

bool FNFileSystem::removeFolder(FPath* path, bool recursive)
{
  FNPath* native = admit(path);
  if (!native)
    return false;
  if (recursive) {
    // rmdir takes only empty directories, so the content goes first. The iterator read all names
    // when it was made, so removing items does not disturb the walk. The first failure ends it,
    // and what was removed until then stays removed.
    IPtr<FNFileIterator> iterator = IPtr<FNFileIterator>::adopt(new FNFileIterator(native, false, true));
    while (FPath* entry = iterator->next()) {
      IPtr<FNPath> entryCopy = copyOf(*static_cast<FNPath*>(entry));
      // Links are removed, never followed.
      const bool removed =
          entry->kind() == FPath::kFolder ? removeFolder(entryCopy.get(), true) : removeFile(entryCopy.get());
      if (!removed)
        return false;
    }
  }
  const std::string text = nativeText(native);
  return !text.empty() && ::rmdir(text.c_str()) == 0;
}

bool FNFileSystem::removeEmptyFolders(FPath* folder)
{
  FNPath* native = admit(folder);
  if (!native)
    return false;
  // The result says whether the folder has nothing left in it; the folder itself is removed by the
  // caller one level up. With "a/b/c" and no files, "c" and "b" go and "a" stays, while a file or
  // link in "c" keeps the whole chain.
  bool empty = true;
  IPtr<FNFileIterator> iterator = IPtr<FNFileIterator>::adopt(new FNFileIterator(native, false, true));
  while (FPath* entry = iterator->next()) {
    if (entry->kind() == FPath::kFolder) {
      IPtr<FNPath> entryCopy = copyOf(*static_cast<FNPath*>(entry));
      if (removeEmptyFolders(entryCopy.get()))
        removeFolder(entryCopy.get(), false);
      else
        empty = false;
    } else {
      empty = false;
    }
  }
  return empty;
}

bool FNFileSystem::isEmptyFolder(FPath* folder)
{
  FNPath* native = admit(folder);
  if (!native)
    return false;
  FNFileIterator iterator(native, false, true);
  // One accepted entry is enough, so the rest of the folder is not examined. The iterator already
  // passes over "." and "..".
  return iterator.peekNext() == nullptr;
}

std::int64_t FNFileSystem::getFileSize(FPath* path)
{
  if (isArchive(path))
    return throughArchive(path, std::int64_t{0},
                          [](FFileSystem& archive, FPath* inner) { return archive.getFileSize(inner); });
  const std::string text = nativeText(admit(path));
  struct stat info;
  // The answer is 0 both for an empty file and for one that cannot be examined, so 0 does not
  // prove that the file exists.
  return !text.empty() && ::stat(text.c_str(), &info) == 0 ? static_cast<std::int64_t>(info.st_size) : 0;
}

std::int64_t FNFileSystem::getStreamSize(FStream* stream)
{
  FFileStream* file = FCast<FFileStream>(static_cast<FObject*>(stream));
  std::int64_t size = 0;
  return file && file->getStreamSize(size) == resultOk ? size : 0;
}

bool FNFileSystem::makeLegalName(String& name, char16_t replacement, bool trim)
{
  name.makeWide(0);
  // The original is kept because the return value says whether the name was changed, not whether
  // it is legal.
  const std::u16string before = name.text16() ? name.text16() : u"";
  std::u16string text = before;
  if (trim) {
    const auto isSpace = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    while (!text.empty() && isSpace(text.back()))
      text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && isSpace(text[start]))
      ++start;
    text.erase(0, start);
  }
  // The cut comes after trimming, so blanks at the ends do not use up the allowed length. It
  // counts UTF-16 units.
  if (text.size() > static_cast<std::size_t>(kMaxNameLength))
    text.resize(kMaxNameLength);
  for (char16_t& c : text)
    if (c == u'/' || c == u'*' || c == u'?')
      c = replacement ? replacement : u'_';
  if (text == before)
    return false;
  name.assign(text.c_str());
  return true;
}

bool FNFileSystem::isVirtual(FPath* path)
{
  return isArchive(path) && FArchiveManager::instance()->isVirtualPath(path);
}

bool FNFileSystem::isWritable(FPath* path)
{
  // Items in an archive count as read-only, in line with openRead(), which opens them in the
  // read-only mode; setWritable() refuses them too.
  if (isArchive(path))
    return false;
  const std::string text = nativeText(admit(path));
  return !text.empty() && ::access(text.c_str(), W_OK) == 0;
}

bool FNFileSystem::setWritable(FPath* path, bool writable)
{
  if (isArchive(path))
    return false;
  const std::string text = nativeText(admit(path));
  struct stat info;
  if (text.empty() || ::stat(text.c_str(), &info) != 0)
    return false;
  // Only the owner's write bit changes. The mask below drops the file type bits, which are not
  // permissions: a regular file with 0100644 made read-only is passed to chmod as 0444.
  const mode_t mode = writable ? (info.st_mode | S_IWUSR) : (info.st_mode & ~S_IWUSR);
  return ::chmod(text.c_str(), mode & 07777) == 0;
}

FFileIterator* FNFileSystem::newIterator(FPath* folder, bool resolveAliases)
{
  if (isArchive(folder))
    return FArchiveManager::instance()->newIterator(folder);
  FNPath* native = admit(folder);
  // File types are worked out for outside callers, while several internal scans skip that step
  // because they need only names and kinds.
  return native ? new FNFileIterator(native, resolveAliases, false) : nullptr;
}

std::string FNFileSystem::trashFolder()
{
  const char* data = std::getenv("XDG_DATA_HOME");
  // A relative or empty value is ignored, and the usual place below the home folder is used
  // instead.
  if (data && *data == '/')
    return std::string(data) + "/Trash";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.local/share/Trash";
}

bool FNFileSystem::moveToTrash(FPath* path)
{
  FNPath* native = admit(path);
  const std::string text = nativeText(native);
  struct stat info;
  if (text.empty() || ::lstat(text.c_str(), &info) != 0)
    return false;
  const std::string trash = trashFolder();
  // mkdir makes one level at a time, so the trash folder comes before its two subfolders. One that
  // exists already is fine, and new ones are open to the owner only.
  for (const std::string& folder : {trash, trash + "/files", trash + "/info"})
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
      return false;

  // The trash keeps where the item came from in an info file beside it.
  auto moveIn = [&](const std::string& from, const std::string& name) {
    // The result is 0 on success, EEXIST when the name is taken in the trash, or another error
    // number. The code further down tries a new name only for EEXIST.
    const std::string target = trash + "/files/" + name;
    const std::string infoPath = trash + "/info/" + name + ".trashinfo";
    struct stat existing;
    if (::lstat(target.c_str(), &existing) == 0)
      return EEXIST;
    // O_EXCL makes creating the info file the claim on the name: of two processes that trash the
    // same name at once, one gets EEXIST and moves on to another name.
    const int infoFile = ::open(infoPath.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (infoFile < 0)
      return errno == EEXIST ? EEXIST : EIO;
    char date[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    const std::string content = "[Trash Info]\nPath=" + from + "\nDeletionDate=" + date + "\n";
    const bool written =
        ::write(infoFile, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    ::close(infoFile);
    // The item moves only once its info is written in full. A trash on another file system makes
    // rename fail, and the item then stays where it was.
    if (!written || ::rename(from.c_str(), target.c_str()) != 0) {
      // The error is saved first, because the unlink that follows may change errno.
      const int error = written ? errno : EIO;
      ::unlink(infoPath.c_str());
      return error ? error : EIO;
    }
    return 0;
  };

  const std::string name = text.substr(text.rfind('/') + 1);
  int result = moveIn(text, name);
  if (result == EEXIST) {
    // An item of that name is in the trash: this one takes the time in its
    // name, and gets its old name back when it cannot go in either.
    IPtr<CmTime> now = IPtr<CmTime>::adopt(new CmTime);
    now->setNow();
    std::int32_t hour = 0, minute = 0, second = 0;
    now->getHour(&hour);
    now->getMinute(&minute);
    now->getSecond(&second);
    const std::size_t dot = name.rfind('.');
    // The stamp goes before the extension, so "song.wav" trashed at 14:05:09 becomes "song
    // 14-5-9.wav", and the next attempt is "song 14-5-9 2.wav". A name whose only dot comes first,
    // such as ".profile", is all head and gets the stamp at its end.
    const std::string head = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string tail = name.substr(head.size());
    const std::string folder = text.substr(0, text.size() - name.size());
    // Items of one name trashed within a second would meet again under the
    // stamped name: those after the first add a number to it.
    for (int attempt = 1; attempt < 10000 && result == EEXIST; ++attempt) {
      char stamp[48];
      if (attempt == 1)
        std::snprintf(stamp, sizeof stamp, " %d-%d-%d", hour, minute, second);
      else
        std::snprintf(stamp, sizeof stamp, " %d-%d-%d %d", hour, minute, second, attempt);
      const std::string stamped = head + stamp + tail;
      const std::string renamed = folder + stamped;
      // ::rename would silently replace a file of that name, so a taken name is passed over. The
      // result is still EEXIST, which keeps the loop going.
      if (::lstat(renamed.c_str(), &info) == 0)
        continue; // the item's own folder holds that name
      if (::rename(text.c_str(), renamed.c_str()) != 0)
        return false;
      // Any result other than EEXIST ends the loop, be it success or an error that a new name
      // would not cure.
      result = moveIn(renamed, stamped);
      if (result != 0)
        ::rename(renamed.c_str(), text.c_str());
    }
  }
  if (result != 0)
    return false;
  // The path object was never renamed, so the report carries the name that listeners know.
  notifyChange(kChangeRemoved, native, nullptr);
  return true;
}

bool FNFileSystem::changeFileType(FPath* path, const FFileType& type)
{
  FNPath* native = admit(path);
  if (!native)
    return false;
  // rename() needs a path that still names the item on disk, and the caller's path takes its new
  // extension before the call. The copy therefore does the renaming, and also supplies the old
  // name if it fails.
  IPtr<FNPath> old = copyOf(*native);
  native->setFileType(type);
  native->adjustExtension(true);
  const String newName = native->getName();
  if (!rename(old.get(), newName.text16())) {
    // The file kept its name; so does the path.
    native->setName(old->getName().text16());
    return false;
  }
  return true;
}

bool FNFileSystem::findFiles(const char16_t* name, FPath* folder, CmContainer& result)
{
  FNPath* native = admit(folder);
  if (!native || !name)
    return false;
  // Subfolders are gathered first and searched after this folder is done, so matches here come
  // before deeper ones. Links are not entered, so a link back to a parent cannot cause an endless
  // search.
  std::vector<IPtr<FNPath>> folders;
  IPtr<FNFileIterator> iterator = IPtr<FNFileIterator>::adopt(new FNFileIterator(native, true, false));
  while (FPath* entry = iterator->next()) {
    // The comparison is exact, including case. Matches are cloned because the iterator reuses its
    // entry.
    if (std::u16string_view(entry->getName().text16()) == name)
      result.add(static_cast<FNPath*>(entry)->clone());
    if (entry->kind() == FPath::kFolder)
      folders.push_back(copyOf(*static_cast<FNPath*>(entry)));
  }
  for (const IPtr<FNPath>& sub : folders)
    findFiles(name, sub.get(), result);
  // The answer looks at the whole container, so items that were in it before the call count as
  // well.
  return !result.isEmpty();
}

bool FNFileSystem::fixNameCase(FPath* path)
{
  FNPath* native = admit(path);
  if (!native)
    return false;
  IPtr<FNPath> parent = parentOf(*native);
  if (!parent)
    return false;
  // The parent folder is searched for an entry that differs at most in case, and its spelling is
  // taken over: a path "readme.TXT" becomes "README.txt" if that is on disk. The first match wins,
  // and nothing on disk changes.
  FNFileIterator iterator(parent.get(), true, true);
  while (FPath* entry = iterator.next()) {
    if (entry->getName().compare(native->getName(), kCaseInsensitive) == 0) {
      native->setName(entry->getName().text16());
      return true;
    }
  }
  return false;
}

bool FNFileSystem::formatFileSize(FPath* path, String& text, std::int32_t largestUnit)
{
  const std::int64_t size = getFileSize(path);
  // A size of 0 also stands for a failed query, so an empty file gets no text either.
  if (size <= 0)
    return false;
  static const char16_t* const kUnits[] = {u"Bytes", u"KB", u"MB", u"GB"};
  double value = static_cast<double>(size);
  std::int32_t unit = 0;
  // The values 1, 2 and 3 stop at bytes, KB and MB, and any other value allows up to GB.
  const std::int32_t limit = largestUnit == 1 ? 0 : (largestUnit == 2 ? 1 : (largestUnit == 3 ? 2 : 3));
  // The comparison is strict, so 1024 stays "1024.000 Bytes", while 1536 is divided once and gives
  // "1.500 KB" before translation.
  while (value > 1024 && unit < limit) {
    value /= 1024;
    ++unit;
  }
  std::string unitText;
  TextCodec::encode(FileTexts::translated(kUnits[unit]),
                    std::u16string_view(FileTexts::translated(kUnits[unit])).size(), TextCodec::kCodePageUTF8,
                    unitText);
  char formatted[128];
  std::snprintf(formatted, sizeof formatted, "%.3f %s", value, unitText.c_str());
  text = String(formatted, TextCodec::kCodePageUTF8, -1);
  return true;
}

bool FNFileSystem::getFreeSpace(FPath* path, std::int64_t& freeBytes, std::int64_t* totalBytes)
{
  // Both results are cleared first, so they hold 0 whenever the query fails. For an archive the
  // call succeeds with 0 for both.
  if (totalBytes)
    *totalBytes = 0;
  freeBytes = 0;
  if (isArchive(path))
    return true;
  FNPath* native = admit(path);
  if (!native)
    return false;
  const std::string text = nativeText(existingOf(*native).get());
  struct statvfs volume;
  if (text.empty() || ::statvfs(text.c_str(), &volume) != 0)
    return false;
  // f_bavail counts the blocks open to ordinary users, in units of f_frsize: 1000 blocks of 4096
  // bytes are 4096000 bytes. Both factors are widened first so that the product is formed in 64
  // bits.
  freeBytes = static_cast<std::int64_t>(volume.f_bavail) * static_cast<std::int64_t>(volume.f_frsize);
  if (totalBytes)
    *totalBytes = static_cast<std::int64_t>(volume.f_blocks) * static_cast<std::int64_t>(volume.f_frsize);
  return true;
}

bool FNFileSystem::isHidden(FPath* path)
{
  if (!path)
    return true;
  // A path marked invisible is hidden whatever its name is. The leading dot is tested only for
  // native paths, so an item in an archive is not hidden by its name.
  if (!path->isVisible())
    return true;
  if (isArchive(path))
    return false;
  FNPath* native = admit(path);
  if (!native)
    return false;
  const String& name = native->getName();
  return name.length() > 0 && name.getChar16(0) == u'.';
}

bool FNFileSystem::isAbsolute(FPath* path)
{
  if (!path)
    return false;
  const String& folder = path->getFolder();
  // This comes before the archive test, so a folder text such as "../x" counts as relative even
  // when it leads into an archive.
  if (folder.length() > 2 && folder.getChar16(0) == u'.' && folder.getChar16(1) == u'.')
    return false;
  if (IArchivePathResolver::isArchivePathText(folder))
    return true;
  return folder.length() > 0 && folder.getChar16(0) == u'/';
}

bool FNFileSystem::isRootText(const char16_t* text)
{
  return IPathFileSystem::native().isRootText(text);
}

bool FNFileSystem::allowsDirectAccess(FPath* path)
{
  if (!path)
    return true;
  const String text = path->fullPath();
  const std::u16string full = text.text16() ? text.text16() : u"";
  // Searching backwards from index 0 can match only at the start, so this is a prefix test. A path
  // without that prefix is allowed at once, and its extension does not matter.
  if (full.rfind(u"vfs:", 0) != 0)
    return true;
  String extension;
  if (!path->getExtension(extension))
    return true;
  extension.makeWide(0);
  const std::u16string ext = extension.text16() ? extension.text16() : u"";
  // Within "vfs:" paths, only these extension spellings are refused; a path with another
  // extension, or with none, is allowed.
  return !(ext == u"aaf" || ext == u"AAF" || ext == u"mxf" || ext == u"MXF");
}
