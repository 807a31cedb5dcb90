#include "foundation/testkit/TTestEnvironment.h"

// The core library's tests need an application object: main-thread messages
// reach the main thread through its event loop.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kCoreApplication;
}
