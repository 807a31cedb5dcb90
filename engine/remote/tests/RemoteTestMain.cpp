#include "foundation/testkit/TTestEnvironment.h"

// The MIDI inputs post their words as events to their listeners.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kCoreApplication;
}
