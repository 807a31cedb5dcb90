#include "foundation/testkit/TTestEnvironment.h"

// The observer's pump and process watch run on the main thread's event loop.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kCoreApplication;
}
