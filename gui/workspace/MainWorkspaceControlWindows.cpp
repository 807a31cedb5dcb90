// The control windows: windows of their own for tool windows, named by the user.
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/workspace/TMainWorkspace.h"

void TMainWorkspace::ToggleControlWindow(const TActionRegistry* registry, int index)
{
  // A registry is told whether the command is available, and its false ends the call. A null
  // registry skips this, hence the second test of the window manager.
  if (registry && !registry->IsExecuteContext(g_windowManager != nullptr))
    return;
  if (g_windowManager)
    g_windowManager->ToggleControlWindow(index);
}

void TMainWorkspace::_ActRenameControlWindows(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(g_windowManager != nullptr))
    return;
  if (g_windowManager)
    g_windowManager->RenameControlWindows(this);
}

void TMainWorkspace::_UpdatedControlWindowNames()
{
  if (!g_windowManager)
    return;
  // Command keys count from 1 and windows from 0, so window 0 names "ActControlWindow1".
  for (int i = 0; i < TWindowManager::kControlWindowCount; ++i)
    if (TAction* command = GetActionRegistry()->Find("ActControlWindow" + QByteArray::number(i + 1)))
      command->setText(g_windowManager->ControlWindowName(i));
}
