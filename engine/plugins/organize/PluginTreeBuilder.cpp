/*
 * Turns the audio engine's plug-in registry into the tree that a plug-in menu shows. Each allowed
 * entry gets a path of groups from its user settings, registry data and the sort mode; the path is
 * walked from the root, sharing groups by name, and the plug-in is hung at its end. The finished
 * tree is then reshaped in place by moving owned items between parents and renaming them. Shaping
 * has to follow filling, because it counts the plug-ins below each group, and sorting has to
 * follow shaping, because shaping changes names. The recently used list is worked out separately
 * from the historian's keys.
 */
#include "engine/plugins/organize/PluginTreeBuilder.h"

#include "engine/plugins/organize/PluginContextFilter.h"
#include "engine/plugins/organize/PluginSettings.h"
#include "engine/plugins/organize/TPluginHistorian.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPluginRegistry.h"
#include "framework/shell/TCommonTexts.h"

#include <QCoreApplication>
#include <QMultiMap>

#include <algorithm>
#include <functional>

namespace {

constexpr int kTypeDirectX = 4;

// Looked up in the translation context "PluginMenu"; Qt hands back the source text when there is
// no translation.
QString Text(const char* text)
{
  return QCoreApplication::translate("PluginMenu", text);
}

// A range test, so it depends on the order of the enumeration: a kind placed between these two
// values counts as a group.
bool IsGroupKind(EPluginItemKind kind)
{
  return kind >= EPluginItemKind::kSpecialGroup && kind <= EPluginItemKind::kRecents;
}

// A group of the name, of whatever kind, ignoring case: vendors spelled
// "ACME" and "Acme" share the group named as the first one found.
TPluginItem* GroupOnPath(TPluginItem* parent, EPluginItemKind kind, const QString& name)
{
  for (int i = 0; i < parent->ChildCount(); ++i) {
    TPluginItem* child = parent->Child(i);
    if (IsGroupKind(child->GetKind()) && child->GetName().compare(name, Qt::CaseInsensitive) == 0)
      return child;
  }
  // The new group keeps the kind of the step that made it, even when later plug-ins reach it
  // through a step of another kind, and that kind decides its place in the sorting.
  return parent->AddChild(name, TPluginRef(), QIcon(), kind);
}

struct TPathStep
{
  EPluginItemKind kind;
  QString name;
};

// Blank levels are dropped after trimming, so "Dynamics| |Comp" gives the two groups Dynamics and
// Comp.
void AppendLevels(QList<TPathStep>& path, const QStringList& levels)
{
  for (const QString& level : levels) {
    const QString name = level.trimmed();
    if (!name.isEmpty())
      path << TPathStep{EPluginItemKind::kCategory, name};
  }
}

// The groups a plug-in is listed under, from the top.
QList<TPathStep> PathOf(const TPluginInfo& entry, const TPluginUserSettings& settings,
                        const TPluginMenuOptions& options)
{
  QList<TPathStep> path;
  const int mode = options.sortMode;
  // Mode 0 lists by category, 1 by category then vendor, 2 by vendor and 3 by vendor then
  // category. With category "Dynamics|Comp" and vendor "Acme", mode 1 gives Dynamics, Comp, Acme
  // and mode 3 gives Acme, Dynamics, Comp. Other values leave the plug-in at the top unless it has
  // a special group.
  const bool byCategory = mode == 0 || mode == 1 || mode == 3;
  const bool hasVendor = entry.Ref.GetType() != kTypeDirectX && !entry.Vendor.isEmpty();
  const QString userCategory = settings.category.trimmed();
  if (!entry.SpecialGroup.isEmpty()) {
    path << TPathStep{EPluginItemKind::kSpecialGroup, entry.SpecialGroup};
    // A special group normally ends the path. Only a category of the user's, in a mode that shows
    // categories, adds levels below it; the registry's category never does.
    if (!byCategory || userCategory.isEmpty())
      return path;
  }
  if ((mode == 2 || mode == 3) && hasVendor)
    path << TPathStep{EPluginItemKind::kVendor, entry.Vendor};
  if (byCategory) {
    if (!userCategory.isEmpty()) {
      AppendLevels(path, settings.category.split('|', Qt::SkipEmptyParts));
    } else if (!entry.Category.isEmpty()) {
      // The whole category is mapped before the split, so a mapping can replace a full path; each
      // level is then mapped again by itself. A "|" that comes out of this second mapping is not
      // split any more.
      QStringList levels = options.MapCategory(entry.Category).split('|', Qt::SkipEmptyParts);
      for (QString& level : levels)
        level = options.MapCategory(level);
      AppendLevels(path, levels);
    }
  }
  if (mode == 1 && hasVendor)
    path << TPathStep{EPluginItemKind::kVendor, entry.Vendor};
  return path;
}

// The name of an item moved out of the group: the group's name before its
// own, except for the registry's names of plug-ins without category or
// vendor, which say nothing.
QString MovedName(const TPluginItem& group, const QString& name)
{
  const QString& from = group.GetName();
  const TCommonTexts& texts = CommonTexts();
  // The tests for empty texts keep an unset common text from matching a group with an empty name.
  if ((!texts.otherCategory.isEmpty() && from == texts.otherCategory) ||
      (!texts.otherVendor.isEmpty() && from == texts.otherVendor))
    return name;
  return from + QStringLiteral(": ") + name;
}

// Works from the top down. Depth stays 0 while the groups above are kept and grows only inside a
// group that is being flattened. The parent is passed in because a flattened group has already
// been taken out of its parent and its own parent pointer is null.
void Collapse(TPluginItem& item, int depth, const TPluginMenuOptions& options, TPluginItem* parent)
{
  if (!item.IsGroup() && item.GetKind() != EPluginItemKind::kRoot)
    return;
  int groups = 0;
  const int plugins = CountPluginLeaves(item, groups);
  // The root, a group with enough plug-ins and a group without subgroups at depth 0 stay as they
  // are. With a threshold of 10, a group "Dynamics" holding 2 plug-ins and a subgroup "Comp" of 2
  // counts 4 and goes on to the flattening: it remains, but Comp's plug-ins move into it as "Comp:
  // name".
  if (item.GetKind() == EPluginItemKind::kRoot || plugins >= options.compressionThreshold ||
      (groups == 0 && depth == 0)) {
    for (int i = 0; i < item.ChildCount(); ++i)
      if (item.Child(i)->IsGroup())
        Collapse(*item.Child(i), depth, options, &item);
    return;
  }
  for (int i = 0; i < item.ChildCount();) {
    if (!item.Child(i)->IsGroup()) {
      ++i;
      continue;
    }
    // Its plug-ins come up into this item; the emptied group goes.
    std::unique_ptr<TPluginItem> child = item.TakeChild(i);
    Collapse(*child, depth + 1, options, &item);
    // The child's plug-ins were appended to this item, so the scan starts again from the front. It
    // ends because each round removes one group and brings in plug-ins only.
    i = 0;
  }
  // By now only plug-ins are left in this item. Names grow from the inside out: "X" in B in A
  // first becomes "B: X" and then "A: B: X".
  if (depth > 0 && parent) {
    while (item.ChildCount() > 0) {
      // Taking from the front keeps the plug-ins in their order.
      std::unique_ptr<TPluginItem> plugin = item.TakeChild(0);
      plugin->SetName(MovedName(item, plugin->GetName()));
      plugin->SetCompressed();
      parent->AddChild(std::move(plugin));
    }
  }
}

bool HasUserCategory(const TPluginItem& item)
{
  return !GetPluginUserSettings(item.GetPlugin().GetKey()).category.trimmed().isEmpty();
}

// One prefix level of a pass; true when it formed a group.
bool GroupLevel(TPluginItem& group, int level, bool passFormed, const TPluginMenuOptions& options)
{
  // Maps each prefix to the rows that have it. The rows hold only until the first group is formed,
  // which is why the function returns right after that.
  QMultiMap<QString, int> positions;
  for (int i = 0; i < group.ChildCount(); ++i) {
    const TPluginItem& child = *group.Child(i);
    if (child.IsGroup() || child.IsCompressed() || HasUserCategory(child))
      continue;
    QString prefix = NamePrefixBefore(child.GetName(), QLatin1Char(':'), level);
    // A colon is preferred to a space at the same level. "Acme: Comp One" gives "Acme" at level 0,
    // but at level 1 there is no second colon, so the second space gives "Acme: Comp".
    if (prefix.isEmpty())
      prefix = NamePrefixBefore(child.GetName(), QLatin1Char(' '), level);
    // At least two characters must remain after the separator: "AB cd" (5 > 4) qualifies, "AB c"
    // (4 > 4) does not.
    if (!prefix.isEmpty() && child.GetName().size() > prefix.size() + 2)
      positions.insert(prefix, i);
  }
  for (const QString& prefix : positions.uniqueKeys()) {
    QList<int> members = positions.values(prefix);
    if (members.size() == group.ChildCount())
      continue; // shared by all: a group would only add a level
    if (members.size() < options.prefixMinimum) {
      // Once a longer prefix has formed a group in this pass, the first prefix with too few
      // members ends the level; the caller's next pass looks at it afresh.
      if (passFormed)
        return false;
      continue;
    }
    // Highest row first, so that taking one plug-in out does not shift the rows still to be taken.
    std::sort(members.begin(), members.end(), std::greater<int>());
    auto formed =
        std::make_unique<TPluginItem>(&group, prefix, TPluginRef(), QIcon(), EPluginItemKind::kPrefix);
    for (int position : members) {
      std::unique_ptr<TPluginItem> plugin = group.TakeChild(position);
      plugin->SetName(plugin->GetName().mid(prefix.size() + 1).trimmed());
      plugin->SetPrefixed();
      formed->AddChild(std::move(plugin));
    }
    group.AddChild(std::move(formed));
    return true;
  }
  return false;
}

} // namespace

