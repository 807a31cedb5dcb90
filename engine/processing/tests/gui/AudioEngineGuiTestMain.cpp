#include "foundation/testkit/TTestEnvironment.h"

// Documents with views (widgets) play here.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication;
}
