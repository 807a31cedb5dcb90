#include "framework/appkit/CallSlotAsync.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

QMutex s_pendingMutex;
QSet<std::pair<const QObject*, QByteArray>> s_pending;

} // namespace

bool CallSlotAsync(QObject* object, const char* slot)
{
  if (!object)
    return false;
  return QMetaObject::invokeMethod(object, slot, Qt::QueuedConnection);
}

void CallSlotAsyncOnce(QObject* object, const char* slot, int delayMs)
{
  if (!object)
    return;
  const std::pair<const QObject*, QByteArray> key{object, QByteArray(slot)};
  {
    QMutexLocker lock(&s_pendingMutex);
    if (s_pending.contains(key))
      return;
    s_pending.insert(key);
  }
  // If the object dies before the call ran, its mark is cleared so that a new
  // object at the same address is not blocked.
  auto onDestroyed = std::make_shared<QMetaObject::Connection>();
  *onDestroyed = QObject::connect(object, &QObject::destroyed, [key] {
    QMutexLocker lock(&s_pendingMutex);
    s_pending.remove(key);
  });
  QPointer<QObject> guarded(object);
  auto run = [guarded, key, onDestroyed] {
    QObject::disconnect(*onDestroyed);
    {
      QMutexLocker lock(&s_pendingMutex);
      s_pending.remove(key);
    }
    if (guarded)
      QMetaObject::invokeMethod(guarded.data(), key.second.constData(), Qt::DirectConnection);
  };
  // The timer must be started in the object's thread.
  QMetaObject::invokeMethod(
      object, [object, delayMs, run] { QTimer::singleShot(delayMs, object, run); }, Qt::QueuedConnection);
}

void ProcessApplicationEvents(const char* /*label*/, int ms, int flags)
{
  QEventLoop::ProcessEventsFlags qtFlags = QEventLoop::AllEvents;
  if (flags & 1)
    qtFlags |= QEventLoop::ExcludeUserInputEvents;
  QCoreApplication::processEvents(qtFlags, ms);
}
