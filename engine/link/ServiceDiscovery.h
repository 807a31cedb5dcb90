#pragma once

#include "engine/link/TriggerListener.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Zeltrano {

class ProcessObserver;

// One offered or discovered service.
struct Service
{
  std::int32_t processId = 0;
  QByteArray processName;
  QByteArray serviceName;
  QByteArray channelName;
  QString filePath;
};

// Lets programs of the same user find each other without a server: each
// offering program writes a small service file into the user's private
// service folder and posts the trigger named after its service; programs
// waiting for that service listen on the trigger, read the folder and watch
// the offering process, so they learn when it goes, also when it dies.
// Everything but the trigger's callback runs on the main thread.
class ServiceDiscovery
{
public:
  using Notify = std::function<void(const Service&)>;
  struct ServiceCallback
  {
    QByteArray serviceName;
    QByteArray channelName;
    Notify onAvailable;
    Notify onGone;
  };

  static constexpr const char* kServicePrefix = "com.vantorell.";
  static constexpr const char* kChannelName = "sxexcon_nanomsg";
  // A service file is three short lines; a bigger one is not read.
  static constexpr qint64 kMaxServiceFileBytes = 4096;

  ServiceDiscovery();
  ~ServiceDiscovery();
  ServiceDiscovery(const ServiceDiscovery&) = delete;
  ServiceDiscovery& operator=(const ServiceDiscovery&) = delete;

  // The process-wide discovery.
  static ServiceDiscovery& instance();

  // The own name, the folder (the user's private one when not given) and a
  // new process observer. False when no private folder can be had.
  bool initialize(const QByteArray& ownServiceName, const QString& folder = QString());
  bool announceService(const QByteArray& serviceName, const QByteArray& channelName);
  void withdrawService(const QByteArray& serviceName, const QByteArray& channelName);
  void addServiceListener(const QByteArray& serviceName, const QByteArray& channelName, Notify onAvailable,
                          Notify onGone);
  void removeServiceListener(const QByteArray& serviceName, const QByteArray& channelName);
  void startDiscovery() { scanForAvailableServiceFiles(); }
  void stopDiscovery() {}
  void scanForAvailableServiceFiles();
  bool hasService(const QByteArray& serviceName) const;

  const QList<Service>& services() const { return m_services; }
  const QString& serviceFolder() const { return m_serviceFolder; }

  // "<private runtime folder>/Vantorell/ServiceDiscovery", made when missing;
  // empty when it cannot be had private.
  static QString UserServiceFolder();
  // The name the system lists for the running process, empty when none.
  static QByteArray DisplayNameOfProcess(std::int64_t processId);
  // The record of a service file; none when it is not a valid one: not a
  // regular file of the user's, closed to others' writing, of a few short
  // lines with a decimal process id on the second.
  static std::optional<Service> ReadServiceFile(const QString& path);
  static bool IsLive(const Service& service);

private:
  void activateRemoteListener(const QByteArray& serviceName);
  // On the listener thread.
  void onServiceChanged(const QByteArray& serviceName);
  void onServiceAvailable(const QString& filePath);
  void onServiceRemoved(const QString& filePath);
  void onProcessExited(std::int64_t processId);
  void notify(const Service& service, bool available) const;
  // Removes the entries that match, each told as gone first.
  void removeServices(const std::function<bool(const Service&)>& matches);
  QString pathOf(const QByteArray& serviceName) const;

  QList<Service> m_services;
  QList<ServiceCallback> m_listeners;
  QString m_serviceFolder;
  QByteArray m_ownServiceName;
  TriggerListenerSlot m_remoteListener;
  std::shared_ptr<ProcessObserver> m_observer;
  // Jobs queued by the listener thread run only while the discovery lives.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace Zeltrano
