#include "gui/plugins/PluginMenus.h"

#include "engine/plugins/organize/PluginSettings.h"
#include "engine/plugins/organize/PluginTreeBuilder.h"
#include "engine/plugins/organize/TPluginItem.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/plugins/TPluginSettingsDialog.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QWidgetAction>

const char s_idAlwaysVisibleOnSearch[] = "AlwaysVisibleOnSearch";

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("PluginMenu", text);
}

const QStringList& CommandIdentifiers()
{
  static const QStringList ids{"RemovePlugin", "ShiftPluginsDown", "ShifPluginstUp", "EditPluginFavorites",
                               "PluginOnOff"};
  return ids;
}

const QStringList& SubmenuIdentifiers()
{
  static const QStringList ids{"pm_favourites", "pm_recentPlugins"};
  return ids;
}

QAction* AddSeparator(QMenu* menu, bool alwaysVisible)
{
  QAction* separator = menu->addSeparator();
  if (alwaysVisible)
    separator->setData(QString::fromLatin1(s_idAlwaysVisibleOnSearch));
  return separator;
}

QIcon GroupIcon(const TPluginItem& item)
{
  switch (item.GetKind()) {
  case EPluginItemKind::kFavourites:
    return Icon(QStringLiteral("favorites 16"));
  case EPluginItemKind::kRecents:
    return Icon(QStringLiteral("history 16"));
  default:
    break;
  }
  if (item.GetIcon().isNull() && item.GetName() == QLatin1String("Vantorell")) {
    static const QIcon maker = Icon(QStringLiteral("vantorell 16"));
    return maker;
  }
  return item.GetIcon();
}

EPluginItemKind Emit(const TPluginItem& item, QMenu* menu, EPluginItemKind previous)
{
  const EPluginItemKind kind = item.GetKind();
  if (kind == EPluginItemKind::kPlugin) {
    const QIcon icon = item.GetPlugin().GetType() == kPluginTypeQbx3 ? Qbx3PluginIcon() : QIcon();
    QAction* action = AddMenuCommand(menu, item.GetName(), icon, QString());
    action->setData(item.GetPlugin().GetKey());
    return previous;
  }
  if (kind == EPluginItemKind::kRoot) {
    EPluginItemKind last = EPluginItemKind(0);
    for (int i = 0; i < item.ChildCount(); ++i)
      last = Emit(*item.Child(i), menu, last);
    return previous;
  }
  const bool previousSpecial =
      previous == EPluginItemKind::kFavourites || previous == EPluginItemKind::kRecents;
  const bool special = kind == EPluginItemKind::kFavourites || kind == EPluginItemKind::kRecents;
  if (previousSpecial && !special)
    menu->addSeparator();
  if (kind == EPluginItemKind::kSpecialGroup && previous != EPluginItemKind::kSpecialGroup)
    menu->addSeparator();
  QMenu* submenu = menu->addMenu(GroupIcon(item), item.GetName());
  submenu->setObjectName(GetPluginItemObjectName(kind));
  if (kind == EPluginItemKind::kRecents)
    submenu->menuAction()->setData(QStringLiteral("pm_recentPlugins"));
  else if (kind == EPluginItemKind::kFavourites)
    submenu->menuAction()->setData(QStringLiteral("pm_favourites"));
  EPluginItemKind last = EPluginItemKind(0);
  for (int i = 0; i < item.ChildCount(); ++i)
    last = Emit(*item.Child(i), submenu, last);
  return kind;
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

// Shows what matches the text: every plug-in whose name holds it, the
// submenus that hold one, the commands and the marked separators always.
bool Filter(QMenu* menu, const QString& text)
{
  bool any = false;
  for (QAction* action : menu->actions()) {
    if (qobject_cast<QWidgetAction*>(action))
      continue;
    const QString data = action->data().toString();
    bool visible = true;
    if (text.isEmpty()) {
      visible = true;
    } else if (action->isSeparator()) {
      visible = data == QLatin1String(s_idAlwaysVisibleOnSearch);
    } else if (CommandIdentifiers().contains(data) || SubmenuIdentifiers().contains(data)) {
      visible = true;
      if (action->menu())
        Filter(action->menu(), text);
    } else if (QMenu* submenu = action->menu()) {
      visible = Filter(submenu, text);
    } else {
      visible = action->text().contains(text, Qt::CaseInsensitive);
    }
    action->setVisible(visible);
    any = any || (visible && !action->isSeparator());
  }
  return any;
}

void AddFilterField(QMenu* menu)
{
  auto* field = new QWidgetAction(menu);
  auto* edit = new QLineEdit(menu);
  edit->setObjectName(QStringLiteral("pm_search"));
  edit->setPlaceholderText(Tr("Search"));
  edit->setClearButtonEnabled(true);
  field->setDefaultWidget(edit);
  menu->addAction(field);
  QObject::connect(edit, &QLineEdit::textChanged, menu,
                   [menu](const QString& text) { Filter(menu, text.trimmed()); });
}

} // namespace

