/*
 * Extends QMenu with entries that run while the menu stays open, stored check functions and a
 * search by object name through nested menus. Mouse releases and keys first meet the embedded and
 * sticky rules here; what those do not consume goes on to QMenu.
 */
#include "gui/appkit/TMenu.h"

#include <QKeyEvent>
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

QAction* TMenu::AddAndConnectCheckableAction(const QString& text, bool& value, const QString& whatsThis)
{
  QAction* action = addAction(text);
  action->setCheckable(true);
  action->setChecked(value);
  action->setWhatsThis(whatsThis);
  // Connected after setChecked, so showing the initial state does not write to the value. The
  // lambda keeps a reference, not a copy.
  connect(action, &QAction::toggled, this, [&value](bool on) { value = on; });
  return action;
}

void TMenu::AddCheckFunctions(std::function<void()> check)
{
  // Runs at once whether stored or not, so the entries are right from the start; an empty function
  // would throw here.
  check();
  if (m_storeCheckFunctions)
    m_checkFunctions.push_back(std::move(check));
}

void TMenu::_ExecuteCheckFunctions()
{
  // A check may rebuild the menu; the copy stays valid meanwhile.
  const std::vector<std::function<void()>> checks = m_checkFunctions;
  for (const auto& check : checks)
    check();
}

QMenu* TMenu::FindSubMenu(const QString& name) const
{
  for (QAction* action : actions()) {
    QMenu* sub = action->menu();
    if (!sub)
      continue;
    // A plain QMenu can be found by its own name, but only a TMenu is searched further down.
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
  for (QAction* action : actions()) {
    // The search goes depth first: a match inside the first entry's sub-menu wins over a later
    // entry of this menu. Entries without a sub-menu give a null cast and are passed over.
    if (action->objectName() == key)
      return action;
    if (auto* menu = qobject_cast<TMenu*>(action->menu())) {
      if (QAction* found = menu->FindAction(key))
        return found;
    }
  }
  return nullptr;
}

void TMenu::SetEmbedded(bool embedded)
{
  m_embedded = embedded;
  // Changing the window flags hides the widget, so a menu that was visible must be shown again
  // afterwards.
  setWindowFlags(embedded ? Qt::Widget : Qt::Popup);
}

void TMenu::mouseReleaseEvent(QMouseEvent* event)
{
  QAction* action = activeAction();
  if (m_embedded) {
    // A popup closes after its choice; the embedded menu has nowhere to go.
    if (action && action->isEnabled() && !action->menu() && !action->isSeparator())
      action->trigger();
    event->accept();
    return;
  }
  // Disabled entries, plain commands and entries with a sub-menu keep QMenu's usual behaviour even
  // in sticky mode.
  if (m_sticky && action && action->isCheckable() && action->isEnabled() && !action->menu()) {
    action->trigger(); // stays open
    event->accept();
    return;
  }
  QMenu::mouseReleaseEvent(event);
}

void TMenu::keyPressEvent(QKeyEvent* event)
{
  if (m_embedded) {
    // Escape belongs to the page the menu sits in (a menu would hide itself),
    // and Return runs the entry in place instead of closing.
    QAction* action = activeAction();
    switch (event->key()) {
    case Qt::Key_Escape:
      event->ignore();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (action && action->isEnabled() && !action->menu() && !action->isSeparator())
        action->trigger();
      event->accept();
      return;
    default:
      // Arrows and other keys still reach QMenu, which moves the active entry.
      break;
    }
  }
  QMenu::keyPressEvent(event);
}
