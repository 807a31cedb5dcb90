/*
 * Turns activation changes of a main window into a call of an overridable hook, passing whether
 * the window is now active, after the base class handled the event.
 */
#include "platform/zid/TWorkspace.h"

#include "platform/zid/TProject.h"

#include <QEvent>

void TWorkspace::changeEvent(QEvent* event)
{
  TMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange)
    OnMainWindowActivationChange(isActiveWindow());
}

void TDocWorkspace::_UpdateTitle()
{
  const TFileGroup* group = TProject::Instance().ActiveFileGroup();
  if (group && !group->fileName.isEmpty())
    setWindowTitle(group->Title() + QStringLiteral(" - ") + BaseTitle());
  else
    setWindowTitle(BaseTitle());
}
