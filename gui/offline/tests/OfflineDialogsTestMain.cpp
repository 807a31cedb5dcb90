#include "foundation/testkit/TTestEnvironment.h"

// The dialogs need a widget application (offscreen).
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication;
}
