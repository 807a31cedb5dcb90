#pragma once

#include <QCoreApplication>
#include <QThread>

// Whether the calling thread may keep what it drew with the application's
// fonts, styles and palettes: only the application's own thread, and only
// while the application lives, since what is kept holds its font engines
// and palettes, which go with it. The first call in each application's life
// has Forget run when the application ends.
template <void (*Forget)()> bool KeptWhileTheApplicationLives()
{
  static bool forgetsWithTheApplication = false;
  const QCoreApplication* application = QCoreApplication::instance();
  if (!application || QThread::currentThread() != application->thread())
    return false;
  if (!forgetsWithTheApplication) {
    forgetsWithTheApplication = true;
    qAddPostRoutine([] {
      Forget();
      forgetsWithTheApplication = false;
    });
  }
  return true;
}
