#include "engine/plugins/scan/TQbxScanModule.h"

#include "foundation/base/plugins/QbxInterfaces.h"
#include "foundation/core/GuardedCall.h"

#include <QFileInfo>

TQbxScanModule::~TQbxScanModule()
{
  // A module that throws while it is released is unloaded all the same.
  (void)GuardedCall("the release of a plug-in module", [this] {
    if (m_factory)
      m_factory->release();
    if (m_bundleExit)
      m_bundleExit();
  });
  if (m_library.isLoaded())
    m_library.unload();
}

std::unique_ptr<TQbxScanModule> TQbxScanModule::Load(const QString& path)
{
  if (path.isEmpty() || !QFileInfo(path).isAbsolute() || !QFileInfo(path).isFile())
    return nullptr;
  std::unique_ptr<TQbxScanModule> module(new TQbxScanModule);
  module->m_path = path;
  module->m_library.setFileName(path);
  module->m_library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
  if (!module->m_library.load())
    return nullptr;
  module->m_qbx2Main = reinterpret_cast<FnQbx2Main>(module->m_library.resolve("QBXPluginMain"));
  if (!module->m_qbx2Main)
    module->m_qbx2Main = reinterpret_cast<FnQbx2Main>(module->m_library.resolve("main_macho"));
  using FnFactory = Qbx::IPluginFactory* (*)();
  using FnEntry = bool (*)(void*);
  const auto getFactory = reinterpret_cast<FnFactory>(module->m_library.resolve("GetPluginFactory"));
  if (getFactory) {
    const auto entry = reinterpret_cast<FnEntry>(module->m_library.resolve("bundleEntry"));
    module->m_bundleExit = reinterpret_cast<bool (*)()>(module->m_library.resolve("bundleExit"));
    if (!GuardedCall("the entry of a plug-in module", [&] {
          if (!entry || entry(&module->m_library))
            module->m_factory = getFactory();
        }))
      module->m_factory = nullptr;
    if (!module->m_factory)
      module->m_bundleExit = nullptr;
  }
  if (!module->m_qbx2Main && !module->m_factory)
    return nullptr;
  return module;
}
