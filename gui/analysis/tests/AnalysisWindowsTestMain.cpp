#include "foundation/testkit/TTestEnvironment.h"

// The windows need a widget application (offscreen).
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication;
}
