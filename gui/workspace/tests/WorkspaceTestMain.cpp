#include "foundation/testkit/TTestEnvironment.h"
#include "gui/workspace/ToolWindowMaker.h"
#include "gui/workspace/WorkspaceBars.h"

TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication;
}

namespace {

// The window's tests see empty bars and stand-in tool windows unless a test
// puts the real ones in place.
TStandInBars g_standInBars;
TScopedWorkspaceBars g_useStandInBars{g_standInBars};
IToolWindowMaker g_standInToolWindows;
TScopedToolWindowMaker g_useStandInToolWindows{g_standInToolWindows};

} // namespace
