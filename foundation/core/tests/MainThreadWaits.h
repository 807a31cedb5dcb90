#pragma once
// Waiting in a test for work that ends on the main thread: its events and
// the vital messages other threads post to it.
#include "foundation/core/TMainThreadVitalMessageManager.h"

#include <QCoreApplication>
#include <QThread>

#include <functional>

// Runs the main thread's events and vital messages until the condition
// holds; false after 20 s.
inline bool RunMainThreadUntil(const std::function<bool()>& condition)
{
  for (int i = 0; i < 20000; ++i) {
    TMainThreadVitalMessageManager::ExecutePendingMessages();
    QCoreApplication::processEvents();
    if (condition())
      return true;
    QThread::msleep(1);
  }
  return false;
}
