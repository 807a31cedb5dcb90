#include "foundation/testkit/TTestEnvironment.h"

// Views are widgets: these tests run with a (offscreen) widget application.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication;
}
