#include "foundation/testkit/TTestEnvironment.h"

// The relay's queued signals need an application object and its event loop.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kCoreApplication;
}
