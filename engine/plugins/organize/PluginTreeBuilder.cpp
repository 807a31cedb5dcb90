#include "engine/plugins/organize/PluginTreeBuilder.h"

#include "engine/plugins/organize/PluginContextFilter.h"
#include "engine/plugins/organize/PluginSettings.h"
#include "engine/plugins/organize/TPluginHistorian.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPluginRegistry.h"

#include <QCoreApplication>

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

} // namespace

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
