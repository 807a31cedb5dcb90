#pragma once

#include "engine/plugins/organize/EPluginContext.h"
#include "engine/plugins/organize/TPluginMenuOptions.h"

#include <QIcon>
#include <QString>

class QAction;
class QMenu;
class TPluginHistorian;

// The data of the separators that stay while the menu's search field
// filters the entries.
extern const char s_idAlwaysVisibleOnSearch[];

// Fills a plug-in selection menu for the context: "Remove Plug-in", the
// slot commands of the context (the master section's shift commands, the
// final slot's internal dithering, "Active"), a search field, then the
// plug-in tree: submenus named after their group kinds ("pm_recents",
// "pm_favourites", "pm_vendor", ...), one action per plug-in carrying its
// key as data, and "Edit..." (data "EditPluginFavorites") at the end of
// Favorites, which opens the plug-in settings on "Organize". What a chosen
// entry does is the owner's. Main thread.
void BuildPluginMenu(QMenu* menu, EPluginContext context, const TPluginMenuOptions& options);

// Refills the menu's "Recently Used" submenu from the historian; a menu
// without one is left alone.
void AddRecentPluginsToMenu(const TPluginHistorian& historian, QMenu* menu, EPluginContext context);

// An action of the menu with icon, text and the identifier as data.
QAction* AddMenuCommand(QMenu* menu, const QString& text, const QIcon& icon, const QString& identifier);
// The icon of version 3 plug-ins in the menus.
QIcon Qbx3PluginIcon();
