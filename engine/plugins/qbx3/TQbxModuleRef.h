#pragma once

#include "engine/plugins/qbx3/TQbxModulePrivate.h"

#include <QString>

// A counted handle of a loaded plug-in module. Any thread may load, copy and
// release handles; the module cache's mutex serialises them and every count.
// The last release on the thread that loaded the module unloads it a second
// later; a module released last elsewhere stays until CleanupQbxDlls.
class TQbxModuleRef
{
public:
  TQbxModuleRef() = default;
  TQbxModuleRef(const TQbxModuleRef& other);
  TQbxModuleRef& operator=(const TQbxModuleRef& other)
  {
    Assign(other);
    return *this;
  }
  ~TQbxModuleRef() { Release(); }

  // True when the handle holds a module afterwards. A handle that holds one
  // already answers true and does nothing. An empty path, a module that
  // does not load or one without entry or factory answer false.
  bool Load(const QString& bundlePath);
  // Takes the other handle's module (the target holds none).
  void Assign(const TQbxModuleRef& other);
  // Forgets the module without touching its count (initialisation only).
  void Clear() { m_module = nullptr; }
  void Release();

  bool IsEmpty() const { return m_module == nullptr; }
  Qbx::IPluginFactory* GetFactory() const { return m_module ? m_module->Factory() : nullptr; }
  // 3 or 2 by the factory the module offers, else 1 (also when empty).
  int GetFactoryVersion() const { return m_module ? m_module->FactoryVersion() : 1; }
  TQbxModulePrivate::FnQbx2Main GetQbx2Entry() const { return m_module ? m_module->Qbx2Main() : nullptr; }
  // The shared record, for tests and traces.
  const TQbxModulePrivate* Module() const { return m_module; }
  int RefCount() const;

private:
  TQbxModulePrivate* m_module = nullptr;
};

// Bundles that stay loaded until exit: the product's own plug-in sets and a
// few outside ones that do not survive being unloaded.
bool IsAlwaysLoadedBundle(const QString& path);
// The bundles of the product's own plug-in set (one per edition).
bool IsOwnPluginSetBundle(const QString& path);

class TQbx3Plugin;

// Closing a wrapper: the first wrapper from the product's own plug-in set is
// kept alive until CleanupQbxDlls and false answered; true (the caller
// deletes it) for null, for any other wrapper and once one is kept.
bool KeepQbx3InstanceUntilExit(TQbx3Plugin* plugin);

// How many modules the cache holds (tests, shut-down).
int CountCachedQbxModules();

// Application shut-down, main thread: deletes the kept wrapper, lets
// pending events run for a second, then unloads every cached module.
void CleanupQbxDlls();
