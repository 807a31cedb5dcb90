/*
 * Emits each error on the signaler's own thread, at once or queued.
 */
#include "foundation/core/TFailureSignaler.h"

#include <QThread>

TFailureSignaler::TFailureSignaler()
{
  // Queued connections need the registered type to copy the argument.
  qRegisterMetaType<TError>();
}

void TFailureSignaler::ReportFailure(TError error)
{
  if (QThread::currentThread() == thread()) {
    emit SignalFailed(error);
    return;
  }
  QMetaObject::invokeMethod(
      this, [this, error = std::move(error)] { emit SignalFailed(error); }, Qt::QueuedConnection);
}
