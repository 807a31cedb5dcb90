#pragma once

#include "gui/appkit/TMenu.h"

// A menu that holds widgets (galleries, editors) among its entries.
class TCompositeMenu : public TMenu
{
  Q_OBJECT
public:
  using TMenu::TMenu;

  // The menu takes the widget; the returned action is its entry.
  QAction* AddWidget(QWidget* widget);
};
