/*
 * Matches a tool window's registered categories against the active document kind, then turns the
 * window manager's visibility status into closing or revealing the window.
 */
#include "gui/workspace/ToolWindowCommands.h"

#include "framework/appkit/TContent.h"
#include "gui/appkit/TAbstractTabPanel.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TWindowManager.h"

bool ToolWindowApplies(const QByteArray& name, const QByteArray& kind)
{
  const TContent content = FindTabPanelContent(name);
  return (!kind.isEmpty() && content.categories.contains(kind)) || content.categories.contains("Common");
}

void ToggleToolWindow(const TActionRegistry* registry, const QByteArray& name, const QByteArray& activeKind,
                      bool closeDockedBehind)
{
  const bool applies = ToolWindowApplies(name, activeKind);
  // Without a registry there is no state query and the call goes straight on to execute, which is
  // why applies is tested again below.
  if (registry && !registry->IsExecuteContext(applies))
    return;
  if (!g_windowManager || !applies)
    return;
  int placement = TDockSite::kNoPlacement;
  const int status = g_windowManager->GetTabPanelVisibilityStatus(name, &placement);
  // With status 2, kDocked and closeDockedBehind false, close stays false and the window is
  // revealed.
  const bool close = status == 3 || (status == 2 && placement == TDockSite::kFloating) ||
                     (status == 2 && placement == TDockSite::kDocked && closeDockedBehind);
  if (close)
    g_windowManager->ClosePanel(name);
  else if (TAbstractTabPanel* panel = g_windowManager->RevealToolPanel(name, 1))
    panel->SetDefaultFocus();
}
