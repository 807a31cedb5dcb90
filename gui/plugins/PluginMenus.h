#pragma once

#include "engine/plugins/organize/EPluginContext.h"
#include "engine/plugins/organize/TPluginMenuOptions.h"

class QMenu;
class TPluginHistorian;

// Fills a plug-in selection menu for the context from the plug-in tree:
// submenus named after their group kinds ("pm_recents", "pm_favourites",
// ...), one action per plug-in carrying its key as data, and "Edit..." (data
// "EditPluginFavorites") that opens the plug-in settings on "Organize".
void BuildPluginMenu(QMenu* menu, EPluginContext context, const TPluginMenuOptions& options);

// Refills the menu's "Recently Used" submenu from the historian; a menu
// without one is left alone.
void AddRecentPluginsToMenu(const TPluginHistorian& historian, QMenu* menu, EPluginContext context);
