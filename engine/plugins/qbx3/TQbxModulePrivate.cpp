/*
 * Loads one plug-in module, keeps its main entry or factory, and unloads it again. The constructor
 * runs LoadBundle and then TakeHighestFactory through the main thread: a built-in name or a
 * library first yields m_qbx2Main or m_factory, then a factory is exchanged for its newest
 * interface. The destructor sends UnloadBundle the same way, which lets go of the factory while
 * the library is still loaded. The constructor reports no failure; callers must ask IsUsable.
 */
#include "engine/plugins/qbx3/TQbxModulePrivate.h"

#include "engine/plugins/qbx3/TQbxHostApplication.h"
#include "engine/plugins/qbx3/gain/GainPlugin.h"
#include "engine/processors/builtin/TQbxLimiter.h"
#include "engine/processors/builtin/TQbxZizuzi.h"
#include "foundation/base/host/BundleLayout.h"
#include "foundation/core/GuardedCall.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "foundation/core/TThread.h"
#include "framework/shell/AppLogging.h"

#include <QFileInfo>

namespace {

// Only with "diagPluginScanning" and the core library's extreme level.
void LoadTrace(int type, const char* what, const QString& path)
{
  if (!DiagnosticsSwitches().pluginScanning || !g_diagExtreme)
    return;
  // Only the file name without its last ending is traced: "/x/Foo.qbx3" gives "Foo".
  Trace(type, "%s (%s)", what, qPrintable(QFileInfo(path).completeBaseName()));
}

} // namespace

// The thread id is taken outside the main-thread call, so it names the thread that asked for the
// module; TQbxModuleRef::Release compares against it.
TQbxModulePrivate::TQbxModulePrivate(const QString& path)
    : m_path(path), m_creatingThread(CurrentThreadUniqueId()),
      m_isQbx3(path.endsWith(QLatin1String(".qbx3"), Qt::CaseInsensitive))
{
  ExecuteMainThreadProc([this] {
    LoadBundle();
    TakeHighestFactory();
  });
}

TQbxModulePrivate::~TQbxModulePrivate()
{
  ExecuteMainThreadProc([this] { UnloadBundle(); });
}

// The matches are case-sensitive and tried in order. A path that contains "InternalPlugin" but
// none of the known names answers false and is then tried as a file.
bool TQbxModulePrivate::ResolveInternalPlugin()
{
  if (!m_path.contains(QLatin1String("InternalPlugin")))
    return false;
  if (m_path.contains(QLatin1String("Zizuzi"))) {
    m_qbx2Main = &QbxZizuziMain;
    return true;
  }
  if (m_path.contains(QLatin1String("Vivu Dedozi"))) {
    m_qbx2Main = &QbxLimiterMain;
    return true;
  }
  if (m_path.contains(QLatin1String("Qbx3InternalPlugin"))) {
    // This factory comes with a reference added for the caller, which UnloadBundle gives back just
    // as it does for a factory from a library.
    m_factory = Gain::GetGainPluginFactory();
    return true;
  }
  return false;
}

