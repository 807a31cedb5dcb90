#pragma once

#include "gui/workspace/TWorkspaceCommandFamily.h"

// The main window's commands of the file tab groups: splitting the one that holds the
// sending widget, removing an empty one, and new file groups with the edit area's
// preset arrangements.
class TFileGroupCommands : public TWorkspaceCommandFamily
{
  Q_OBJECT
public:
  using TWorkspaceCommandFamily::TWorkspaceCommandFamily;

public slots:
  // Removes the file tab group whose button sent the request, once it has no tab left.
  void _RemoveTabGroup();
  // Split the file tab group that holds the sending widget.
  void _ActSplitVertically(const TActionRegistry* r);
  void _ActSplitHorizontally(const TActionRegistry* r);
  // New file groups with the edit area's preset arrangements.
  void _ActNewFileGroupAsActiveFileGroup(const TActionRegistry* r);
  void _ActNewFileGroupSingleTabGroup(const TActionRegistry* r);
  void _ActNewFileGroupTwoTabGroupsHorz(const TActionRegistry* r);
  void _ActNewFileGroupTwoTabGroupsVert(const TActionRegistry* r);
  void _ActNewFileGroupThreeTabGroupsHorz(const TActionRegistry* r);
  void _ActNewFileGroupThreeTabGroupsVert(const TActionRegistry* r);
  void _ActNewFileGroupThreeTabGroupsExt(const TActionRegistry* r);
};
