#include "foundation/testkit/TTestEnvironment.h"

// The CD dialogs need a widget application.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication;
}
