// The main window's handlers of the numbered shortcuts.
#include "audio/core/TAudioObject.h"
#include "platform/zid/TActionRegistry.h"
#include "platform/zid/TDocManager.h"
#include "platform/zid/TFileTabGroup.h"
#include "ui/workspace/TAbstractRibbon.h"
#include "ui/workspace/TEditArea.h"
#include "ui/workspace/TMainWorkspace.h"
#include "ui/workspace/WorkspaceBackstage.h"

#include <algorithm>

namespace {

// Ribbon tab numbers 2 to 8 are the sections 0 to 6; 9 and 10 the first again.
int RibbonSectionOfShortcut(int index)
{
  // Shortcut index 3 gives section 2, while 0, 8 and 9 fall outside the range and give 0.
  return index >= 1 && index <= 7 ? index - 1 : 0;
}

} // namespace

// The handlers capture this window, so the returned map must not be called after the window is
// gone.
TNumShortcutHandlers TMainWorkspace::NumShortcutHandlers()
{
  TNumShortcutHandlers handlers;
  handlers["ActNumShortcutFileTab"] = [this](int index) {
    TFileTabGroup* group = m_editArea ? m_editArea->ActiveTabGroup() : nullptr;
    // An empty group must stop here, since std::clamp needs an upper bound not below 0 and count()
    // - 1 would be -1.
    if (!group || group->count() == 0)
      return;
    // With four tabs, index 9 selects the last one, 3.
    group->setCurrentIndex(std::clamp(index, 0, group->count() - 1));
  };
  handlers["ActNumShortcutSelectionEdge"] = [this](int index) {
    // The cast also gives null when no document is active.
    if (!qobject_cast<TAudioObject*>(TDocManager::Instance().ActiveDoc()))
      return;
    GetActionRegistry()->TriggerAction(index == 0 ? "ActMoveCursorToStartSel" : "ActMoveCursorToEndSel");
  };
  handlers["ActNumShortcutRibbonTab"] = [this](int index) {
    if (index == 0)
      g_workspaceBackstage->Toggle();
    else if (TAbstractRibbon* ribbon = m_editArea ? m_editArea->Ribbon() : nullptr)
      ribbon->ActivateSectionByIndex(RibbonSectionOfShortcut(index), true);
  };
  return handlers;
}
