/*
 * Asks the test environment for a GUI application, which widgets need.
 */
#include "foundation/testkit/TTestEnvironment.h"

TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication;
}
