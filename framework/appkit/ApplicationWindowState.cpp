#include "framework/appkit/ApplicationWindowState.h"

#include <QApplication>
#include <QWidget>

namespace {

bool IsWidgetApplication()
{
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

bool IsOverrideCursorShown()
{
  return IsWidgetApplication() && QApplication::overrideCursor();
}

bool HasActiveWindow()
{
  return IsWidgetApplication() && QApplication::activeWindow();
}

bool IsActiveWindowModal()
{
  if (!IsWidgetApplication())
    return false;
  const QWidget* active = QApplication::activeWindow();
  return active && active->isModal();
}

bool IsApplicationActive()
{
  return IsWidgetApplication() && QApplication::applicationState() == Qt::ApplicationActive;
}

int64_t ActiveWindowNativeId()
{
  if (!IsWidgetApplication())
    return 0;
  const QWidget* window = QApplication::activeWindow();
  return window ? int64_t(window->winId()) : 0;
}
