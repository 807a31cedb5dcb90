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
// them (groups of one name share one, ignoring case and kind); a favourite
// is listed under Favorites too. The tree is then shaped by ShapePluginTree
// and comes sorted.
void BuildPluginTree(TPluginItem& root, EPluginContext context, const TPluginMenuOptions& options);

// Applies the menu options that shape a tree, in this order: collapsing of
// small groups ("chi", "cth"), merging of lone subgroups ("msf"), name-prefix
// groups ("apm", "mis").
void ShapePluginTree(TPluginItem& root, const TPluginMenuOptions& options);

// The steps of the shaping. An item moved out of a group G is named
// "G: name", unless G is the registry's "Other category" or "Other vendor".
//
// A group with fewer plug-ins than "cth" below it keeps no subgroups: their
// plug-ins stand in it under names that tell whence they came; below the
// top level the group itself gives its plug-ins to its parent.
void CollapseSmallGroups(TPluginItem& item, int depth, const TPluginMenuOptions& options);
// A group whose children hold exactly one group takes that group's children.
// Recently Used and Favorites are never merged away.
void MergeSingleSubgroups(TPluginItem& item);
// Plug-ins whose names share a leading part (before a ":" or a space, at
// the third, second or first of them), at least "mis" of them, go into a
// group of that part and lose it from their names. Plug-ins moved up by the
// collapsing and plug-ins with a category of the user's keep their place.
void GroupByNamePrefix(TPluginItem& group, const TPluginMenuOptions& options);
// Orders every group's children by the kinds' sort keys, ignoring case.
void SortPluginTree(TPluginItem& item);
// The text before the first (level 0), second or third occurrence of the
// separator, trimmed; empty when the text holds fewer.
QString NamePrefixBefore(const QString& text, QChar separator, int level);
// The plug-ins below the item; the groups below it are added to groups.
int CountPluginLeaves(const TPluginItem& item, int& groups);

// Appends to a "Recently Used" group the plug-ins last used in the context
// (or in all contexts, without "lpc"), at most "nrp" of them, skipping those
// no longer registered or not allowed in the context.
void AddRecentPluginItems(const TPluginHistorian& historian, TPluginItem& group, EPluginContext context,
                          const TPluginMenuOptions& options);

// The keys the recently used part of a menu lists, in order (the walk that
// AddRecentPluginItems makes).
QList<TPluginRef> GetRecentPlugins(const TPluginHistorian& historian, EPluginContext context,
                                   const TPluginMenuOptions& options);
