#include "foundation/testkit/TTestEnvironment.h"

// The manager's results arrive as queued calls: they need an event loop.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kCoreApplication;
}
