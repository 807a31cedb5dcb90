#include "engine/plugins/organize/PluginTreeBuilder.h"

#include "engine/plugins/organize/PluginContextFilter.h"
#include "engine/plugins/organize/PluginSettings.h"
#include "engine/plugins/organize/TPluginHistorian.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPluginRegistry.h"

#include <QCoreApplication>
#include <QHash>

namespace {

constexpr int kTypeDirectX = 4;

QString Text(const char* text)
{
  return QCoreApplication::translate("PluginMenu", text);
}

TPluginItem* SharedGroup(TPluginItem* parent, EPluginItemKind kind, const QString& name)
{
  if (TPluginItem* group = parent->FindChildGroup(kind, name))
    return group;
  return parent->AddChild(name, TPluginRef(), QIcon(), kind);
}

TPluginItem* AddCategoryLevels(TPluginItem* parent, const QString& category)
{
  for (const QString& level : category.split('|', Qt::SkipEmptyParts)) {
    const QString name = level.trimmed();
    if (!name.isEmpty())
      parent = SharedGroup(parent, EPluginItemKind::kCategory, name);
  }
  return parent;
}

// The category levels of a plug-in: its custom category, or else the
// registry's after renaming (the whole text first, then each level).
QString CategoryOf(const TPluginRegistry::TEntry& entry, const TPluginUserSettings& settings,
                   const TPluginMenuOptions& options)
{
  if (!settings.category.trimmed().isEmpty())
    return settings.category;
  QString category = options.MapCategory(entry.category);
  QStringList levels = category.split('|');
  for (QString& level : levels)
    level = options.MapCategory(level);
  return levels.join('|');
}

int CountPlugins(const TPluginItem& group)
{
  int count = 0;
  for (int i = 0; i < group.ChildCount(); ++i)
    count += group.Child(i)->IsGroup() ? CountPlugins(*group.Child(i)) : 1;
  return count;
}

bool IsShapedGroup(const TPluginItem& item)
{
  return item.IsGroup() && item.GetKind() != EPluginItemKind::kFavourites &&
         item.GetKind() != EPluginItemKind::kRecents;
}

// Moves every plug-in below the group's submenus up into the group, named
// after the submenu it came from.
void Flatten(TPluginItem& group)
{
  for (int i = 0; i < group.ChildCount();) {
    if (!group.Child(i)->IsGroup()) {
      ++i;
      continue;
    }
    std::unique_ptr<TPluginItem> sub = group.TakeChild(i);
    Flatten(*sub);
    while (sub->ChildCount() > 0) {
      std::unique_ptr<TPluginItem> plugin = sub->TakeChild(0);
      plugin->SetName(sub->GetName() + QStringLiteral(": ") + plugin->GetName());
      plugin->SetCompressed();
      group.AddChild(std::move(plugin));
    }
  }
}

// A submenu whose plug-ins, over all its submenus, are fewer than the
// threshold becomes one submenu.
void CompressHierarchy(TPluginItem& group, int threshold)
{
  for (int i = 0; i < group.ChildCount(); ++i) {
    TPluginItem& child = *group.Child(i);
    if (!IsShapedGroup(child))
      continue;
    if (CountPlugins(child) < threshold)
      Flatten(child);
    else
      CompressHierarchy(child, threshold);
  }
}

// A submenu that holds only one submenu takes that submenu's contents.
void MergeSingleSubmenus(TPluginItem& group)
{
  for (int i = 0; i < group.ChildCount(); ++i) {
    TPluginItem& child = *group.Child(i);
    if (!IsShapedGroup(child))
      continue;
    while (child.ChildCount() == 1 && IsShapedGroup(*child.Child(0))) {
      std::unique_ptr<TPluginItem> only = child.TakeChild(0);
      while (only->ChildCount() > 0) {
        std::unique_ptr<TPluginItem> item = only->TakeChild(0);
        item->SetName(only->GetName() + QStringLiteral(": ") + item->GetName());
        item->SetMerged();
        child.AddChild(std::move(item));
      }
    }
    MergeSingleSubmenus(child);
  }
}

// Plug-ins whose names begin with the same first word, at least `minimum` of
// them, go into a submenu of that word and lose it from their names. Plug-ins
// moved up by the compression keep their place.
void AddPrefixSubmenus(TPluginItem& group, int minimum)
{
  QHash<QString, int> counts;
  const auto prefixOf = [](const TPluginItem& item) {
    const int space = item.GetName().indexOf(' ');
    return space > 0 && space + 1 < item.GetName().size() ? item.GetName().left(space) : QString();
  };
  for (int i = 0; i < group.ChildCount(); ++i) {
    const TPluginItem& child = *group.Child(i);
    if (!child.IsGroup() && !child.IsCompressed() && !prefixOf(child).isEmpty())
      ++counts[prefixOf(child).toLower()];
  }
  for (int i = 0; i < group.ChildCount();) {
    TPluginItem& child = *group.Child(i);
    const QString prefix = prefixOf(child);
    if (child.IsGroup() || child.IsCompressed() || prefix.isEmpty() ||
        counts.value(prefix.toLower()) < minimum) {
      ++i;
      continue;
    }
    TPluginItem* submenu = SharedGroup(&group, EPluginItemKind::kPrefix, prefix);
    std::unique_ptr<TPluginItem> plugin = group.TakeChild(child.IndexInParent());
    plugin->SetName(plugin->GetName().mid(prefix.size() + 1));
    plugin->SetPrefixed();
    submenu->AddChild(std::move(plugin));
  }
  for (int i = 0; i < group.ChildCount(); ++i)
    if (IsShapedGroup(*group.Child(i)) && group.Child(i)->GetKind() != EPluginItemKind::kPrefix)
      AddPrefixSubmenus(*group.Child(i), minimum);
}

} // namespace

