#include "foundation/testkit/TTestEnvironment.h"

// The meta-normalizer's renderings post their end to Qt's event loop.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kCoreApplication;
}
