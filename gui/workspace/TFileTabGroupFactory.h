#pragma once

#include "gui/appkit/TDockSystemFactory.h"

// Makes the tab groups of the main window's docks: inside the edit area a
// dressed file tab group (style, file-type menu, options button), elsewhere
// the plain group of the platform.
class TFileTabGroupFactory : public ITabGroupFactory
{
public:
  ~TFileTabGroupFactory() override;
  TTabGroup* CreateTabGroup(TDockSpace* space, const QByteArray& key1, const QByteArray& key2) override;
};
