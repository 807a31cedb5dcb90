#include "foundation/core/CustomEvents.h"

#include <QByteArray>
#include <QHash>

#include <mutex>

QEvent::Type RegisterNewCustomEventType(const char* name)
{
  // A standard mutex, which ThreadSanitizer understands (Qt's own library is
  // not instrumented, so its mutex looks like no lock to it).
  static std::mutex mutex;
  static QHash<QByteArray, QEvent::Type> types;
  const QByteArray key(name ? name : "");
  std::lock_guard lock(mutex);
  auto found = types.constFind(key);
  if (found != types.constEnd())
    return found.value();
  const auto type = QEvent::Type(QEvent::registerEventType());
  types.insert(key, type);
  return type;
}

QEvent::Type EvLoopEntered()
{
  static const QEvent::Type type = RegisterNewCustomEventType("EvLoopEntered");
  return type;
}
