/*
 * Opens the audio CD import window over the main window, when the registry's context is executing.
 */
#include "gui/workspace/TCdImportCommands.h"

#include "gui/appkit/TActionRegistry.h"
#include "gui/cd/import/TCdGrabberWindow.h"
#include "gui/workspace/TMainWorkspace.h"

void TCdImportCommands::_ActImportFromAudioCd(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  ShowCdGrabberWindow(&Window());
}
