/*
 * Adds to QMenu a lookup by object name, additions that ignore null, and a mouse release that can
 * leave the menu open. The lookup descends only into sub-menus that are TMenu themselves.
 */
#include "framework/appkit/TMenu.h"

#include <QMouseEvent>

void TMenu::AddAction(QAction* action)
{
  if (action)
    addAction(action);
}

void TMenu::AddMenu(QMenu* menu)
{
  if (menu)
    addMenu(menu);
}

QAction* TMenu::AddSeparator()
{
  return addSeparator();
}

QAction* TMenu::AddSection(const QString& text)
{
  return addSection(text);
}

QMenu* TMenu::FindSubMenu(const QString& name) const
{
  for (QAction* action : actions()) {
    QMenu* sub = action->menu();
    if (!sub)
      continue;
    if (sub->objectName() == name)
      return sub;
    if (auto* menu = qobject_cast<TMenu*>(sub)) {
      if (QMenu* found = menu->FindSubMenu(name))
        return found;
    }
  }
  return nullptr;
}

QAction* TMenu::FindAction(const QString& key) const
{
  // The search goes depth first, so with a name used twice an entry inside an earlier sub-menu
  // wins over a later entry of this level.
  for (QAction* action : actions()) {
    if (action->objectName() == key)
      return action;
    if (auto* menu = qobject_cast<TMenu*>(action->menu())) {
      if (QAction* found = menu->FindAction(key))
        return found;
    }
  }
  return nullptr;
}

void TMenu::mouseReleaseEvent(QMouseEvent* event)
{
  QAction* action = activeAction();
  if (m_sticky && action && action->isCheckable() && action->isEnabled() && !action->menu()) {
    // QMenu closes on the release that runs an entry, so the base handler must be skipped here.
    action->trigger(); // stays open
    event->accept();
    return;
  }
  QMenu::mouseReleaseEvent(event);
}