// With the separator " ", "Acme Pro Comp One" gives "Acme" at level 0, "Acme Pro" at level 1 and
// "Acme Pro Comp" at level 2. A separator at the very start gives an empty text, which callers
// read as no prefix.
QString NamePrefixBefore(const QString& text, QChar separator, int level)
{
  int at = -1;
  for (int i = 0; i <= level; ++i) {
    at = text.indexOf(separator, at + 1);
    if (at < 0)
      return {};
  }
  return text.left(at).trimmed();
}

// Counts at every depth. The groups are added to the caller's value, so it must be set to 0 before
// the outermost call.
int CountPluginLeaves(const TPluginItem& item, int& groups)
{
  int plugins = 0;
  for (int i = 0; i < item.ChildCount(); ++i) {
    const TPluginItem& child = *item.Child(i);
    if (child.IsGroup()) {
      ++groups;
      plugins += CountPluginLeaves(child, groups);
    } else {
      ++plugins;
    }
  }
  return plugins;
}

void CollapseSmallGroups(TPluginItem& item, int depth, const TPluginMenuOptions& options)
{
  Collapse(item, depth, options, item.GetParent());
}

void MergeSingleSubgroups(TPluginItem& item)
{
  if ((!item.IsGroup() && item.GetKind() != EPluginItemKind::kRoot) || item.ChildCount() == 0)
    return;
  int groups = 0, only = -1;
  for (int i = 0; i < item.ChildCount(); ++i)
    if (item.Child(i)->IsGroup()) {
      ++groups;
      only = i;
    }
  // Recently Used and Favorites stay submenus of their own, even alone.
  const EPluginItemKind onlyKind = only >= 0 ? item.Child(only)->GetKind() : EPluginItemKind::kPlugin;
  if (groups == 1 && onlyKind != EPluginItemKind::kFavourites && onlyKind != EPluginItemKind::kRecents) {
    // Subgroups of the dissolved group move up and are renamed like plug-ins. The count is not
    // repeated for this item, so one call lifts one level here; the loop below then visits the
    // groups that came up.
    std::unique_ptr<TPluginItem> group = item.TakeChild(only);
    while (group->ChildCount() > 0) {
      std::unique_ptr<TPluginItem> moved = group->TakeChild(0);
      moved->SetName(MovedName(*group, moved->GetName()));
      moved->SetMerged();
      item.AddChild(std::move(moved));
    }
  }
  for (int i = 0; i < item.ChildCount(); ++i)
    if (item.Child(i)->IsGroup())
      MergeSingleSubgroups(*item.Child(i));
}

