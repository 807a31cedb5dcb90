#include "foundation/testkit/TTestEnvironment.h"

// Instances are created and closed on the main thread, which other threads
// reach through the application's event loop.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kCoreApplication;
}
