/*
 * Builds a two-level tree: a root, one category item per distinct name, and the commands beneath.
 * Each registry is walked key by key, CategoryName finds the heading and icon, and a map from name
 * to item lets registries with equal names share a category.
 */
#include "gui/backstage/ShortcutModel.h"

#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionInformer.h"
#include "gui/appkit/TActionRegistry.h"

#include <QCoreApplication>

#include <map>

namespace {

// Flags of a command and of a registry as the editor reads them.
constexpr qint32 kHiddenUnlessBound = TAction::kHiddenUnlessBound;
constexpr qint32 kNotInMenus = 0x10000000;
// The groups named by their own name before their context's.
constexpr qint32 kGroupsNamedFirst[] = {19, 1001};

// Looks at the seed found by the action's key, not at what is bound now; either of the two
// shortcuts is enough.
bool HasDefaultShortcut(const TAction& action)
{
  const TAction::TSeed* seed = TAction::FindSeed(action.Key());
  return seed && (seed->shortcut || seed->secondShortcut);
}

QString CategoryName(const TActionRegistry& registry, const TAction& action, QIcon& icon)
{
  if (registry.Flags() & TActionRegistry::kWithTitle) {
    icon = registry.TitleIcon();
    return registry.Title();
  }
  const TActionInformer& informer = TActionInformer::Current();
  const qint32 group = action.Category();
  const bool groupFirst = std::find(std::begin(kGroupsNamedFirst), std::end(kGroupsNamedFirst), group) !=
                          std::end(kGroupsNamedFirst);
  QString name = groupFirst ? informer.GetActionLogicalGroupUiName(group, action.SubGroup())
                            : informer.GetActionContextUiName(action.Context());
  // The other source of a name is tried before the general heading, so a group without a name
  // still falls under its context.
  if (name.isEmpty())
    name = groupFirst ? informer.GetActionContextUiName(action.Context())
                      : informer.GetActionLogicalGroupUiName(group, action.SubGroup());
  // The icon comes from the context even where the group gave the name.
  informer.GetActionContextUiName(action.Context(), &icon);
  return name.isEmpty() ? QCoreApplication::translate("UI", "Other Commands") : name;
}

} // namespace

std::unique_ptr<TActionModelItem> BuildShortcutModel(const QList<TActionRegistry*>& registries)
{
  auto root = std::make_unique<TActionModelItem>();
  std::map<QString, TActionModelItem*> categories;
  for (TActionRegistry* registry : registries) {
    for (const QByteArray& key : registry->Keys()) {
      TAction* action = registry->Find(key);
      // The masked flags equal kHiddenUnlessBound only if kNotInMenus is clear, so a command with
      // both flags stays in the tree even without a default shortcut.
      if ((action->Flags() & (kNotInMenus | kHiddenUnlessBound)) == kHiddenUnlessBound &&
          !HasDefaultShortcut(*action))
        continue;
      QIcon icon;
      const QString name = CategoryName(*registry, *action, icon);
      // A new name yields a null entry, filled through this reference; the root owns the item, the
      // map merely points to it.
      TActionModelItem*& category = categories[name];
      if (!category)
        category = root->Append(std::make_unique<TActionModelItem>(name, icon));
      const bool notInMenus = action->Flags() & kNotInMenus;
      category->Append(std::make_unique<TActionModelItem>(key, notInMenus ? 0 : 1, registry, notInMenus));
    }
  }
  root->SortChildren(true);
  return root;
}
