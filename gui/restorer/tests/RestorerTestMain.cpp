#include "foundation/testkit/TTestEnvironment.h"

// The restorer window needs a widget application.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication;
}
