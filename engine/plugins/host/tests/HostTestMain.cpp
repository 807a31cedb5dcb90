#include "foundation/testkit/TTestEnvironment.h"

// Queues post their end events to the engine's event loop, and plug-in
// instances are created on the main thread.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kCoreApplication;
}
