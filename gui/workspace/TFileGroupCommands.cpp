/*
 * Turns registry commands and button requests into calls on the main window's edit area, which
 * does the actual work. Removing and splitting find their tab group from the signal's sender, so
 * they need to be reached through a signal from a widget inside that group. The new-group commands
 * need no sender and differ only in the preset they lead to.
 */
#include "gui/workspace/TFileGroupCommands.h"

#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TFileTabGroup.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TMainWorkspace.h"

namespace {

// The file tab group that holds a widget; none for anything else.
TFileTabGroup* FileTabGroupOf(QObject* sender)
{
  // Starts at the sender itself and climbs its parents, so the nearest enclosing group wins. A
  // null sender, as in a direct call, ends the loop at once.
  for (auto* w = qobject_cast<QWidget*>(sender); w; w = w->parentWidget())
    if (auto* group = qobject_cast<TFileTabGroup*>(w))
      return group;
  return nullptr;
}

} // namespace

void TFileGroupCommands::_RemoveTabGroup()
{
  TFileTabGroup* group = FileTabGroupOf(sender());
  if (!group)
    return;
  // Leaves the maximized state before the group can go. The test matters because the call toggles:
  // on a group that is not maximized it would maximize it.
  if (g_windowManager->IsAreaMaximized(group))
    g_windowManager->ToggleMaximizedState(group);
  Window().EditArea()->RemoveTabGroupIfEmpty(group);
}

void TFileGroupCommands::_ActSplitVertically(const TActionRegistry* r)
{
  // A null registry means a direct call and passes straight on.
  if (r && !r->IsExecuteContext(true))
    return;
  if (TFileTabGroup* group = FileTabGroupOf(sender()))
    Window().EditArea()->_SplitVertically(group);
}

void TFileGroupCommands::_ActSplitHorizontally(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  if (TFileTabGroup* group = FileTabGroupOf(sender()))
    Window().EditArea()->_SplitHorizontally(group);
}

void TFileGroupCommands::_ActNewFileGroupAsActiveFileGroup(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  Window().EditArea()->_NewAsActiveFileGroup();
}

void TFileGroupCommands::_ActNewFileGroupSingleTabGroup(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  Window().EditArea()->_NewSingleTabGroup();
}

void TFileGroupCommands::_ActNewFileGroupTwoTabGroupsHorz(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  Window().EditArea()->_NewTwoTabGroupsHorz();
}

void TFileGroupCommands::_ActNewFileGroupTwoTabGroupsVert(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  Window().EditArea()->_NewTwoTabGroupsVert();
}

void TFileGroupCommands::_ActNewFileGroupThreeTabGroupsHorz(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  Window().EditArea()->_NewThreeTabGroupsHorz();
}

void TFileGroupCommands::_ActNewFileGroupThreeTabGroupsVert(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  Window().EditArea()->_NewThreeTabGroupsVert();
}

void TFileGroupCommands::_ActNewFileGroupThreeTabGroupsExt(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  Window().EditArea()->_NewThreeTabGroupsExt();
}
