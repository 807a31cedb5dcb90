#include "foundation/testkit/TTestEnvironment.h"

// The wait for a reply lets the application's events run.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kCoreApplication;
}
