#pragma once

#include "foundation/base/IPtr.h"
#include "foundation/base/files/IComponentFactory.h"
#include "foundation/base/host/FComponentDescription.h"
#include "foundation/base/host/FModuleManager.h"

#include <map>
#include <string>
#include <vector>

namespace Qbx {
class IPluginFactory;
}

// The process-wide catalogue of the classes that plug-in modules of the
// folder "Components" offer, filed by category and sorted by name. Modules
// unchanged since the last scan are registered from their cached entry
// without being loaded; the others are loaded once and their entry
// rewritten. A module that yields no class is not loaded again in this
// process.
class FComponentRegistry : public FModuleManager, public IComponentFactory
{
  FOBJECT_CLASS(FComponentRegistry, FModuleManager)
public:
  // `folder` is for tests; the process's registry scans "Components".
  explicit FComponentRegistry(const char16_t* folder = u"Components");
  ~FComponentRegistry() override;

  static FComponentRegistry* instance();

  ResultCode queryInterface(const TUID iid, void** object) override;
  std::uint32_t addRef() override { return 1; }
  std::uint32_t release() override { return 1; }

  virtual void clear();
  FModuleBase* createModule(FPath* path) override;
  // Register from the cached entry; false when it is not usable.
  bool restoreModule(FDefaults& entry, FModuleBase* module) override;
  // Register from the loaded module; false when no class was registered.
  bool storeModule(FDefaults& entry, FModuleBase* module) override;

  std::int32_t countComponents(const char* category) override;
  const char* getComponentName(const char* category, std::int32_t index) override;
  FUnknown* createInstance(const char* category, const char* name) override;
  void releaseInstance(FUnknown* instance) override;
  ResultCode registerFactory(Qbx::IPluginFactory* factory, FUnknown* owner) override;

  FComponentDescription* getDescription(const char* category, std::int32_t index);
  // The category exactly, the name without regard to case.
  FComponentDescription* find(const char* category, const char* name);
  // In all categories when `category` is null.
  FComponentDescription* find(const FUID& classId, const char* category = nullptr);
  FUnknown* createById(const FUID& classId, bool wrap);
  void addDescription(FComponentDescription* description);

private:
  using Descriptions = std::vector<IPtr<FComponentDescription>>;
  bool isFailed(FModuleBase& module) const;
  bool isRegistered(const FUID& classId, const char* category);

  std::map<std::string, Descriptions> m_categories;
  std::vector<std::string> m_failedModules;
};
