#include "foundation/core/IsMainThread.h"

#include <QCoreApplication>
#include <QThread>

#include <thread>

namespace {
// Static initialisation runs on the thread that starts the program.
const std::thread::id g_startThread = std::this_thread::get_id();
} // namespace

bool IsMainThread()
{
  if (QCoreApplication* app = QCoreApplication::instance())
    return QThread::currentThread() == app->thread();
  return std::this_thread::get_id() == g_startThread;
}
