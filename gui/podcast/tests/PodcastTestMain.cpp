#include "foundation/testkit/TTestEnvironment.h"

// The podcast's dialogs need a widget application.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication;
}