void ShapePluginTree(TPluginItem& root, const TPluginMenuOptions& options)
{
  if (options.compressHierarchy)
    CompressHierarchy(root, options.compressionThreshold);
  if (options.mergeSingleSubmenus)
    MergeSingleSubmenus(root);
  if (options.prefixSubmenus)
    AddPrefixSubmenus(root, qMax(2, options.prefixMinimum));
}

void BuildPluginTree(TPluginItem& root, EPluginContext context, const TPluginMenuOptions& options)
{
  TAudioEngine* engine = GetAudioEngine();
  if (options.useRecentSubmenu)
    root.AddChild(Text("Recently Used"), TPluginRef(), QIcon(), EPluginItemKind::kRecents);
  TPluginItem* favourites = nullptr;
  if (context == EPluginContext::kAny || HasFavoritePlugins())
    favourites = root.AddChild(Text("Favorites"), TPluginRef(), QIcon(), EPluginItemKind::kFavourites);
  if (!engine) {
    root.SortTree();
    return;
  }
  const int mode = options.sortMode;
  const bool byCategory = mode == 0 || mode == 1 || mode == 3;
  for (const TPluginRegistry::TEntry& entry : engine->GetRegistry().GetEntries()) {
    if (!IsPluginAllowedInContext(entry, context, true))
      continue;
    const TPluginUserSettings settings = GetPluginUserSettings(entry.ref.GetKey());
    const bool hasVendor = entry.ref.GetType() != kTypeDirectX && !entry.vendor.isEmpty();
    TPluginItem* parent = &root;
    if (!entry.specialGroup.isEmpty()) {
      parent = SharedGroup(parent, EPluginItemKind::kSpecialGroup, entry.specialGroup);
      if (byCategory && !settings.category.trimmed().isEmpty())
        parent = AddCategoryLevels(parent, settings.category);
    } else {
      if ((mode == 2 || mode == 3) && hasVendor)
        parent = SharedGroup(parent, EPluginItemKind::kVendor, entry.vendor);
      if (byCategory)
        parent = AddCategoryLevels(parent, CategoryOf(entry, settings, options));
      if (mode == 1 && hasVendor)
        parent = SharedGroup(parent, EPluginItemKind::kVendor, entry.vendor);
    }
    parent->AddChild(entry.ref.GetName(), entry.ref, QIcon(), EPluginItemKind::kPlugin);
    if (favourites && settings.favourite)
      favourites->AddChild(entry.ref.GetName(), entry.ref, QIcon(), EPluginItemKind::kPlugin);
  }
  ShapePluginTree(root, options);
  root.SortTree();
}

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
    TPluginRegistry::TEntry entry;
    if (!engine->GetRegistry().Lookup(key, entry) || !IsPluginAllowedInContext(entry, context, false))
      continue; // not installed any more, or not for this place: not counted
    plugins << entry.ref;
    --left;
  }
  return plugins;
}

void AddRecentPluginItems(const TPluginHistorian& historian, TPluginItem& group, EPluginContext context,
                          const TPluginMenuOptions& options)
{
  for (const TPluginRef& plugin : GetRecentPlugins(historian, context, options))
    group.AddChild(plugin.GetName(), plugin, QIcon(), EPluginItemKind::kPlugin);
}
