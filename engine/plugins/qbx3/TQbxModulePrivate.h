#pragma once

#include "foundation/base/plugins/AEffect.h"
#include "foundation/core/TThread.h"

#include <QLibrary>
#include <QString>

#include <memory>

namespace Qbx {
class IPluginFactory;
class IPluginFactory2;
class IPluginFactory3;
} // namespace Qbx

// One loaded plug-in module, kept once in the process-wide module cache and
// shared through counted handles (TQbxModuleRef). A path ending in ".qbx3"
// is a module of version 3 and yields a factory; any other a module of
// version 2 and yields its main entry. Internal pseudo-paths name the
// program's built-in plug-ins and load nothing. Loading and unloading run on
// the main thread.
class TQbxModulePrivate
{
public:
  using FnQbx2Main = AEffect* (*)(QbxHostCallback host);

  // Loads the module (on the main thread) unless the path is internal.
  explicit TQbxModulePrivate(const QString& path);
  // Unloads the module on the main thread.
  ~TQbxModulePrivate();
  TQbxModulePrivate(const TQbxModulePrivate&) = delete;
  TQbxModulePrivate& operator=(const TQbxModulePrivate&) = delete;

  // The cache key: the path without regard to case.
  static QString KeyOf(const QString& path) { return path.toCaseFolded(); }

  bool IsUsable() const { return m_qbx2Main || m_factory; }
  const QString& Path() const { return m_path; }
  bool IsQbx3() const { return m_isQbx3; }
  FnQbx2Main Qbx2Main() const { return m_qbx2Main; }
  Qbx::IPluginFactory* Factory() const { return m_factory; }
  int FactoryVersion() const { return m_factory3 ? 3 : m_factory2 ? 2 : 1; }
  bool LoadedALibrary() const { return m_library != nullptr; }
  // Id of the thread that made the record (CurrentThreadUniqueId).
  TThreadUniqueId CreatingThread() const { return m_creatingThread; }

  // Guarded by the cache mutex.
  int refCount = 0;
  bool keepLoaded = false;

private:
  // True when the path names a built-in plug-in (then resolved).
  bool ResolveInternalPlugin();
  void LoadBundle();
  void TakeHighestFactory();
  void UnloadBundle();

  FnQbx2Main m_qbx2Main = nullptr;
  QString m_path;
  TThreadUniqueId m_creatingThread;
  bool m_isQbx3;
  std::unique_ptr<QLibrary> m_library;
  Qbx::IPluginFactory* m_factory = nullptr;
  Qbx::IPluginFactory2* m_factory2 = nullptr;
  Qbx::IPluginFactory3* m_factory3 = nullptr;
};