void GroupByNamePrefix(TPluginItem& group, const TPluginMenuOptions& options)
{
  // Existing subgroups are handled first, so the prefix groups formed below are not themselves
  // split further.
  for (int i = 0; i < group.ChildCount(); ++i)
    if (group.Child(i)->IsGroup())
      GroupByNamePrefix(*group.Child(i), options);
  for (;;) {
    bool formed = false;
    // Longest prefix first, so that "Acme Pro Comp" can form a group before "Acme" claims the same
    // plug-ins. Passes repeat until one forms nothing; this ends because every group formed takes
    // plug-ins away from the direct children.
    for (int level = 2; level >= 0; --level)
      if (GroupLevel(group, level, formed, options))
        formed = true;
    if (!formed)
      return;
  }
}

void SortPluginTree(TPluginItem& item)
{
  item.SortTree();
}

void ShapePluginTree(TPluginItem& root, const TPluginMenuOptions& options)
{
  if (options.compressHierarchy)
    CollapseSmallGroups(root, 0, options);
  if (options.mergeSingleSubmenus)
    MergeSingleSubgroups(root);
  if (options.prefixSubmenus)
    GroupByNamePrefix(root, options);
}

void BuildPluginTree(TPluginItem& root, EPluginContext context, const TPluginMenuOptions& options)
{
  // The pointer stays valid while the root gains children, since the items are held by pointer and
  // do not move in memory. It is used only before the shaping.
  TPluginItem* favourites = nullptr;
  if (context == EPluginContext::kAny || HasFavoritePlugins())
    favourites = root.AddChild(Text("Favorites"), TPluginRef(), QIcon(), EPluginItemKind::kFavourites);
  if (options.useRecentSubmenu)
    root.AddChild(Text("Recently Used"), TPluginRef(), QIcon(), EPluginItemKind::kRecents);
  // Without an engine the tree holds just the fixed groups, which are still shaped and sorted.
  if (TAudioEngine* engine = GetAudioEngine()) {
    for (const TPluginInfo& entry : engine->GetRegistry().GetEntries()) {
      if (!IsPluginAllowedInContext(entry, context, true))
        continue;
      const TPluginUserSettings settings = GetPluginUserSettings(entry.Ref.GetKey());
      TPluginItem* parent = &root;
      for (const TPathStep& step : PathOf(entry, settings, options))
        parent = GroupOnPath(parent, step.kind, step.name);
      parent->AddChild(entry.Ref.GetName(), entry.Ref, QIcon(), EPluginItemKind::kPlugin);
      if (favourites && settings.favourite)
        favourites->AddChild(entry.Ref.GetName(), entry.Ref, QIcon(), EPluginItemKind::kPlugin);
    }
  }
  ShapePluginTree(root, options);
  SortPluginTree(root);
}

