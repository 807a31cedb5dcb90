#pragma once

#include "foundation/base/String.h"
#include "foundation/base/objects/CmObject.h"

#include <vector>

class FDefaultPool;
class FDefaults;
class FFileType;
class FModuleBase;
class FNPath;
class FPath;

// Scans a folder once for module bundles and keeps what it learned about
// each in a cache (a default pool), so that an unchanged bundle is taken
// from the cache without being loaded. A relative folder lies in the
// application's own system-library folder; nothing is ever scanned from the
// current folder. Derived classes make the module objects and read and
// write their cached data.
class FModuleManager : public CmObject
{
  FOBJECT_CLASS(FModuleManager, CmObject)
public:
  explicit FModuleManager(const char16_t* folder = nullptr);
  FModuleManager(const FModuleManager&) = delete;
  ~FModuleManager() override;

  virtual const FFileType& getModuleFileType() { return moduleFileType(); }
  // "Module", type code "BNDL", extension "bundle"; made on first use.
  static const FFileType& moduleFileType();
  virtual bool isModulePath(FPath* path);
  virtual void unloadAll();
  // A new module object for a bundle found by the scan, or null.
  virtual FModuleBase* createModule(FPath* path) { return nullptr; }
  // Takes a module from its cached entry; false to load it instead.
  virtual bool restoreModule(FDefaults& entry, FModuleBase* module) { return false; }
  // Writes a loaded module's entry; false when the module is unusable.
  virtual bool storeModule(FDefaults& entry, FModuleBase* module) { return true; }

  // Scans the folder on the first call; answers the number of modules added.
  std::int32_t scan();
  std::int32_t scanFolder(FNPath* folder, const FFileType* type = nullptr);
  // While a scan runs: the module path relative to the scanned folder.
  bool getRelativePath(FPath* modulePath, String& relative) const;

  std::int32_t countModules() const { return static_cast<std::int32_t>(m_modules.size()); }
  FModuleBase* moduleAt(std::int32_t index) const;
  // The folder scanned, made absolute.
  const String& folder() const { return m_folder; }
  FDefaultPool* cachePool();
  // The key of a module's cached entry.
  std::string cacheKey(FModuleBase& module) const;

  static constexpr const char* kCacheGroup = "ModuleManager";
  static constexpr std::int32_t kCacheVersion = 1;

protected:
  std::vector<FModuleBase*> m_modules;

private:
  void walk(FNPath* folder, const FFileType* type, std::int32_t& added, std::int32_t depth);
  void take(FPath* item, std::int32_t& added);
  bool loadFromCache(FModuleBase* module);
  bool loadAndCache(FModuleBase* module);
  void saveCache();

  String m_folder;
  String m_cacheName{"Module Cache"};
  FDefaultPool* m_pool = nullptr;
  bool m_privatePool = false;
  bool m_scanned = false;
  FNPath* m_scanFolder = nullptr;
};
