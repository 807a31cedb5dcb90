#include "framework/appkit/ApplicationWindowState.h"

#include <QGuiApplication>
#include <QWindow>

// The windows are asked at the level of Qt's window system, which the
// widgets' windows are made of, so that no layer below the windows names a
// widget.
namespace {

bool IsWindowApplication()
{
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// The application's window that has the focus (the active one); null when
// another application is active.
QWindow* ActiveWindow()
{
  return IsWindowApplication() ? QGuiApplication::focusWindow() : nullptr;
}

} // namespace

bool IsOverrideCursorShown()
{
  return IsWindowApplication() && QGuiApplication::overrideCursor();
}

bool HasActiveWindow()
{
  return ActiveWindow() != nullptr;
}

bool IsActiveWindowModal()
{
  const QWindow* active = ActiveWindow();
  return active && active->modality() != Qt::NonModal;
}

bool IsApplicationActive()
{
  return IsWindowApplication() && QGuiApplication::applicationState() == Qt::ApplicationActive;
}

int64_t ActiveWindowNativeId()
{
  const QWindow* active = ActiveWindow();
  return active ? int64_t(active->winId()) : 0;
}
