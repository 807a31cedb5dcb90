#include "foundation/base/host/FModuleManager.h"

#include "foundation/base/ClassFactory.h"
#include "foundation/base/IPtr.h"
#include "foundation/base/files/FFileIterator.h"
#include "foundation/base/files/FFileType.h"
#include "foundation/base/files/FNFileSystem.h"
#include "foundation/base/files/FNPath.h"
#include "foundation/base/host/BundleLayout.h"
#include "foundation/base/host/DefaultsFile.h"
#include "foundation/base/host/FDefaultPool.h"
#include "foundation/base/host/FModuleBase.h"

#include <sys/stat.h>

#include <filesystem>

#include <mutex>

namespace fs = std::filesystem;

namespace {

// Bundles inside bundles are not looked for beyond this depth.
constexpr std::int32_t kMaxDepth = 16;

std::string utf8(const String& text)
{
  String copy(text);
  copy.makeNarrow(65001);
  return copy.text8() ? copy.text8() : "";
}

std::string nativeText(const FPath& path)
{
  if (!path.isKindOf(FNPath::kClassName))
    return utf8(path.fullPath());
  char buffer[FNPath::kNativeLimit] = {};
  static_cast<const FNPath&>(path).getNativePath(buffer);
  return buffer;
}

// The system-library folder of the running program: lib/sonmira beside bin.
std::string systemLibraryFolder()
{
  const std::string executable = BundleLayout::runningModuleFolder();
  return executable.empty() ? std::string() : executable + "../lib/sonmira/";
}

// The content-modification time of the module's executable, in seconds.
std::int32_t modificationTime(FModuleBase& module)
{
  const std::string executable =
      BundleLayout::executablePath(module.path() ? nativeText(*module.path()) : "");
  struct stat status
  {
  };
  if (executable.empty() || ::stat(executable.c_str(), &status) != 0)
    return 0;
  return static_cast<std::int32_t>(status.st_mtime);
}

std::string bundleVersion(FModuleBase& module)
{
  return module.path() ? BundleLayout::bundleVersion(nativeText(*module.path())) : std::string();
}

// The cache file: the cache name in the application's defaults folder; empty
// while that folder is unknown, so that no cache is ever written elsewhere.
std::u16string cacheFile(const String& cacheName)
{
  FNPath folder(FPath::kFolder);
  if (!DefaultsFile::specialFolder(1, u"Defaults", folder))
    return {};
  String name(cacheName);
  name.makeWide(0);
  FNPath file(name.text16(), folder, FPath::kFile);
  return file.fullPath().text16() ? std::u16string(String(file.fullPath()).text16()) : std::u16string();
}

} // namespace

FModuleManager::FModuleManager(const char16_t* folder)
{
  String given(folder ? folder : u"");
  std::string text = utf8(given);
  if (!text.empty() && text.front() != '/') {
    const std::string library = systemLibraryFolder();
    text = library.empty() ? std::string() : library + text;
  }
  m_folder = String(text.c_str(), 65001, -1);
}

FModuleManager::~FModuleManager()
{
  for (auto module = m_modules.rbegin(); module != m_modules.rend(); ++module)
    (*module)->release();
  if (m_pool && m_privatePool)
    m_pool->release();
}

const FFileType& FModuleManager::moduleFileType()
{
  static FFileType* type = [] {
    auto* made = new FFileType(u"Module", u"BNDL", u"bundle", u"bundle");
    made->setTypeIdentifier(u"com.apple.bundle");
    FFileType::registerFileType(made);
    return made;
  }();
  return *type;
}

bool FModuleManager::isModulePath(FPath* path)
{
  if (!path)
    return false;
  if (path->isKindOf(FNPath::kClassName) && path->isPackage())
    return true;
  String extension;
  if (path->getExtension(extension)) {
    extension.makeNarrow(0);
    if (extension.text8() && std::string(extension.text8()) == "bundle")
      return true;
  }
  return path->getFileType().isEqual(&getModuleFileType());
}

FModuleBase* FModuleManager::moduleAt(std::int32_t index) const
{
  return index >= 0 && index < countModules() ? m_modules[index] : nullptr;
}

std::int32_t FModuleManager::scan()
{
  if (m_scanned)
    return 0;
  m_scanned = true;
  if (m_folder.isEmpty())
    return 0;
  String wide(m_folder);
  wide.makeWide(65001);
  IPtr<FNPath> folder = IPtr<FNPath>::adopt(new FNPath(FPath::kFolder));
  folder->setNativePath(utf8(m_folder).c_str());
  folder->setKind(FPath::kFolder);
  return scanFolder(folder.get());
}

std::int32_t FModuleManager::scanFolder(FNPath* folder, const FFileType* type)
{
  if (!folder || !FNFileSystem::instance().folderExists(folder))
    return 0;
  FModuleBase::setDeferredUnload(false);
  m_scanFolder = folder;
  std::int32_t added = 0;
  walk(folder, type, added, 0);
  m_scanFolder = nullptr;
  saveCache();
  FModuleBase::setDeferredUnload(true);
  return added;
}

void FModuleManager::walk(FNPath* folder, const FFileType* type, std::int32_t& added, std::int32_t depth)
{
  IPtr<FFileIterator> iterator =
      IPtr<FFileIterator>::adopt(FNFileSystem::instance().newIterator(folder, true));
  if (!iterator)
    return;
  std::vector<IPtr<FPath>> items;
  while (FPath* item = iterator->next())
    items.push_back(IPtr<FPath>::adopt(static_cast<FPath*>(item->clone())));
  for (const IPtr<FPath>& item : items) {
    const bool wanted = type ? item->getFileType().isEqual(type) : isModulePath(item.get());
    if (wanted)
      take(item.get(), added);
    else if (item->isFolder() && depth < kMaxDepth && item->isKindOf(FNPath::kClassName))
      walk(static_cast<FNPath*>(item.get()), type, added, depth + 1);
  }
}

