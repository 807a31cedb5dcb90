/*
 * Builds the type questions, the emptiness test and the pattern searches on the virtual primitives
 * status, exists, fileSize and forEach, so a concrete file system supplies just those. Errors of
 * the primitives are passed on as they come. A wildcard search is translated to a regular
 * expression and runs through globRegEx.
 */
#include "foundation/base/filesystem/Filesystem.h"

#include "foundation/base/filesystem/WildcardPattern.h"

#include <cerrno>
#include <regex>

namespace FS {

Zodu::Path Filesystem::absolutePath(const Zodu::Path& path) const
{
  return path.hasRoot() ? path : currentDirectory().join(path.string());
}

namespace {

Result<bool> typeIs(const Result<FileType>& type, FileType wanted)
{
  if (!type)
    return type.error();
  return type.value() == wanted;
}

} // namespace

Result<bool> Filesystem::isRegularFile(const Zodu::Path& path) const
{
  return typeIs(status(path, true), FileType::regular);
}

Result<bool> Filesystem::isDirectory(const Zodu::Path& path) const
{
  return typeIs(status(path, true), FileType::directory);
}

Result<bool> Filesystem::isSymlink(const Zodu::Path& path) const
{
  // Links are not followed here; following would report the type of the target instead.
  return typeIs(status(path, false), FileType::symlink);
}

Result<bool> Filesystem::isOther(const Zodu::Path& path) const
{
  // Asked first so that a missing path answers false, where status alone would answer an error.
  Result<bool> found = exists(path);
  if (!found || !found.value())
    return found;
  Result<FileType> type = status(path, true);
  if (!type)
    return type.error();
  FileType kind = type.value();
  return kind != FileType::regular && kind != FileType::directory && kind != FileType::symlink;
}

Result<bool> Filesystem::isEmpty(const Zodu::Path& path) const
{
  Result<bool> directory = isDirectory(path);
  if (!directory)
    return directory;
  if (directory.value()) {
    bool hasEntry = false;
    Result<void> walked = forEach(path, IterationOption::none, [&](const DirectoryEntry&) {
      hasEntry = true;
      // One entry settles the question, so the walk stops at once.
      return false;
    });
    // A folder that cannot be read is not known to be empty.
    if (!walked)
      return walked.error();
    return !hasEntry;
  }
  Result<std::uint64_t> size = fileSize(path);
  if (!size)
    return size.error();
  return size.value() == 0;
}

Result<DirectoryEntries> Filesystem::glob(const Zodu::Path& path, const Zodu::String& pattern,
                                          IterationOption options) const
{
  return globRegEx(path, WildcardToRegEx(pattern), options);
}

Result<DirectoryEntries> Filesystem::globRegEx(const Zodu::Path& path, const Zodu::String& expression,
                                               IterationOption options) const
{
  std::regex compiled;
  try {
    compiled.assign(expression.stdString(), std::regex::ECMAScript);
  } catch (const std::regex_error& error) {
    // A malformed pattern becomes an ordinary error result instead of an exception.
    return Error{EINVAL, &std::system_category(), std::string("invalid pattern: ") + error.what()};
  }
  DirectoryEntries found;
  Result<void> walked = forEach(path, options, [&](const DirectoryEntry& entry) {
    // The whole name must match, not a part of it: "a.txt" matches "a.*" but not "txt". The folder
    // part of the path plays no role.
    if (std::regex_match(entry.path.fileName().string().stdString(), compiled))
      found.add(entry);
    return true;
  });
  if (!walked)
    return walked.error();
  return found;
}

} // namespace FS
