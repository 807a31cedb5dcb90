#include "gui/appkit/DocumentWindow.h"

#include "framework/appkit/TDocument.h"
#include "gui/appkit/TMainWindow.h"
#include "gui/appkit/TView.h"

#include <QApplication>

QWidget* WindowOfDocument(const TDocument& document)
{
  if (const TView* view = TView::Of(document.GetCurrentView()); view && view->window()->isVisible())
    return view->window();
  if (QWidget* active = QApplication::activeWindow())
    return active;
  // A window that is not active (no window manager, or another program in
  // front) still is the one the command came from.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (qobject_cast<TMainWindow*>(window) && window->isVisible())
      return window;
  return nullptr;
}
