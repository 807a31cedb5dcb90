#pragma once

#include "foundation/base/plugins/AEffect.h"

#include <QLibrary>
#include <QString>

#include <memory>

namespace Qbx {
class IPluginFactory;
}

// A plug-in module loaded for the scan's questions: a shared object of the
// plug-in standard, loaded by its absolute path only, with the entry points
// of version 2 ("QBXPluginMain", else "main_macho") or of version 3
// ("bundleEntry", "GetPluginFactory", "bundleExit"). Unloaded when it goes.
class TQbxScanModule
{
public:
  using FnQbx2Main = AEffect* (*)(QbxHostCallback host);

  ~TQbxScanModule();
  TQbxScanModule(const TQbxScanModule&) = delete;
  TQbxScanModule& operator=(const TQbxScanModule&) = delete;

  // The module, or null when the file does not load or has no entry point
  // of either version (a relative path is refused: native code is loaded
  // only from where the scan found it).
  static std::unique_ptr<TQbxScanModule> Load(const QString& path);

  FnQbx2Main Qbx2Main() const { return m_qbx2Main; }
  // The module's factory (one reference held by the module), or null.
  Qbx::IPluginFactory* Factory() const { return m_factory; }
  const QString& Path() const { return m_path; }

private:
  TQbxScanModule() = default;

  QString m_path;
  QLibrary m_library;
  FnQbx2Main m_qbx2Main = nullptr;
  Qbx::IPluginFactory* m_factory = nullptr;
  bool (*m_bundleExit)() = nullptr;
};
