#pragma once

#include "gui/workspace/TWorkspaceCommandFamily.h"

// The main window's command that opens the Import Audio CD window.
class TCdImportCommands : public TWorkspaceCommandFamily
{
  Q_OBJECT
public:
  using TWorkspaceCommandFamily::TWorkspaceCommandFamily;

public slots:
  void _ActImportFromAudioCd(const TActionRegistry* r);
};
