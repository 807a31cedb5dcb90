/*
 * Wraps a widget in an action owned by the menu; null adds nothing.
 */
#include "gui/appkit/TCompositeMenu.h"

#include <QWidgetAction>

QAction* TCompositeMenu::AddWidget(QWidget* widget)
{
  if (!widget)
    return nullptr;
  auto* entry = new QWidgetAction(this);
  entry->setDefaultWidget(widget);
  addAction(entry);
  return entry;
}