QAction* AddMenuCommand(QMenu* menu, const QString& text, const QIcon& icon, const QString& identifier)
{
  auto* action = new QAction(icon, text, menu);
  if (!identifier.isEmpty())
    action->setData(identifier);
  menu->addAction(action);
  return action;
}

QIcon Qbx3PluginIcon()
{
  static const QIcon icon = Icon(QStringLiteral("qbx3 16"));
  return icon;
}

void BuildPluginMenu(QMenu* menu, EPluginContext context, const TPluginMenuOptions& options)
{
  menu->clear();
  TPluginItem root(nullptr, QString(), TPluginRef(), QIcon(), EPluginItemKind::kRoot);
  BuildPluginTree(root, context, options);

  AddMenuCommand(menu, Tr("Remove Plug-in"), Icon(QStringLiteral("delete 16")),
                 QStringLiteral("RemovePlugin"));
  if (context == EPluginContext::kMasterSection) {
    AddMenuCommand(menu, Tr("Shift All Plug-ins Down"), Icon(QStringLiteral("arrow_act_down 16")),
                   QStringLiteral("ShiftPluginsDown"));
    AddMenuCommand(menu, Tr("Shift All Plug-ins Up"), Icon(QStringLiteral("arrow_act_up 16")),
                   QStringLiteral("ShifPluginstUp"));
  }
  if (context == EPluginContext::kPostMaster)
    AddMenuCommand(menu, Tr("Internal Dithering"), QIcon(), QStringLiteral("InternalDither"));
  AddSeparator(menu, true);
  if (context == EPluginContext::kMasterSection || context == EPluginContext::kPostMaster) {
    AddMenuCommand(menu, Tr("Active"), QIcon(), QStringLiteral("PluginOnOff"))->setCheckable(true);
    AddSeparator(menu, true);
  }
  AddFilterField(menu);

  Emit(root, menu, EPluginItemKind(0));

  if (QMenu* favourites = FindSubMenu(menu, QStringLiteral("pm_favourites"))) {
    favourites->addSeparator();
    QAction* edit = AddMenuCommand(favourites, Tr("Edit..."), Icon(QStringLiteral("settings 16")),
                                   QStringLiteral("EditPluginFavorites"));
    QObject::connect(edit, &QAction::triggered, menu, [menu] {
      ShowPluginSettingsDialog(menu->parentWidget(), TPluginSettingsDialog::kPageOrganize);
    });
  }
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
  for (const TPluginRef& plugin : GetRecentPlugins(historian, context, options)) {
    QAction* action =
        AddMenuCommand(recents, plugin.GetName(),
                       plugin.GetType() == kPluginTypeQbx3 ? Qbx3PluginIcon() : QIcon(), QString());
    action->setData(plugin.GetKey());
  }
}
