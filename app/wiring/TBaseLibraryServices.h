#pragma once

#include "foundation/base/host/UpdateTimer.h"

#include <QTimer>

struct TSonmiraIdentity;

// The base library's process-wide services, set up once the application
// object exists and ended before it goes: the host's texts and standard
// folders, the update handler with its deferred changes, the dispatch of
// posted messages (every 50 ms while any wait, asleep while none do), and the
// announcement of file-system changes.
class TBaseLibraryServices
{
public:
  explicit TBaseLibraryServices(const TSonmiraIdentity& identity);
  ~TBaseLibraryServices();

  TBaseLibraryServices(const TBaseLibraryServices&) = delete;
  TBaseLibraryServices& operator=(const TBaseLibraryServices&) = delete;

private:
  // One pass; the timer sleeps once nothing waits.
  void Tick();
  // From any thread: something was posted or deferred.
  static void Wake();

  UpdateTimer m_updateTimer;
  QTimer m_tick;
};
