#include "foundation/testkit/TTestEnvironment.h"

// The checker runs a QProcess and the engine its event loop.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kCoreApplication;
}
