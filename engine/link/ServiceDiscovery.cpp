/*
 * Keeps the list of known services in step with the service files on disk and tells the matching
 * listeners of each change. News comes by a scan of the folder, by a trigger post that the
 * listener thread turns into a job, or by the observer when a process ends. Scan and job read the
 * file and check its process before the list changes, so a post carries only a name, not a state.
 * Arrivals are listed and then told, departures told and then unlisted. Announcing and scanning do
 * nothing until initialize has found a private folder.
 */
#include "engine/link/ServiceDiscovery.h"

#include "engine/link/JobQueue.h"
#include "engine/link/ProcessObserver.h"
#include "foundation/core/PrivateFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

namespace Zeltrano {

ServiceDiscovery::ServiceDiscovery() = default;

ServiceDiscovery::~ServiceDiscovery()
{
  // Joins the listener thread before the members go, so that its callback, which reads m_alive and
  // queues jobs through this object, cannot run on a half-destroyed one.
  ResetTriggerListener(m_remoteListener);
}

ServiceDiscovery& ServiceDiscovery::instance()
{
  static ServiceDiscovery discovery;
  return discovery;
}

bool ServiceDiscovery::initialize(const QByteArray& ownServiceName, const QString& folder)
{
  m_ownServiceName = ownServiceName;
  m_serviceFolder = folder.isEmpty() ? UserServiceFolder() : folder;
  m_observer = std::make_shared<ProcessObserver>();
  // A folder named by the caller must pass the same check as the default one. An empty
  // m_serviceFolder afterwards marks a discovery that cannot work.
  if (!m_serviceFolder.isEmpty() && IsPrivateFolder(m_serviceFolder))
    return true;
  m_serviceFolder.clear();
  return false;
}

QString ServiceDiscovery::UserServiceFolder()
{
  return EnsurePrivateSubfolder(PrivateRuntimeFolder(), {"Vantorell", "ServiceDiscovery"});
}

QString ServiceDiscovery::pathOf(const QByteArray& serviceName) const
{
  return m_serviceFolder + (m_serviceFolder.endsWith('/') ? "" : "/") + QString::fromUtf8(serviceName);
}

QByteArray ServiceDiscovery::DisplayNameOfProcess(std::int64_t processId)
{
  if (processId <= 0)
    return QByteArray();
  QFile comm(QStringLiteral("/proc/%1/comm").arg(processId));
  if (!comm.open(QIODevice::ReadOnly))
    return QByteArray();
  return comm.read(256).trimmed();
}

std::optional<Service> ServiceDiscovery::ReadServiceFile(const QString& path)
{
  const QByteArray name = QFile::encodeName(path);
  // A symbolic link is refused here, and O_NONBLOCK keeps a FIFO of that name from holding up the
  // open until a writer comes.
  const int descriptor = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0)
    return std::nullopt;
  QFile file;
  struct stat info;
  // The checks go to the open descriptor, not the path, so the file checked is the file read even
  // when another is renamed over it meanwhile. A mode of 0644 passes, while 0664 & 022 gives 020
  // and is refused.
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid() ||
      (info.st_mode & 022) != 0 || info.st_size > kMaxServiceFileBytes ||
      !file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(descriptor);
    return std::nullopt;
  }
  const QList<QByteArray> lines = file.read(kMaxServiceFileBytes).split('\n');
  Service service;
  service.filePath = path;
  service.serviceName = QFileInfo(path).fileName().toUtf8();
  // A missing line reads as an empty array, so a file without a second line fails the number check
  // below.
  service.processName = lines.value(0);
  bool numeric = false;
  service.processId = lines.value(1).toInt(&numeric);
  if (!numeric || service.processId <= 0)
    return std::nullopt;
  service.channelName = lines.value(2);
  return service;
}

bool ServiceDiscovery::IsLive(const Service& service)
{
  // A process id can be given out again once its owner has ended; comparing the name keeps a
  // program of another name from passing for the service.
  return DisplayNameOfProcess(service.processId) == service.processName;
}

void ServiceDiscovery::notify(const Service& service, bool available) const
{
  // A copy: a listener may add or remove listeners.
  const QList<ServiceCallback> listeners = m_listeners;
  for (const ServiceCallback& listener : listeners) {
    if (listener.serviceName != service.serviceName || listener.channelName != service.channelName)
      continue;
    const Notify& call = available ? listener.onAvailable : listener.onGone;
    if (call)
      call(service);
  }
}

bool ServiceDiscovery::announceService(const QByteArray& serviceName, const QByteArray& channelName)
{
  if (m_serviceFolder.isEmpty())
    return false;
  Service service;
  service.filePath = pathOf(m_ownServiceName);
  service.serviceName = serviceName;
  service.channelName = channelName;
  service.processId = static_cast<std::int32_t>(::getpid());
  service.processName = DisplayNameOfProcess(service.processId);
  // Written aside and renamed over the name: a reader never sees half a file.
  QSaveFile file(service.filePath);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  file.write(service.processName + '\n' + QByteArray::number(service.processId) + '\n' + channelName + '\n');
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  if (!file.commit())
    return false;
  m_services.append(service);
  notify(service, true);
  // Posted after the commit, since a listener that hears the trigger reads the file to decide
  // whether the service is there.
  PostServiceTrigger(serviceName);
  return true;
}

