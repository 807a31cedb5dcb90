#pragma once

#include "gui/workspace/TWorkspaceCommandFamily.h"

// The main window's commands on the active document's file: revealing its folder and
// copying its path and name.
class TDocumentFileCommands : public TWorkspaceCommandFamily
{
  Q_OBJECT
public:
  using TWorkspaceCommandFamily::TWorkspaceCommandFamily;

public slots:
  void _ActOpenDocFolder(const TActionRegistry* r);
  void _ActCopyPathAndName(const TActionRegistry* r);
  void _ActCopyPath(const TActionRegistry* r);
  void _ActCopyName(const TActionRegistry* r);
  void _ActCopyNameNoExt(const TActionRegistry* r);
};
