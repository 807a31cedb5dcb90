#include "foundation/testkit/TTestEnvironment.h"

// The loop tools' windows need a widget application.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication;
}
