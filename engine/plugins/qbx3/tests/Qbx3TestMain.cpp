#include "foundation/testkit/TTestEnvironment.h"

// Module unloading waits on timers and queued calls of the main thread.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kCoreApplication;
}
