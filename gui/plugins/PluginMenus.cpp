#include "gui/plugins/PluginMenus.h"

#include "engine/plugins/organize/PluginSettings.h"
#include "engine/plugins/organize/PluginTreeBuilder.h"
#include "engine/plugins/organize/TPluginItem.h"
#include "gui/plugins/TPluginSettingsDialog.h"

#include <QCoreApplication>
#include <QMenu>

namespace {

void AddItems(QMenu* menu, const TPluginItem& group)
{
  for (int i = 0; i < group.ChildCount(); ++i) {
    const TPluginItem* item = group.Child(i);
    if (item->IsGroup()) {
      QMenu* submenu = menu->addMenu(item->GetIcon(), item->GetName());
      submenu->setObjectName(GetPluginItemObjectName(item->GetKind()));
      AddItems(submenu, *item);
    } else {
      QAction* action = menu->addAction(item->GetIcon(), item->GetName());
      action->setData(item->GetPlugin().GetKey());
    }
  }
}

QMenu* FindSubMenu(QMenu* menu, const QString& name)
{
  for (QAction* action : menu->actions())
    if (QMenu* submenu = action->menu()) {
      if (submenu->objectName() == name)
        return submenu;
      if (QMenu* found = FindSubMenu(submenu, name))
        return found;
    }
  return nullptr;
}

} // namespace

void BuildPluginMenu(QMenu* menu, EPluginContext context, const TPluginMenuOptions& options)
{
  menu->clear();
  TPluginItem root(nullptr, QString(), TPluginRef(), QIcon(), EPluginItemKind::kRoot);
  BuildPluginTree(root, context, options);
  AddItems(menu, root);
  menu->addSeparator();
  QAction* edit = menu->addAction(QCoreApplication::translate("PluginMenu", "Edit..."));
  edit->setData(QStringLiteral("EditPluginFavorites"));
  QObject::connect(edit, &QAction::triggered, menu, [menu] {
    ShowPluginSettingsDialog(menu->parentWidget(), TPluginSettingsDialog::kPageOrganize);
  });
}

void AddRecentPluginsToMenu(const TPluginHistorian& historian, QMenu* menu, EPluginContext context)
{
  const TPluginMenuOptions& options = PluginMenuOptions();
  if (!options.useRecentSubmenu)
    return;
  QMenu* recents = FindSubMenu(menu, QStringLiteral("pm_recents"));
  if (!recents)
    return;
  recents->clear();
  for (const TPluginRef& plugin : GetRecentPlugins(historian, context, options))
    recents->addAction(plugin.GetName())->setData(plugin.GetKey());
}
