/*
 * Handles the edits a user makes in the plug-in tree: custom categories and shortcuts. A click
 * arrives with an index of the view, is mapped to the tree model, and leads to typing in the cell,
 * writing one category to the selection, or renaming text in all categories. Categories live in
 * the shared user settings table, which is changed at once, while shortcuts go to the settings
 * store and then to the live command. Changes made past the model are followed by dataChanged so
 * that the views repaint.
 */
#include "gui/plugins/PluginTreeEditing.h"

#include "engine/plugins/organize/PluginSettings.h"
#include "engine/plugins/organize/TPluginTreeModel.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPluginRegistry.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/plugins/FindReplace.h"
#include "gui/plugins/PluginShortcuts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QTreeView>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("PluginSettings", text);
}

// These markers travel as menu data alongside real category names, so one string tells which entry
// was chosen.
const QString kEdit = QStringLiteral("__edit__");
const QString kDelete = QStringLiteral("__delete__");
const QString kRename = QStringLiteral("__rename__");

bool IsRegistered(const QByteArray& key)
{
  TAudioEngine* engine = GetAudioEngine();
  return engine && engine->GetRegistry().Contains(key);
}

void RenameCustomCategory(TPluginTreeModel& model, const QModelIndex& sourceIndex)
{
  TFindReplace request;
  request.title = Tr("Rename Category");
  request.find = sourceIndex.data().toString();
  if (!FindReplace(QApplication::activeWindow(), request))
    return;
  TAudioEngine* engine = GetAudioEngine();
  // The table is changed directly, not through the model, so the cell of each changed plug-in has
  // to be announced here. Plug-ins that are not registered are renamed too, but are skipped for
  // repainting.
  for (const QByteArray& key :
       RenameCustomCategories(request.find, request.replace, request.caseSensitivity)) {
    const TPluginRef plugin = engine ? engine->GetRegistry().GetRef(key) : TPluginRef();
    if (plugin.IsEmpty())
      continue;
    if (TPluginItem* item = model.Root().FindByPlugin(plugin)) {
      const QModelIndex cell = model.IndexOf(item, TPluginTreeModel::kColumnCategory);
      emit model.dataChanged(cell, cell);
    }
  }
}

} // namespace

QStringList GetCategoryNamesInUse()
{
  QStringList names;
  const TPluginUserSettingsTable& table = PluginUserSettingsTable();
  for (auto it = table.cbegin(); it != table.cend(); ++it) {
    const QString name = it.value().category.trimmed();
    // The check for duplicates respects case although the sorting does not: " EQ " and "EQ" give
    // one entry, "EQ" and "eq" give two.
    if (!name.isEmpty() && IsRegistered(it.key()) && !names.contains(name))
      names << name;
  }
  names.sort(Qt::CaseInsensitive);
  return names;
}

QList<QByteArray> RenameCustomCategories(const QString& find, const QString& replacement,
                                         Qt::CaseSensitivity sensitivity)
{
  QList<QByteArray> changed;
  const QString to = replacement.trimmed();
  // The comparison respects case, so changing "eq" to "EQ" is a real request and goes on.
  if (find.isEmpty() || to.isEmpty() || to == find)
    return changed;
  TPluginUserSettingsTable& table = PluginUserSettingsTable();
  for (auto it = table.begin(); it != table.end(); ++it) {
    if (!it.value().category.contains(find, sensitivity))
      continue;
    // Works on parts of a name: "Comp" to "Dyn" turns "Compressor" into "Dynressor". Only values
    // change and no entry is added or removed, so the iterator stays valid.
    it.value().category.replace(find, to, sensitivity);
    changed << it.key();
  }
  return changed;
}

void ApplyCategoryToSelection(TPluginTreeModel& model, QTreeView* view, int column, const QString& text)
{
  // Writing a cell can lead back here through the model's edit hook; the flag ends such a nested
  // call before it starts the loop again.
  if (model.IsApplying())
    return;
  model.SetApplying(true);
  QModelIndexList indexes;
  if (view && view->selectionModel()) {
    // The source indexes are gathered before the first write, so a change that makes the proxy
    // filter or sort again does not disturb the loop.
    for (const QModelIndex& index : view->selectionModel()->selectedIndexes())
      indexes << (index.model() == model.Proxy() ? model.Proxy()->mapToSource(index) : index);
  } else {
    indexes = model.Selection()->selectedIndexes();
  }
  const QString value = text == kDelete ? QString() : text;
  for (const QModelIndex& index : indexes)
    if (index.column() == column && (model.flags(index) & Qt::ItemIsEnabled))
      model.setData(index, value, Qt::EditRole);
  model.SetApplying(false);
}

