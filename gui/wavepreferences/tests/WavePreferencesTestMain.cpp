#include "foundation/testkit/TTestEnvironment.h"

// The tests make the one application object themselves: the dialog tells
// the views through the application's signals.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kNoApplication;
}
