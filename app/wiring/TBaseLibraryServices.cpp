/*
 * Sets up the base library's host context and runs its message dispatch from a timer on the main
 * thread. A post from any thread reaches Wake(), which queues a start of the timer; each Tick()
 * dispatches messages, flushes deferred changes and stops the timer when nothing is left. The
 * static Wake() finds the one live object through an atomic pointer, and a second atomic keeps at
 * most one start queued.
 */
#include "app/wiring/TBaseLibraryServices.h"

#include "foundation/base/UpdateHandler.h"
#include "foundation/base/files/StandardFolders.h"
#include "foundation/base/host/FMessenger.h"
#include "foundation/base/host/FileChangeMessages.h"
#include "foundation/base/host/HostContext.h"
#include "foundation/core/TemporaryFolders.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/shell/TSonmiraIdentity.h"

#include <QDir>
#include <QFile>

#include <atomic>

namespace {

// The messenger is dispatched this often while messages wait; deferred
// changes are flushed after it.
constexpr int kUpdateIntervalMs = 50;

std::atomic<TBaseLibraryServices*> s_services{nullptr};
// A start of the timer is on its way to the main thread.
std::atomic<bool> s_wakeQueued{false};

// A messenger or handler that does not exist counts as having nothing waiting.
bool NothingWaits()
{
  FMessenger* messenger = FMessenger::instance();
  UpdateHandler* handler = UpdateHandler::instance(false);
  return (!messenger || !messenger->hasPosted()) && (!handler || !handler->hasDeferred());
}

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
  m_tick.setInterval(kUpdateIntervalMs);
  QObject::connect(&m_tick, &QTimer::timeout, [this] { Tick(); });
  // Stored before the waker is set, so that the first wake already finds the object; the
  // destructor undoes the two in reverse.
  s_services.store(this);
  setUpdateWaker(&TBaseLibraryServices::Wake);
  // The first pass looks at what the start posted.
  m_tick.start();
}

TBaseLibraryServices::~TBaseLibraryServices()
{
  setUpdateWaker(nullptr);
  s_services.store(nullptr);
  m_tick.stop();
  FileChangeMessages::stop();
}

void TBaseLibraryServices::Tick()
{
  m_updateTimer.onTimer(nullptr);
  // A post from another thread between this test and the stop is not lost: its queued start runs
  // after this pass and finds the timer stopped.
  if (NothingWaits())
    m_tick.stop();
}

void TBaseLibraryServices::Wake()
{
  TBaseLibraryServices* services = s_services.load();
  // A burst of ten posts queues one start. Without services the test ends before the exchange, so
  // the flag is not left set with no start to clear it.
  if (!services || s_wakeQueued.exchange(true))
    return;
  // A QTimer may be started only from its own thread, hence the queued call.
  QMetaObject::invokeMethod(
      &services->m_tick,
      [] {
        // Cleared before the timer is looked at, so a post arriving from now on queues a start of
        // its own.
        s_wakeQueued.store(false);
        // A running timer is left alone: restarting it would begin the 50 ms anew, and posts every
        // 20 ms could hold off the dispatch indefinitely.
        if (TBaseLibraryServices* current = s_services.load(); current && !current->m_tick.isActive())
          current->m_tick.start();
      },
      Qt::QueuedConnection);
}
