#include "foundation/testkit/TTestEnvironment.h"

// Queues post their rearrangement and end events to Qt event loops.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kCoreApplication;
}
