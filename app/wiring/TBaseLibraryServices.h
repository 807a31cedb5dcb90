#pragma once

#include "foundation/base/host/UpdateTimer.h"

struct TSonmiraIdentity;
class Timer;

// The base library's process-wide services, set up once the application
// object exists and ended before it goes: the host's texts and standard
// folders, the update handler with its deferred changes, the periodic
// dispatch of posted messages, and the announcement of file-system changes.
class TBaseLibraryServices
{
public:
  explicit TBaseLibraryServices(const TSonmiraIdentity& identity);
  ~TBaseLibraryServices();

  TBaseLibraryServices(const TBaseLibraryServices&) = delete;
  TBaseLibraryServices& operator=(const TBaseLibraryServices&) = delete;

private:
  UpdateTimer m_updateTimer;
  Timer* m_timer = nullptr;
};
