/*
 * Restores, raises and optionally activates the window that a widget at any depth belongs to.
 */
#include "gui/appkit/TopWindows.h"

#include <QWidget>

void RaiseTopWindow(QWidget* widget, bool activate)
{
  if (!widget)
    return;
  QWidget* window = widget->window();
  if (window->isMinimized())
    window->showNormal();
  window->raise();
  if (activate)
    window->activateWindow();
}