void FModuleManager::take(FPath* item, std::int32_t& added)
{
  // An alias is resolved to its target, which must lie in the scanned folder:
  // a link never brings in code from elsewhere.
  IPtr<FNPath> target;
  std::string text = nativeText(*item);
  while (text.size() > 1 && text.back() == '/')
    text.pop_back();
  std::error_code error;
  if (fs::is_symlink(text, error)) {
    const fs::path resolved = fs::canonical(text, error);
    const fs::path root = fs::canonical(m_scanFolder ? nativeText(*m_scanFolder) : std::string(), error);
    if (resolved.empty() || root.empty() || resolved.lexically_relative(root).native().starts_with(".."))
      return;
    target = IPtr<FNPath>::adopt(new FNPath(item->kind()));
    target->setNativePath(resolved.c_str());
    item = target.get();
  }
  FModuleBase* module = createModule(item);
  if (!module)
    return;
  for (FModuleBase* known : m_modules)
    if (known->isEqual(module)) {
      module->release();
      return;
    }
  if (loadFromCache(module) || loadAndCache(module)) {
    ++added;
    return;
  }
  module->release();
}

bool FModuleManager::getRelativePath(FPath* modulePath, String& relative) const
{
  relative = String();
  if (!m_scanFolder || !modulePath)
    return false;
  String folder = m_scanFolder->fullPath();
  String full = modulePath->fullPath();
  folder.makeWide(0);
  full.makeWide(0);
  const std::int32_t length = folder.length();
  if (full.length() < length || full.compare(folder, length, kCaseInsensitive) != 0)
    return false;
  std::int32_t start = length;
  if (start < full.length() && full.getChar16(start) == u'/')
    ++start;
  full.extract(relative, start);
  return true;
}

std::string FModuleManager::cacheKey(FModuleBase& module) const
{
  std::string key = utf8(m_folder);
  std::string moduleFolder = module.path() ? utf8(module.path()->getFolder()) : std::string();
  const std::string base = utf8(m_folder);
  if (!base.empty() && moduleFolder.rfind(base, 0) == 0)
    key += moduleFolder.substr(base.size());
  else
    key += "/";
  String name;
  module.getName(name);
  key += utf8(name);
  return key;
}

FDefaultPool* FModuleManager::cachePool()
{
  if (m_pool)
    return m_pool;
  FObject* made = ClassFactory::instance()->createInstanceById(IPlugDefaults::iid);
  if (made && made->isKindOf(FDefaultPool::kClassName)) {
    void* answer = nullptr;
    const std::u16string file = cacheFile(m_cacheName);
    if (!file.empty() && made->queryInterface(IPlugDefaults::iid, &answer) == resultOk && answer) {
      static_cast<IPlugDefaults*>(answer)->load(file.c_str(), kCacheGroup);
      static_cast<IPlugDefaults*>(answer)->release();
    }
    m_pool = static_cast<FDefaultPool*>(made);
    m_privatePool = true;
    return m_pool;
  }
  if (made)
    made->release();
  m_pool = &FGlobalDefaultPool::instance();
  return m_pool;
}

void FModuleManager::saveCache()
{
  if (!m_pool || !m_privatePool || m_modules.empty())
    return;
  void* answer = nullptr;
  const std::u16string file = cacheFile(m_cacheName);
  if (file.empty() || m_pool->queryInterface(IPlugDefaults::iid, &answer) != resultOk || !answer)
    return;
  static_cast<IPlugDefaults*>(answer)->save(file.c_str(), kCacheGroup);
  static_cast<IPlugDefaults*>(answer)->release();
}

bool FModuleManager::loadFromCache(FModuleBase* module)
{
  if (!FModuleBase::isLoadable(*module))
    return false;
  FDefaultPool* pool = cachePool();
  const std::string key = cacheKey(*module);
  FDefaults* entry = pool->getGroup(key.c_str(), kCacheVersion, true);
  if (!entry)
    return false;
  std::int32_t cachedTime = 0;
  entry->tryGetInt("LastModified", cachedTime);
  const std::string version = bundleVersion(*module);
  const char* cachedVersion = entry->getString8("BundleVersion");
  if (!version.empty() && version != (cachedVersion ? cachedVersion : ""))
    cachedTime = 0;
  if (cachedTime != 0 && cachedTime == modificationTime(*module) && restoreModule(*entry, module)) {
    m_modules.push_back(module);
    return true;
  }
  pool->resetGroup(key.c_str());
  return false;
}

bool FModuleManager::loadAndCache(FModuleBase* module)
{
  if (!FModuleBase::isLoadable(*module))
    return false;
  FDefaultPool* pool = cachePool();
  const std::string key = cacheKey(*module);
  FDefaults* entry = pool->getGroup(key.c_str(), kCacheVersion, true);
  if (entry && storeModule(*entry, module)) {
    entry->setInt("LastModified", modificationTime(*module));
    const std::string version = bundleVersion(*module);
    if (!version.empty())
      entry->setString8("BundleVersion", version.c_str());
    m_modules.push_back(module);
    return true;
  }
  pool->resetGroup(key.c_str());
  return false;
}

void FModuleManager::unloadAll()
{
  saveCache();
  while (!m_modules.empty()) {
    m_modules.back()->release();
    m_modules.pop_back();
  }
}
