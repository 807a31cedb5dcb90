/*
 * Walks folders depth first with a stack of open directory streams. advance() first enters the
 * folder or link remembered from the previous call, then reads from the innermost stream until it
 * has an entry, an error or an empty stack. An entry is therefore reported before its contents.
 */
#include "foundation/base/filesystem/Iterator.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace FS::Detail {

Iterator::Iterator(const Zodu::Path& path, IterationOption options)
    : m_recursive(HasFlag(options, IterationOption::recursive)),
      m_followSymlinks(HasFlag(options, IterationOption::followSymlinks))
{
  if (!path.isEmpty())
    open(path, m_recursive);
}

void Iterator::open(const Zodu::Path& path, bool descends)
{
  DIR* stream = opendir(path.c_str());
  struct stat status;
  // The status comes from the open stream rather than the path, so device and inode belong to the
  // folder really being read.
  if (!stream || fstat(dirfd(stream), &status) != 0) {
    // errno is saved before closedir can change it.
    m_current = Error::fromSystem(errno);
    if (stream)
      closedir(stream);
    return;
  }
  m_stack.push_back(Folder{path, {stream, closedir}, status.st_dev, status.st_ino, descends});
}

bool Iterator::isOpen(dev_t device, ino_t inode) const
{
  for (const Folder& folder : m_stack)
    if (folder.device == device && folder.inode == inode)
      return true;
  return false;
}

void Iterator::advance()
{
  // An error is final: later calls leave it in place.
  if (!m_current.isOk())
    return;
  // The folder or link reported last is entered only now, so that it is
  // reported even when entering it fails.
  if (m_pending) {
    Pending pending = std::move(*m_pending);
    m_pending.reset();
    if (pending.isLink)
      followLink(pending.path);
    else
      open(pending.path, true);
  }
  while (m_current.isOk()) {
    if (m_stack.empty()) {
      m_current = DirectoryEntry{};
      return;
    }
    Folder& folder = m_stack.back();
    // readdir returns null both at the end and on failure; only a changed errno tells them apart.
    errno = 0;
    dirent* item = readdir(folder.stream.get());
    if (!item) {
      if (errno != 0) {
        m_current = Error::fromSystem(errno);
        return;
      }
      // Dropping the folder closes its stream, and the loop resumes in the parent where it left
      // off.
      m_stack.pop_back();
      continue;
    }
    if (std::strcmp(item->d_name, ".") == 0 || std::strcmp(item->d_name, "..") == 0)
      continue;
    DirectoryEntry entry{folder.path.join(item->d_name), FileTypeOfMode(DTTOIF(item->d_type))};
    if (item->d_type == DT_UNKNOWN) { // the file system does not say; ask for the item
      struct stat status;
      if (lstat(entry.path.c_str(), &status) != 0) {
        m_current = Error::fromSystem(errno);
        return;
      }
      entry.type = FileTypeOfMode(status.st_mode);
    }
    if (entry.type == FileType::directory && folder.descends)
      m_pending = Pending{entry.path, false};
    else if (entry.type == FileType::symlink && m_followSymlinks)
      m_pending = Pending{entry.path, true};
    m_current = std::move(entry);
    return;
  }
}

void Iterator::followLink(const Zodu::Path& link)
{
  char destination[4096];
  // readlink adds no terminator, so one byte is kept back for it.
  ssize_t length = readlink(link.c_str(), destination, sizeof destination - 1);
  if (length < 0) {
    m_current = Error::fromSystem(errno);
    return;
  }
  destination[length] = 0;
  Zodu::Path target(destination);
  if (!target.hasRoot())
    target = link.parent().join(target.string());
  struct stat status;
  if (stat(target.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
    return; // a dangling link, or one to something else, is only reported
  // Device and inode identify a folder whatever path leads to it, so a link back to an ancestor is
  // caught here.
  if (isOpen(status.st_dev, status.st_ino))
    return;
  // The linked folder is listed even without the recursive flag, but its subfolders are entered
  // only with it.
  open(target, m_recursive);
}

} // namespace FS::Detail