// Walks the list from the most recent key until enough plug-ins are found. With a size of 3 and
// the keys A, B, C, D, of which B is no longer registered, the result is A, C, D. A size of 0 or
// less gives an empty list.
QList<TPluginRef> GetRecentPlugins(const TPluginHistorian& historian, EPluginContext context,
                                   const TPluginMenuOptions& options)
{
  QList<TPluginRef> plugins;
  TAudioEngine* engine = GetAudioEngine();
  if (!options.useRecentSubmenu || !engine)
    return plugins;
  const QList<QByteArray>& keys =
      historian.GetList(options.recentPerContext ? context : EPluginContext::kAny);
  int left = options.recentSize;
  for (const QByteArray& key : keys) {
    if (left <= 0)
      break;
    TPluginInfo entry;
    if (!engine->GetRegistry().Lookup(key, entry) || !IsPluginAllowedInContext(entry, context, false))
      continue; // not installed any more, or not for this place: not counted
    plugins << entry.Ref;
    --left;
  }
  return plugins;
}

// Appends without sorting, so a group filled after BuildPluginTree keeps the most recent plug-in
// first.
void AddRecentPluginItems(const TPluginHistorian& historian, TPluginItem& group, EPluginContext context,
                          const TPluginMenuOptions& options)
{
  for (const TPluginRef& plugin : GetRecentPlugins(historian, context, options))
    group.AddChild(plugin.GetName(), plugin, QIcon(), EPluginItemKind::kPlugin);
}
