#pragma once

#include <QMetaObject>
#include <QObject>

// Queued slot calls by name. The call runs later on the thread of the object;
// a call to an object deleted in the meantime is dropped, because the queued
// call is owned by the object's event queue.

// Queues a call of the named slot (its bare name, e.g. "_ProcessPendingCommandLine").
bool CallSlotAsync(QObject* object, const char* slot);

// Queues a call of the named slot with one argument; the argument type must be
// known to Qt's meta-type system.
template <typename T> bool CallSlotAsyncArg(QObject* object, const char* slot, const T& argument)
{
  if (!object)
    return false;
  return QMetaObject::invokeMethod(object, slot, Qt::QueuedConnection,
                                   QArgument<T>(QMetaType::typeName(qMetaTypeId<T>()), argument));
}

// Schedules one call of the slot after the delay; requests made before it ran
// are merged into that one call, so a burst of requests costs one update.
// May be called from any thread.
void CallSlotAsyncOnce(QObject* object, const char* slot, int delayMs = 0);

// Processes pending events for at most the given time. Flag 1 leaves user
// input unprocessed.
void ProcessApplicationEvents(const char* label, int ms, int flags = 0);