void ClickOnCustomCategory(TPluginTreeModel& model, QTreeView* view, int sortMode,
                           const QModelIndex& viewIndex)
{
  const QModelIndex index =
      viewIndex.model() == model.Proxy() ? model.Proxy()->mapToSource(viewIndex) : viewIndex;
  const TPluginItem* item = model.ItemOf(index);
  if (!item || item->GetKind() != EPluginItemKind::kPlugin)
    return;
  // Only a plug-in that appears in some menu can have its category edited, and only from the
  // category column; other clicks end here silently.
  if (!GetPluginUserSettings(item->GetPlugin().GetKey()).IsInAnyMenu() ||
      index.column() != TPluginTreeModel::kColumnCategory)
    return;
  if (sortMode == 2) {
    ExclamMessage(
        Tr("To edit custom categories, you need to select a <b>sort mode</b> which takes categories into "
           "consideration (in the right part of the dialog)."));
    return;
  }
  const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
  const auto edit = [&] {
    if (view) {
      // The view works on the indexes of its own model, so it gets viewIndex and not the mapped
      // one.
      view->setCurrentIndex(viewIndex);
      view->edit(viewIndex);
    }
  };
  // Ctrl is tested before Alt, so holding both opens the editor.
  if (modifiers & Qt::ControlModifier) {
    edit();
    return;
  }
  if (modifiers & Qt::AltModifier) {
    model.setData(index, QString(), Qt::EditRole);
    return;
  }
  const QStringList names = GetCategoryNamesInUse();
  // With no category in use there is nothing to offer, so the menu is skipped and the cell opens
  // for typing.
  QString choice = kEdit;
  if (!names.isEmpty()) {
    QMenu menu(QApplication::activeWindow());
    for (const QString& name : names)
      menu.addAction(name)->setData(name);
    menu.addSeparator();
    menu.addAction(Tr("Edit"))->setData(kEdit);
    menu.addAction(Tr("Remove"))->setData(kDelete);
    menu.addSeparator();
    menu.addAction(Tr("Rename Category..."))->setData(kRename);
    QAction* chosen = RunPopupMenu(menu, QCursor::pos());
    // A dismissed menu gives an empty choice, which is distinct from "Remove" because that entry
    // carries its own marker.
    choice = chosen ? chosen->data().toString() : QString();
  }
  if (choice.isEmpty())
    return;
  if (choice == kEdit)
    edit();
  else if (choice == kRename)
    RenameCustomCategory(model, index);
  else
    ApplyCategoryToSelection(model, view, TPluginTreeModel::kColumnCategory, choice);
}

bool EditPluginShortcut(TPluginTreeModel& model, QWidget* parent, const QModelIndex& sourceIndex)
{
  const TPluginItem* item = model.ItemOf(sourceIndex);
  if (!item || item->GetKind() != EPluginItemKind::kPlugin)
    return false;
  const TPluginRef plugin = item->GetPlugin();
  QList<QKeySequence> shortcuts = ReadPluginShortcuts(plugin.GetKey());
  // The result tells whether the row was a plug-in, not whether anything changed, so a cancelled
  // or unchanged edit also answers true.
  if (!EditShortcuts(parent, plugin.GetName(), shortcuts))
    return true;
  if (!SaveShortcuts(plugin.GetKey(), shortcuts))
    ExclamMessage(Tr("The shortcut could not be saved in the settings."));
  const TPluginCommandHost host = PluginCommandHost();
  if (host.registry) {
    // Registration reads the bindings back from the store, which is why the save comes first. A
    // removed shortcut arrives as an empty list and takes the keys off the live command.
    RegisterPluginCommand(*host.registry, plugin.GetKey(), plugin.GetName());
    host.registry->ConnectActions(host.receiver);
  }
  const QModelIndex cell = model.IndexOf(item, TPluginTreeModel::kColumnShortcut);
  emit model.dataChanged(cell, cell);
  return true;
}
