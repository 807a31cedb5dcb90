#include "app/wiring/TBaseLibraryServices.h"

#include "foundation/base/UpdateHandler.h"
#include "foundation/base/files/StandardFolders.h"
#include "foundation/base/host/FileChangeMessages.h"
#include "foundation/base/host/HostContext.h"
#include "foundation/base/host/Timer.h"
#include "foundation/core/TemporaryFolders.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/shell/TSonmiraIdentity.h"

#include <QDir>
#include <QFile>

namespace {

// The messenger is dispatched this often; deferred changes are flushed after it.
constexpr std::uint32_t kUpdateIntervalMs = 50;

void FlushDeferredChanges()
{
  if (UpdateHandler* handler = UpdateHandler::instance(false))
    handler->flushDeferred(nullptr);
}

void SetFolder(FNPath& path, const QString& folder)
{
  QDir().mkpath(folder);
  path.setNativePath(QFile::encodeName(folder).constData());
}

} // namespace

TBaseLibraryServices::TBaseLibraryServices(const TSonmiraIdentity& identity)
    : m_updateTimer(&FlushDeferredChanges)
{
  HostContext& host = HostContext::instance();
  const std::u16string name = identity.internalName.toStdU16String();
  const std::u16string title = identity.displayName.toStdU16String();
  const std::u16string version = identity.VersionText().toStdU16String();
  host.setApplicationInfo(name.c_str(), title.c_str(), version.c_str(), HostContext::kDefaultCompany);

  // The record's folders: the application's root, the application's data
  // folder of the user (the host folder), and its settings folder.
  StandardFolders& folders = host.standardFolders();
  folders.text = String(name.c_str());
  SetFolder(folders.folders[0], TAppSettings::ApplicationRoot());
  SetFolder(folders.folders[1], TAppSettings::UserLibraryPath() + QLatin1Char('/') + identity.family);
  SetFolder(folders.folders[2], TAppSettings::GetRootPath(TAppSettings::kActive));

  SetFileCacheFolder(TAppSettings::CachePath());
  UpdateHandler::instance();
  FileChangeMessages::start();
  m_timer = createPlatformTimer(&m_updateTimer, kUpdateIntervalMs);
}

TBaseLibraryServices::~TBaseLibraryServices()
{
  if (m_timer) {
    m_timer->stop();
    m_timer->release();
  }
  FileChangeMessages::stop();
}
