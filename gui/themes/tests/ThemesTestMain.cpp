#include "foundation/testkit/TTestEnvironment.h"

// The tests make the one application object themselves: the look's change
// is the application's.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kNoApplication;
}
