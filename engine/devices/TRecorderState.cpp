/*
 * Holds the session flags as lone atomics and the recorded file's name behind one mutex, each
 * built on first use.
 */
#include "engine/devices/TRecorderState.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex& NameMutex()
{
  static QMutex mutex;
  return mutex;
}

QString& Name()
{
  static QString name;
  return name;
}

} // namespace

std::atomic<bool>& RecordingActive()
{
  static std::atomic<bool> active{false};
  return active;
}

std::atomic<bool>& MonitorOnlySession()
{
  static std::atomic<bool> monitorOnly{false};
  return monitorOnly;
}

QString GetRecordedFileName()
{
  QMutexLocker lock(&NameMutex());
  return Name();
}

void SetRecordedFileName(const QString& name)
{
  QMutexLocker lock(&NameMutex());
  Name() = name;
}

void ClearRecordedFileName(const QString& name)
{
  // Compare and clear share one lock, so a name set in between cannot be wiped.
  QMutexLocker lock(&NameMutex());
  if (Name() == name)
    Name().clear();
}