void ServiceDiscovery::withdrawService(const QByteArray& serviceName, const QByteArray& channelName)
{
  const QList<Service> services = m_services;
  for (const Service& service : services) {
    if (service.serviceName != serviceName || service.channelName != channelName)
      continue;
    notify(service, false);
    QFile::remove(service.filePath);
    PostServiceTrigger(service.serviceName);
  }
  m_services.erase(std::remove_if(m_services.begin(), m_services.end(),
                                  [&](const Service& service) {
                                    return service.serviceName == serviceName &&
                                           service.channelName == channelName;
                                  }),
                   m_services.end());
}

// Starts listening but reports nothing by itself: services that already run come with a scan.
// Register before scanning, because a service that is already listed is not told to a listener
// that joins later.
void ServiceDiscovery::addServiceListener(const QByteArray& serviceName, const QByteArray& channelName,
                                          Notify onAvailable, Notify onGone)
{
  m_listeners.append({serviceName, channelName, std::move(onAvailable), std::move(onGone)});
  activateRemoteListener(serviceName);
}

void ServiceDiscovery::activateRemoteListener(const QByteArray& serviceName)
{
  StartTriggerListener(m_remoteListener, serviceName,
                       [this](const char* name) { onServiceChanged(QByteArray(name)); });
}

void ServiceDiscovery::removeServiceListener(const QByteArray& serviceName, const QByteArray& channelName)
{
  StopTriggerListener(m_remoteListener);
  m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                   [&](const ServiceCallback& listener) {
                                     return listener.serviceName == serviceName &&
                                            listener.channelName == channelName;
                                   }),
                    m_listeners.end());
}

void ServiceDiscovery::scanForAvailableServiceFiles()
{
  if (m_serviceFolder.isEmpty())
    return;
  const QStringList names =
      QDir(m_serviceFolder)
          .entryList({QString(kServicePrefix) + '*'}, QDir::Files | QDir::System | QDir::Hidden);
  for (const QString& name : names) {
    const QString path = pathOf(name.toUtf8());
    const std::optional<Service> service = ReadServiceFile(path);
    if (service && IsLive(*service))
      onServiceAvailable(path);
  }
}

void ServiceDiscovery::onServiceChanged(const QByteArray& serviceName)
{
  // The list belongs to the main thread, so the listener thread only queues a job. The name is
  // captured by value because the job outlives this call.
  Model::JobQueue::instance().addJob([this, alive = std::weak_ptr<int>(m_alive), serviceName] {
    if (alive.expired())
      return;
    // The file decides, not whether the service is listed: a post that was
    // missed or came twice must not turn a running service into a gone one.
    const QString path = pathOf(serviceName);
    const std::optional<Service> service = ReadServiceFile(path);
    if (service && IsLive(*service))
      onServiceAvailable(path);
    else
      onServiceRemoved(path);
  });
}

void ServiceDiscovery::onServiceAvailable(const QString& filePath)
{
  // The scan's pattern can match this program's own file too, and it must not become its own peer.
  if (QFileInfo(filePath).fileName().toUtf8() == m_ownServiceName)
    return;
  const std::optional<Service> service = ReadServiceFile(filePath);
  if (!service || !IsLive(*service))
    return;
  // Found by the scan and triggered again: one entry, one connection.
  const bool listed = std::any_of(m_services.begin(), m_services.end(), [&](const Service& known) {
    // With process 4000 listed and 4100 now in the file this is false: 4000 is told as gone and
    // dropped below, then 4100 is listed. The same id again changes nothing.
    return known.filePath == filePath && known.processId == service->processId;
  });
  if (listed)
    return;
  // A peer that started again under the same name: its earlier process is gone.
  removeServices([&](const Service& known) { return known.filePath == filePath; });
  if (m_observer)
    m_observer->observe(service->processId, [this](std::int64_t processId) { onProcessExited(processId); });
  m_services.append(*service);
  notify(*service, true);
}

void ServiceDiscovery::removeServices(const std::function<bool(const Service&)>& matches)
{
  // Callbacks may change m_services, so the loop walks a copy and the entries leave only after it;
  // a listener told of a departure can still find the entry listed.
  const QList<Service> services = m_services;
  for (const Service& service : services) {
    if (!matches(service))
      continue;
    notify(service, false);
    if (m_observer)
      m_observer->stop();
  }
  // The predicate runs a second time here, so it must give the same answer for an entry as it did
  // in the loop.
  m_services.erase(std::remove_if(m_services.begin(), m_services.end(), matches), m_services.end());
}

void ServiceDiscovery::onServiceRemoved(const QString& filePath)
{
  // announceService lists the own service under this path; taking it off the list is left to
  // withdrawService.
  if (QFileInfo(filePath).fileName().toUtf8() == m_ownServiceName)
    return;
  removeServices([&](const Service& service) { return service.filePath == filePath; });
}

void ServiceDiscovery::onProcessExited(std::int64_t processId)
{
  // Goes by process id because a process that died can leave its file in place; all entries of
  // that process are dropped together.
  removeServices([&](const Service& service) { return service.processId == processId; });
}

// Counts only entries on kChannelName, those this program announced itself included.
bool ServiceDiscovery::hasService(const QByteArray& serviceName) const
{
  return std::any_of(m_services.begin(), m_services.end(), [&](const Service& service) {
    return service.serviceName == serviceName && service.channelName == kChannelName;
  });
}

} // namespace Zeltrano
