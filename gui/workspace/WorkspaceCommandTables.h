#pragma once

#include "framework/appkit/TMenuItem.h"
#include "gui/appkit/TAction.h"

// The static command and menu tables of the main window: the tool-window,
// meter, layout, control-window and tab-group commands, and the menu bar
// "MenuBarMain". Each table ends with a null key.
extern const TAction::TSeed kWorkspaceCommandSeeds[];
extern const TMenuItem::TSeed kWorkspaceMenuSeeds[];

// Adds the tables to the ones the application registers at its start.
void AddWorkspaceCommandTables();
