#include "foundation/base/host/CompanyFolders.h"

#include "foundation/base/IPtr.h"
#include "foundation/base/String.h"
#include "foundation/base/files/FNPath.h"
#include "foundation/base/host/HostContext.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string>

namespace {

// The first requests may come from several threads at once.
std::mutex s_lock;

bool isFolder(const std::string& text)
{
  struct stat info;
  return ::stat(text.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

IPtr<FNPath> folderPath(const std::string& text)
{
  IPtr<FNPath> path = IPtr<FNPath>::adopt(new FNPath(FPath::kFolder));
  path->setNativePath(text.c_str());
  path->setKind(FPath::kFolder);
  return path;
}

// The domain's application-support folder; the user's is made when missing.
std::string domainFolder(std::int32_t index)
{
  if (index == CompanyFolders::kUserDomain) {
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string text;
    if (data && *data == '/') {
      text = data;
    } else {
      const char* home = std::getenv("HOME");
      if (!home || *home != '/')
        return {};
      text = std::string(home) + "/.local/share";
    }
    // Makes the folder and any missing parents.
    for (std::size_t slash = text.find('/', 1);; slash = text.find('/', slash + 1)) {
      const std::string part = text.substr(0, slash);
      if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
      if (slash == std::string::npos)
        break;
    }
    return isFolder(text) ? text : std::string();
  }
  if (index == CompanyFolders::kLocalDomain)
    return isFolder("/usr/local/share") ? "/usr/local/share" : std::string();
  return {};
}

IPtr<FNPath>& kept(std::int32_t index)
{
  static IPtr<FNPath> folders[4];
  return folders[index];
}

FNPath* copyOf(const FNPath& path)
{
  return static_cast<FNPath*>(path.clone());
}

} // namespace

namespace CompanyFolders {

const char16_t* companyName()
{
  std::lock_guard guard(s_lock);
  static String name;
  if (name.isEmpty()) {
    name = HostContext::instance().companyName();
    if (name.isEmpty())
      name.assign(u"Vantorell");
    name.makeWide(0);
  }
  return name.text16();
}

FNPath* folder(std::int32_t index)
{
  if (index < kUserDomain || index > kHostFolder)
    return nullptr;
  std::lock_guard guard(s_lock);
  IPtr<FNPath>& slot = kept(index);
  if (!slot) {
    if (index == kHostFolder) {
      slot = IPtr<FNPath>::adopt(copyOf(HostContext::instance().standardFolders().folders[1]));
    } else {
      const std::string text = domainFolder(index);
      if (!text.empty())
        slot = folderPath(text);
    }
  }
  return slot.get();
}

} // namespace CompanyFolders

namespace SpecialFolders {

FNPath* temporaryItems()
{
  static const IPtr<FNPath> folder = [] {
    const char* tmp = std::getenv("TMPDIR");
    const std::string text = tmp && *tmp == '/' && isFolder(tmp) ? tmp : "/tmp";
    return isFolder(text) ? folderPath(text) : IPtr<FNPath>::adopt(new FNPath(FPath::kFolder));
  }();
  return copyOf(*folder);
}

FNPath* emptyFolder()
{
  static const FNPath folder(FPath::kFolder);
  return copyOf(folder);
}

} // namespace SpecialFolders
