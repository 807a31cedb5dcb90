/*
 * Turns a resize requested by the plug-in into a queued call on the window, passing the
 * rectangle's width and height, and remembers that size; a null rectangle is refused just like a
 * vanished window.
 */
#include "engine/plugins/qbx3/TPluginSizeListener.h"

#include "framework/shell/AppLogging.h"

#include <QMetaObject>

TPluginSizeListener::TPluginSizeListener(QObject* window) : m_window(window) {}

ResultCode TPluginSizeListener::resizeView(Qbx::IPlugView*, Qbx::ViewRect* newSize)
{
  QObject* window = m_window.data();
  if (!window || !newSize)
    return resultFalse;
  const QSize size(newSize->right - newSize->left, newSize->bottom - newSize->top);
  qCInfo(LogPluginUi, "_PluginHasResizedItself (%d, %d)", size.width(), size.height());
  QMetaObject::invokeMethod(window, "_PluginHasResizedItself", Qt::QueuedConnection, Q_ARG(QSize, size));
  m_lastSize = size;
  return resultOk;
}
