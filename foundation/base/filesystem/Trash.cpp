/*
 * Moves an item into the trash in two steps: first a record is created in info/, which reserves a
 * free name, then the item is renamed into files/ under that name. If the rename fails, the record
 * is removed again.
 */
#include "foundation/base/filesystem/Trash.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace FS {

namespace {

// Percent-escapes every byte but the unreserved ones and "/".
std::string escapedPath(const std::string& path)
{
  static const char* const kHex = "0123456789ABCDEF";
  std::string result;
  // The byte must be unsigned, as it indexes kHex. A blank (0x20) becomes %20, and a two-byte
  // UTF-8 letter becomes two escapes.
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      result += char(c);
    } else {
      result += '%';
      result += kHex[c >> 4];
      result += kHex[c & 15];
    }
  }
  return result;
}

// Creates the info record under a name not used yet; the name is answered.
Result<std::string> reserveName(const Zodu::Path& infoFolder, const std::string& baseName,
                                const std::string& text)
{
  // Tries a.txt, then a.txt.2, a.txt.3 and so on up to a.txt.9999, after which it gives up with
  // EEXIST.
  for (int attempt = 1; attempt < 10000; ++attempt) {
    std::string name = attempt == 1 ? baseName : baseName + "." + std::to_string(attempt);
    Zodu::Path info = infoFolder.join(name + ".trashinfo");
    // O_EXCL makes creation and the test for a free name one step, so two processes cannot reserve
    // the same name.
    int descriptor = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0) {
      if (errno == EEXIST)
        continue;
      return Error::fromSystem(errno);
    }
    bool written = ::write(descriptor, text.data(), text.size()) == ssize_t(text.size());
    written = ::close(descriptor) == 0 && written;
    if (!written) {
      // Saved first, because unlink may change errno.
      int number = errno;
      ::unlink(info.c_str());
      return Error::fromSystem(number);
    }
    return name;
  }
  return Error::fromSystem(EEXIST);
}

} // namespace

Zodu::Path HomeTrashFolder()
{
  const char* data = std::getenv("XDG_DATA_HOME");
  // An empty variable counts as unset.
  if (data && *data)
    return Zodu::Path(data).join("Trash");
  const char* home = std::getenv("HOME");
  return Zodu::Path(home ? home : "").join(".local/share/Trash");
}

std::string TrashInfoText(const Zodu::Path& originalPath, std::chrono::system_clock::time_point deletion)
{
  // The date is local time without a zone; the path is escaped, so a newline in a name cannot
  // break the record's lines.
  std::time_t seconds = std::chrono::system_clock::to_time_t(deletion);
  std::tm local;
  localtime_r(&seconds, &local);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
  return "[Trash Info]\nPath=" + escapedPath(originalPath.string().stdString()) + "\nDeletionDate=" + date +
         "\n";
}

Result<void> MoveToTrash(const Zodu::Path& path)
{
  // lstat lets a symbolic link be trashed itself, even when its target is missing.
  struct stat item;
  if (::lstat(path.c_str(), &item) != 0)
    return Error::fromSystem(errno);
  Zodu::Path trash = HomeTrashFolder();
  Zodu::Path files = trash.join("files");
  Zodu::Path infos = trash.join("info");
  std::error_code code;
  std::filesystem::create_directories(files.c_str(), code);
  if (!code)
    std::filesystem::create_directories(infos.c_str(), code);
  if (code)
    return Error::fromErrorCode(code);

  std::string baseName = path.fileName().string().stdString();
  if (baseName.empty())
    return Error::fromSystem(EINVAL);
  Result<std::string> name =
      reserveName(infos, baseName, TrashInfoText(path, std::chrono::system_clock::now()));
  if (!name)
    return name.error();
  Zodu::Path target = files.join(name.value());
  // files/ may hold an item that has no record. RENAME_NOREPLACE then fails instead of overwriting
  // it.
  if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
    // Another volume (EXDEV) has its own trash, which this does not serve.
    int number = errno;
    ::unlink(infos.join(name.value() + ".trashinfo").c_str());
    return Error::fromSystem(number);
  }
  return {};
}

} // namespace FS
