/*
 * Reduces a stat mode to a FileType; the permission bits are masked off first, so 0100644 and
 * 0100600 both give regular.
 */
#include "foundation/base/filesystem/FileTypes.h"

#include <sys/stat.h>

namespace FS {

FileType FileTypeOfMode(std::uint32_t mode)
{
  switch (mode & S_IFMT) {
  case S_IFREG:
    return FileType::regular;
  case S_IFDIR:
    return FileType::directory;
  case S_IFLNK:
    return FileType::symlink;
  case S_IFSOCK:
    return FileType::socket;
  case S_IFBLK:
    return FileType::block;
  case S_IFCHR:
    return FileType::character;
  default:
    return FileType::unknown;
  }
}

} // namespace FS
