#include "foundation/testkit/TTestEnvironment.h"

// The documents' queued slot calls need an event loop.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kCoreApplication;
}
