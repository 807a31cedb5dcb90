#include "foundation/testkit/TTestEnvironment.h"

// Texts are translated through the application object.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kCoreApplication;
}
