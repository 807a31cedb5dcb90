#pragma once

#include "framework/appkit/TActionSeed.h"
#include "framework/appkit/TMenuItem.h"

#include <vector>

// Command and menu seed tables of every subsystem with commands, added by
// their install functions before the application object registers them.
struct TCommandSeedTables
{
  std::vector<const TActionSeed*> actions;
  std::vector<const TMenuItem::TSeed*> menus;
};
TCommandSeedTables& CommandSeedTables();