void TQbxModulePrivate::LoadBundle()
{
  LoadTrace(kTraceInfo, "Will load bundle", m_path);
  if (ResolveInternalPlugin())
    return;
  // Native code is loaded only from a path the scan found, never a relative one.
  const std::string executable =
      QFileInfo(m_path).isAbsolute() ? BundleLayout::executablePath(m_path.toStdString()) : std::string();
  if (!executable.empty()) {
    // The library stays in this local while the module is tried. A module that is turned down
    // resets it, so the move further down leaves m_library null and the trace reports the failure.
    auto library = std::make_unique<QLibrary>(QString::fromStdString(executable));
    if (library->load()) {
      if (!GuardedCall("the entry of a plug-in module", [&] {
            if (m_isQbx3) {
              using FnEntry = bool (*)(void*);
              using FnExit = bool (*)();
              using FnFactory = Qbx::IPluginFactory* (*)();
              if (auto entry = reinterpret_cast<FnEntry>(library->resolve("bundleEntry"))) {
                LoadTrace(kTraceInfo, "Will call bundleEntry()", m_path);
                // The entry must answer true before the factory is asked for. After false the
                // module counts as never started, so it is unloaded without a call of bundleExit.
                if (!entry(library.get())) {
                  library->unload();
                  library.reset();
                } else {
                  if (auto getFactory = reinterpret_cast<FnFactory>(library->resolve("GetPluginFactory"))) {
                    LoadTrace(kTraceInfo, "Will call GetPluginFactory()", m_path);
                    m_factory = getFactory();
                  }
                  if (!m_factory) {
                    // The entry has succeeded by now, so a module without a factory still gets its
                    // matching exit call before its code goes.
                    if (auto exit = reinterpret_cast<FnExit>(library->resolve("bundleExit")))
                      exit();
                    library->unload();
                    library.reset();
                  }
                }
              }
            } else {
              // The entry is only looked up here, not called; the second name is tried only when
              // the first is missing.
              m_qbx2Main = reinterpret_cast<FnQbx2Main>(library->resolve("QBXPluginMain"));
              if (!m_qbx2Main)
                m_qbx2Main = reinterpret_cast<FnQbx2Main>(library->resolve("main_macho"));
              if (!m_qbx2Main) {
                library->unload();
                library.reset();
              }
            }
          })) {
        // A module that throws from its entry is not used.
        m_factory = nullptr;
        m_qbx2Main = nullptr;
      }
      m_library = std::move(library);
    }
  }
  if (m_library)
    LoadTrace(kTraceInfo, "Bundle successfully loaded", m_path);
  else
    LoadTrace(kTraceWarning, "Bundle not loaded!", m_path);
}

// A successful query hands over a reference of its own, so the old one is released and exactly one
// stays held. If version 3 answers, all three pointers name that one object; if only version 2
// does, m_factory3 stays null and FactoryVersion gives 2; if neither does, m_factory stays as it
// was and the version is 1.
void TQbxModulePrivate::TakeHighestFactory()
{
  if (!m_factory)
    return;
  void* answer = nullptr;
  if (m_factory->queryInterface(Qbx::IPluginFactory3::iid, &answer) == resultOk && answer) {
    m_factory->release();
    m_factory3 = static_cast<Qbx::IPluginFactory3*>(answer);
    m_factory2 = m_factory3;
    m_factory = m_factory3;
  } else if (m_factory->queryInterface(Qbx::IPluginFactory2::iid, &answer) == resultOk && answer) {
    m_factory->release();
    m_factory2 = static_cast<Qbx::IPluginFactory2*>(answer);
    m_factory = m_factory2;
  }
  // The host context is set while the record is still being constructed, so the factory has it
  // before anyone can fetch it through Factory().
  if (m_factory3)
    m_factory3->setHostContext(&TQbxHostApplication::Instance());
}

void TQbxModulePrivate::UnloadBundle()
{
  // A module that throws while it goes is forgotten all the same.
  if (!GuardedCall("the release of a plug-in module", [this] {
        if (m_factory) {
          LoadTrace(kTraceInfo, "Will call IPluginFactoryX::release()", m_path);
          // One reference, held through the highest view.
          m_factory->release();
          m_factory = nullptr;
          m_factory2 = nullptr;
          m_factory3 = nullptr;
        }
        // Built-in plug-ins have no library; for them the release above is all there is to do.
        if (m_library) {
          if (m_isQbx3) {
            if (auto exit = reinterpret_cast<bool (*)()>(m_library->resolve("bundleExit"))) {
              LoadTrace(kTraceInfo, "Will call bundleExit()", m_path);
              exit();
            }
          }
          LoadTrace(kTraceInfo, "Will call CFBundleUnloadExecutable()", m_path);
          // Destroying a QLibrary does not unload it, so the explicit call has to come before the
          // reset.
          m_library->unload();
          m_library.reset();
        }
      }))
    m_library.reset();
}
