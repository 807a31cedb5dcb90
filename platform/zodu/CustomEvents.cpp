/*
 * Gives each event name one Qt event type, registered on first use and then taken from a table.
 */
#include "platform/zodu/CustomEvents.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>

QEvent::Type RegisterNewCustomEventType(const char* name)
{
  static QMutex mutex;
  static QHash<QByteArray, QEvent::Type> types;
  const QByteArray key(name ? name : "");
  // Held across lookup and insertion, so two threads cannot register one name twice.
  QMutexLocker lock(&mutex);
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
