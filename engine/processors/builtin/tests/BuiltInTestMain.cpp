#include "foundation/testkit/TTestEnvironment.h"

// Queues post their end events to the engine's event loop.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kCoreApplication;
}
