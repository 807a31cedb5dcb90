#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

// Runs the work on the main thread: at once there, queued from any other
// thread; dropped without an application object.
template <typename F> void OnMainThread(F work)
{
  QCoreApplication* app = QCoreApplication::instance();
  if (!app)
    return;
  if (QThread::currentThread() == app->thread())
    work();
  else
    QMetaObject::invokeMethod(app, work, Qt::QueuedConnection);
}
