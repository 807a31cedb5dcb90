/*
 * Answers questions about paths with POSIX calls and hands archive paths to a resolver installed
 * at run time. Calls that reach the disk first test the path for an archive scheme. Queries on
 * such a path go to the resolver and fail when none is installed, while creating a folder or
 * reading a file's head is refused. Other paths are converted to UTF-8 for the system call. Two
 * atomic pointers hold the installed file system and the resolver; neither object is owned here.
 */
#include "foundation/base/files/IPathFileSystem.h"

#include "foundation/base/files/FNPath.h"

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The colon belongs to each scheme, so a native folder such as "archive/x" does not match.
constexpr const char16_t* kArchiveSchemes[] = {u"qbxsound:", u"mirefold:", u"srf:", u"vfs:", u"archive:"};

std::atomic<IPathFileSystem*> s_installed{nullptr};
std::atomic<IArchivePathResolver*> s_archiveResolver{nullptr};

bool isArchivePath(const FPath& path)
{
  return IArchivePathResolver::isArchivePathText(path.getFolder());
}

// Native paths on POSIX file systems, with archive paths handed on.
class PosixPathFileSystem : public IPathFileSystem
{
public:
  bool isAbsolute(const FPath& path) override
  {
    const String& folder = path.getFolder();
    if (folder.length() > 2 && folder.getChar16(0) == u'.' && folder.getChar16(1) == u'.')
      return false;
    if (isArchivePath(path))
      return true;
    return !folder.isEmpty() && folder.getChar16(0) == u'/';
  }

  // An archive root is a scheme and archive name followed only by "/".
  bool isRootText(const char16_t* text) override
  {
    if (!text)
      return false;
    const ConstString view(text);
    if (IArchivePathResolver::isArchivePathText(view)) {
      const std::int32_t scheme = view.findNext(0, u':');
      std::int32_t i = scheme + 1;
      while (i < view.length() && view.getChar16(i) == u'/')
        ++i;
      const std::int32_t nameStart = i;
      while (i < view.length() && view.getChar16(i) != u'/')
        ++i;
      if (i == nameStart)
        return false;
      while (i < view.length() && view.getChar16(i) == u'/')
        ++i;
      return i == view.length();
    }
    return text[0] == u'/' && text[1] == 0;
  }

  bool exists(const FPath& path) override
  {
    if (isArchivePath(path)) {
      IArchivePathResolver* resolver = IArchivePathResolver::installed();
      return resolver && resolver->exists(path);
    }
    struct stat info;
    // stat follows links, so a link with a missing target does not exist here. The access test
    // also rules out items that the process may not read.
    return statPath(path, info) && access(native(path).c_str(), R_OK) == 0;
  }

  bool folderExists(const FPath& path) override
  {
    if (isArchivePath(path)) {
      IArchivePathResolver* resolver = IArchivePathResolver::installed();
      return resolver && resolver->folderExists(path);
    }
    struct stat info;
    return statPath(path, info) && S_ISDIR(info.st_mode);
  }

  bool createFolder(const FPath& path) override
  {
    if (isArchivePath(path))
      return false;
    const std::string text = native(path);
    // mkdir creates only the last level and fails when the name is taken; the second test turns
    // that failure into success if a folder is already there.
    return !text.empty() && (mkdir(text.c_str(), 0777) == 0 || folderExists(path));
  }

  std::int16_t itemKind(const FPath& path) override
  {
    if (isArchivePath(path)) {
      IArchivePathResolver* resolver = IArchivePathResolver::installed();
      return resolver ? resolver->itemKind(path) : -1;
    }
    const std::string text = native(path);
    struct stat info;
    // lstat looks at the link itself, so a dangling link is still reported as kLink although
    // exists() answers false for it.
    if (text.empty() || lstat(text.c_str(), &info) != 0)
      return -1;
    if (S_ISLNK(info.st_mode))
      return FPath::kLink;
    return S_ISDIR(info.st_mode) ? FPath::kFolder : FPath::kFile;
  }

  // "/" and NUL are the only bytes a Linux file name cannot hold; ":" is
  // replaced as well, since archive paths and other systems read it.
  void makeLegalName(String& name) override
  {
    name.makeWide(0);
    name.replaceChars16(u"/:", u'_');
    name.trim(0);
  }

  std::int32_t readHead(const FPath& path, void* buffer, std::int32_t count) override
  {
    if (isArchivePath(path) || count <= 0)
      return -1;
    const std::string text = native(path);
    const int descriptor = text.empty() ? -1 : open(text.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
      return -1;
    // A single read may give fewer bytes than asked: 0 for an empty file, -1 on an error such as a
    // folder opened by this path.
    const ssize_t got = read(descriptor, buffer, static_cast<size_t>(count));
    close(descriptor);
    return static_cast<std::int32_t>(got);
  }

private:
  static std::string native(const FPath& path)
  {
    // The conversion changes the string in place, so it works on a local one. An empty result
    // stands for failure, both for text that cannot be converted and for text of kNativeLimit
    // bytes or more; callers must test for it before a system call.
    String utf8 = path.fullPath();
    if (!utf8.makeNarrow(65001) || !utf8.text8())
      return {};
    std::string text(utf8.text8());
    return text.size() < static_cast<std::size_t>(FNPath::kNativeLimit) ? text : std::string();
  }

  static bool statPath(const FPath& path, struct stat& info)
  {
    const std::string text = native(path);
    return !text.empty() && stat(text.c_str(), &info) == 0;
  }
};

} // namespace

IPathFileSystem& IPathFileSystem::native()
{
  static PosixPathFileSystem builtIn;
  // The acquire load pairs with the release store in install(), so a thread that sees the pointer
  // also sees the finished object. The returned reference outlives a later install(), so a
  // replaced file system must stay alive while callers may still use it.
  IPathFileSystem* installed = s_installed.load(std::memory_order_acquire);
  return installed ? *installed : builtIn;
}

void IPathFileSystem::install(IPathFileSystem* fileSystem)
{
  s_installed.store(fileSystem, std::memory_order_release);
}

IArchivePathResolver* IArchivePathResolver::installed()
{
  return s_archiveResolver.load(std::memory_order_acquire);
}

void IArchivePathResolver::install(IArchivePathResolver* resolver)
{
  s_archiveResolver.store(resolver, std::memory_order_release);
}

bool IArchivePathResolver::isArchivePathText(const ConstString& text)
{
  if (text.isEmpty())
    return false;
  for (const char16_t* scheme : kArchiveSchemes)
    if (text.startsWith(ConstString(scheme)))
      return true;
  return false;
}
