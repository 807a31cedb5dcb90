#include "engine/plugins/qbx3/TQbxModuleRef.h"

#include "engine/plugins/organize/PluginSettings.h"
#include "engine/plugins/qbx3/TQbx3Plugin.h"
#include "foundation/core/GuardedCall.h"
#include "framework/appkit/CallSlotAsync.h"
#include "framework/runtime/TAppRunState.h"
#include "framework/shell/AppLogging.h"

#include <QCoreApplication>
#include <QRecursiveMutex>
#include <QThread>
#include <QTimer>

#include <map>
#include <memory>

namespace {

struct TCache
{
  QRecursiveMutex mutex;
  std::map<QString, std::unique_ptr<TQbxModulePrivate>> modules;
};

TCache& Cache()
{
  static TCache* cache = new TCache; // kept for the process: modules may go late
  return *cache;
}

// Names end in " Plug-in Set.qbx3", one per edition.
const char* const kOwnPluginSets[] = {"Sonmira Quenby Plug-in Set.qbx3", "Sonmira Elvaro Plug-in Set.qbx3",
                                      "Sonmira Tessel Plug-in Set.qbx3"};
const char* const kKeptOutsideBundles[] = {"Sonnox", "WaveShell", "CurveEQ"};

// A released record waiting for its deletion. It belongs to the
// application, so that a program (or a test run) that ends within the
// second still unloads the module when the application object goes.
class TReleasedModule : public QObject
{
public:
  explicit TReleasedModule(TQbxModulePrivate* module)
      : QObject(QCoreApplication::instance()), m_module(module)
  {
    QTimer::singleShot(1000, this, [this] { delete this; });
  }

private:
  std::unique_ptr<TQbxModulePrivate> m_module;
};

// Deletes a record in the application's thread a second after its last release,
// so that a plug-in's late calls still find its code.
void DeleteLater(TQbxModulePrivate* module)
{
  QCoreApplication* application = QCoreApplication::instance();
  if (!application) {
    delete module;
    return;
  }
  // The waiting record lives in the application's thread, as its parent does.
  if (QThread::currentThread() == application->thread())
    new TReleasedModule(module);
  else
    QMetaObject::invokeMethod(
        application, [module] { new TReleasedModule(module); }, Qt::QueuedConnection);
}

// The one wrapper of the own plug-in set kept until exit (main thread).
std::unique_ptr<TQbx3Plugin>& KeptWrapper()
{
  static std::unique_ptr<TQbx3Plugin> kept;
  return kept;
}

} // namespace

bool KeepQbx3InstanceUntilExit(TQbx3Plugin* plugin)
{
  if (!plugin || KeptWrapper() || !plugin->IsFromOwnPluginSet())
    return true;
  KeptWrapper().reset(plugin);
  return false;
}

bool IsOwnPluginSetBundle(const QString& path)
{
  for (const char* name : kOwnPluginSets) {
    if (path.contains(QLatin1String(name), Qt::CaseInsensitive))
      return true;
  }
  return false;
}

bool IsAlwaysLoadedBundle(const QString& path)
{
  if (IsOwnPluginSetBundle(path))
    return true;
  for (const char* name : kKeptOutsideBundles) {
    if (path.contains(QLatin1String(name), Qt::CaseInsensitive))
      return true;
  }
  return false;
}

TQbxModuleRef::TQbxModuleRef(const TQbxModuleRef& other)
{
  QMutexLocker lock(&Cache().mutex);
  m_module = other.m_module;
  if (m_module)
    ++m_module->refCount;
}

void TQbxModuleRef::Assign(const TQbxModuleRef& other)
{
  if (&other == this)
    return;
  QMutexLocker lock(&Cache().mutex);
  if (other.m_module == m_module)
    return;
  TQbxModulePrivate* previous = m_module;
  m_module = other.m_module;
  if (m_module)
    ++m_module->refCount;
  lock.unlock();
  // A target that held a module lets go of it as a release would.
  if (previous) {
    TQbxModuleRef old;
    old.m_module = previous;
  }
}

int TQbxModuleRef::RefCount() const
{
  QMutexLocker lock(&Cache().mutex);
  return m_module ? m_module->refCount : 0;
}

bool TQbxModuleRef::Load(const QString& bundlePath)
{
  if (m_module)
    return true;
  if (bundlePath.isEmpty())
    return false;
  TCache& cache = Cache();
  const QString key = TQbxModulePrivate::KeyOf(bundlePath);
  QMutexLocker lock(&cache.mutex);
  auto found = cache.modules.find(key);
  if (found == cache.modules.end()) {
    // The module loads on the main thread without the cache mutex: a main
    // thread that wants the mutex meanwhile must not wait for this thread.
    lock.unlock();
    auto loaded = std::make_unique<TQbxModulePrivate>(bundlePath);
    if (!loaded->IsUsable())
      return false;
    lock.relock();
    found = cache.modules.find(key);
    if (found == cache.modules.end())
      found = cache.modules.emplace(key, std::move(loaded)).first;
    // else another thread loaded the same path meanwhile: its record wins,
    // and ours goes when this scope ends (unloading our extra load).
  }
  TQbxModulePrivate* module = found->second.get();
  m_module = module;
  ++module->refCount;
  if (module->refCount == 1 &&
      (PluginSearchSettings().keepPluginsLoadedUntilExit || IsAlwaysLoadedBundle(bundlePath))) {
    module->keepLoaded = true;
    ++module->refCount;
  }
  return true;
}

void TQbxModuleRef::Release()
{
  TQbxModulePrivate* module = m_module;
  if (!module)
    return;
  m_module = nullptr;
  TCache& cache = Cache();
  QMutexLocker lock(&cache.mutex);
  if (--module->refCount > 0)
    return;
  if (module->CreatingThread() == CurrentThreadUniqueId()) {
    if (TAppRunState::IsIrreversiblyQuitting()) {
      module->keepLoaded = true;
      module->refCount = 1;
      return;
    }
    const auto found = cache.modules.find(TQbxModulePrivate::KeyOf(module->Path()));
    if (found != cache.modules.end() && found->second.get() == module) {
      found->second.release();
      cache.modules.erase(found);
    }
    lock.unlock();
    DeleteLater(module);
    return;
  }
  if (!module->keepLoaded) {
    module->keepLoaded = true;
    module->refCount = 1;
  }
}

int CountCachedQbxModules()
{
  QMutexLocker lock(&Cache().mutex);
  return static_cast<int>(Cache().modules.size());
}

void CleanupQbxDlls()
{
  qCInfo(LogQuitting) << "CleanupQbxDlls";
  // Shut-down goes on whatever a module does while it goes.
  (void)GuardedCall("the release of the plug-in modules", [] {
    // Its destructor releases the plug-in's objects while its module is loaded.
    KeptWrapper().reset();
    TCache& cache = Cache();
    std::map<QString, std::unique_ptr<TQbxModulePrivate>> modules;
    {
      QMutexLocker lock(&cache.mutex);
      modules.swap(cache.modules);
    }
    if (!modules.empty()) {
      qCInfo(LogQuitting) << "Before releasing plugin modules";
      // At the program's end, before the modules go: their deferred
      // deletions run; user input waits (flag 1) and the cache was emptied
      // above, so nothing reaches the modules again.
      ProcessApplicationEvents("CleanupQbxDlls", 1000, 1);
      modules.clear();
      qCInfo(LogQuitting) << "After releasing plugin modules";
    }
  });
}
