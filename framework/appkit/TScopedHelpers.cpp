/*
 * Each constructor changes some state and notes what it really changed, and the destructor undoes
 * exactly that.
 */
#include "framework/appkit/TScopedHelpers.h"

#include "framework/runtime/TAppRunState.h"

#include <QCursor>
#include <QGuiApplication>

TScopedWaitCursor::TScopedWaitCursor()
{
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && TAppRunState::HasGui()) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_active = true;
  }
}

TScopedWaitCursor::~TScopedWaitCursor()
{
  if (m_active)
    QGuiApplication::restoreOverrideCursor();
}

TScopedSignalBlocker::TScopedSignalBlocker(std::initializer_list<QObject*> objects)
{
  for (QObject* object : objects) {
    if (object)
      m_saved.emplace_back(object, object->blockSignals(true));
  }
}

TScopedSignalBlocker::~TScopedSignalBlocker()
{
  // Order matters when an object is listed twice: its second entry saved true, so restoring that
  // one last would leave it blocked.
  for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
    if (it->first)
      it->first->blockSignals(it->second);
  }
}
