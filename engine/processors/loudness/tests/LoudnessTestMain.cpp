#include "foundation/testkit/TTestEnvironment.h"

// The peak-handling combo is a widget; ffmpeg runs as a process.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication;
}
