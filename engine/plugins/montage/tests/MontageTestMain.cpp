#include "engine/plugins/host/tests/ModuleCleanup.h"
#include "foundation/testkit/TTestEnvironment.h"

// Shares of plug-in instances are taken and given back on the main thread.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kCoreApplication;
}
