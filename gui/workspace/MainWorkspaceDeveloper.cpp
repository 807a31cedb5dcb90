// The commands of the developer user interface: where the images come from.
#include "gui/appkit/ExternalPixmaps.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/workspace/TMainWorkspace.h"

void TMainWorkspace::_ActInternalPixmaps(const TActionRegistry* r)
{
  // The second argument tells whether this image source is the one in use, so exactly one of the
  // two commands reports true.
  if (r && !r->IsExecuteContext(true, !UsingExternalPixmaps()))
    return;
  UseExternalPixmaps(false);
  // Both commands are updated, because choosing one source also changes the state of the other
  // command.
  GetActionRegistry()->UpdateActions({"ActInternalPixmaps", "ActExternalPixmaps"});
}

void TMainWorkspace::_ActExternalPixmaps(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true, UsingExternalPixmaps()))
    return;
  UseExternalPixmaps(true);
  GetActionRegistry()->UpdateActions({"ActInternalPixmaps", "ActExternalPixmaps"});
}

void TMainWorkspace::_ActEditExternalPixmapsPath(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  EditExternalPixmapPath(this);
}
