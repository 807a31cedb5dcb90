#pragma once

#include "engine/plugins/organize/EPluginContext.h"
#include "engine/plugins/organize/TPluginItem.h"
#include "engine/plugins/organize/TPluginMenuOptions.h"

class TPluginHistorian;

// Fills a root item with the plug-in tree of a context from the audio
// engine's registry: the "Recently Used" group (empty: the caller fills it)
// when the options have one, the "Favorites" group (always in context 0,
// elsewhere when HasFavoritePlugins), then every plug-in the context allows
// under its special, vendor and category groups as the sort mode orders
// them; a favourite is listed under Favorites too. The tree is then shaped
// by ShapePluginTree and comes sorted.
void BuildPluginTree(TPluginItem& root, EPluginContext context, const TPluginMenuOptions& options);

// Applies the menu options that shape a tree, in this order: hierarchy
// compression ("chi", "cth"), merging of single submenus ("msf"), prefix
// submenus ("apm", "mis"). The Favorites and Recently Used groups keep
// their shape.
void ShapePluginTree(TPluginItem& root, const TPluginMenuOptions& options);

// Appends to a "Recently Used" group the plug-ins last used in the context
// (or in all contexts, without "lpc"), at most "nrp" of them, skipping those
// no longer registered or not allowed in the context.
void AddRecentPluginItems(const TPluginHistorian& historian, TPluginItem& group, EPluginContext context,
                          const TPluginMenuOptions& options);

// The keys the recently used part of a menu lists, in order (the walk that
// AddRecentPluginItems makes).
QList<TPluginRef> GetRecentPlugins(const TPluginHistorian& historian, EPluginContext context,
                                   const TPluginMenuOptions& options);
