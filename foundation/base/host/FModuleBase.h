#pragma once

#include "foundation/base/FLock.h"
#include "foundation/base/objects/CmObject.h"

#include <string>
#include <vector>

class FDynLibrary;
class String;
class FPath;

// One plug-in bundle on disk: loaded on demand through its "bundleEntry",
// counted while in use, and unloaded through "bundleExit" when nobody needs
// it any more. The last `unuse` unloads 100 messenger passes later, so that
// a module used again at once stays loaded; while a scan runs, or without a
// messenger, it unloads at once.
class FModuleBase : public CmObject
{
  CM_CLASS(FModuleBase, CmObject)
public:
  // Takes a reference on `path` (which may be null).
  explicit FModuleBase(FPath* path = nullptr);
  FModuleBase(const FModuleBase&) = delete;
  ~FModuleBase() override;

  bool isEqual(const CmObject* other) const override;
  std::intptr_t handleMessage(FMessage* message) override;
  // A new, unloaded module on the same path.
  CmObject* clone() const override { return new FModuleBase(m_path); }

  virtual std::int32_t use();
  virtual std::int32_t unuse();
  virtual void getName(String& name) const;
  virtual bool load();
  virtual void unload();
  virtual bool onLoaded() { return true; }
  virtual void onUnloading() {}

  FPath* path() const { return m_path; }
  bool isLoaded() const { return m_bundle != nullptr; }
  std::int32_t useCount() const { return m_useCount; }
  bool keepLoaded() const { return m_keepLoaded; }
  // The loaded bundle's handle, null when not loaded.
  void* bundleHandle() const;
  // An exported function of the loaded bundle, or null.
  void* getFunction(const char* name) const;

  // The architectures the module's executable is built for; false when they
  // cannot be read.
  static bool getArchitectures(const FModuleBase& module, std::vector<std::string>& names);
  // True when the module is built for x86_64.
  static bool isLoadable(const FModuleBase& module);

  // The process-wide switch that lets the last `unuse` unload later; on at
  // start, off while a manager scans.
  static bool deferredUnload();
  static void setDeferredUnload(bool on);

  static constexpr const char* kUnloadMessage = "Unload";
  static constexpr std::int32_t kUnloadDelay = 100;

protected:
  // The bundle path as UTF-8; empty without an FNPath.
  std::string bundlePath() const;

  FPath* m_path = nullptr;
  FDynLibrary* m_bundle = nullptr;
  mutable FLock m_lock{"FLock"};
  std::int32_t m_useCount = 0;
  bool m_keepLoaded = false;
  // Bundles carry no resource maps here; it stays 0.
  std::int16_t m_resourceMap = 0;
};
