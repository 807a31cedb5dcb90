/*
 * Finds plug-in windows and their editors, partly from two remembered windows and partly by
 * searching Qt's top-level widgets and the registry of views. The remembered windows are guarded
 * pointers, so a destroyed window reads as null and nobody has to sign it off. The placement point
 * is plain shared state that callers read and write through the reference.
 */
#include "gui/pluginwindow/PluginWindows.h"

#include "gui/pluginwindow/TPluginEditorHost.h"
#include "gui/pluginwindow/TPluginViewWidget.h"
#include "gui/pluginwindow/TPluginWindow.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>

namespace {

QPointer<TPluginWindow>& MasterSectionWindow()
{
  static QPointer<TPluginWindow> window;
  return window;
}

QPointer<TPluginWindow>& LastClickedWindow()
{
  static QPointer<TPluginWindow> window;
  return window;
}

} // namespace

void PluginWindows::SetMasterSectionPluginWindow(TPluginWindow* window)
{
  MasterSectionWindow() = window;
}

void PluginWindows::SetLastClickedWindow(TPluginWindow* window)
{
  LastClickedWindow() = window;
}

TPluginWindow* PluginWindows::GetLastClickedWindow()
{
  return LastClickedWindow().data();
}

TPluginWindow* PluginWindows::GetMasterSectionPluginWindow(bool flushDeletes)
{
  // A window given to deleteLater still counts as present until its event runs. Delivering that
  // event now destroys it, and the guarded pointer read below then answers null.
  if (flushDeletes && MasterSectionWindow())
    QCoreApplication::sendPostedEvents(MasterSectionWindow().data(), QEvent::DeferredDelete);
  return MasterSectionWindow().data();
}

TPluginWindow* PluginWindows::ActivePluginWindowWithTabs()
{
  auto* window = qobject_cast<TPluginWindow*>(QApplication::activeWindow());
  return window && window->HasSelectionBar() ? window : nullptr;
}

TPluginWindow* PluginWindows::FindPluginWindow()
{
  if (auto* active = qobject_cast<TPluginWindow*>(QApplication::activeWindow()))
    return active;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<TPluginWindow*>(widget))
      return window;
  return nullptr;
}

TPluginEditorHost* PluginWindows::FindEditorOfPlugin(const QByteArray& pluginKey)
{
  // Candidates are ranked: an active window under the cursor wins at once, then one under the
  // cursor, then an active one, then an inactive one. Invisible views do not take part.
  TPluginEditorHost* underCursor = nullptr;
  TPluginEditorHost* firstActive = nullptr;
  TPluginEditorHost* lastInactive = nullptr;
  const QPoint cursor = QCursor::pos();
  QWidget* active = QApplication::activeWindow();
  for (TPluginViewWidget* view : TPluginViewWidget::Registry()) {
    if (!view->isVisible())
      continue;
    TPluginWindow* window = view->PluginWindow();
    TPluginEditorHost* host = window ? window->GetPluginUi() : nullptr;
    if (!host || host->GetPluginRef().GetKey() != pluginKey)
      continue;
    const bool containsCursor = window->frameGeometry().contains(cursor);
    const bool isActive = window == active;
    if (containsCursor && isActive)
      return host;
    if (containsCursor)
      underCursor = host;
    if (isActive && !firstActive)
      firstActive = host;
    // Overwritten by later matches, so the last inactive window in registry order remains as the
    // fallback.
    if (!isActive)
      lastInactive = host;
  }
  if (underCursor)
    return underCursor;
  return firstActive ? firstActive : lastInactive;
}

QPoint& PluginWindows::PlacementPoint()
{
  static QPoint point;
  return point;
}
