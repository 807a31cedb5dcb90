/*
 * Builds the preset menu of a plug-in slot, runs it and carries out the one entry chosen. Entries
 * are recognised in a fixed order: the folder command, the two save commands, the temporary
 * presets, and last the preset files, which carry a number as their data. One preset object, made
 * before the menu opens, serves saving, storing and loading alike. Loading ends in ApplyPreset,
 * which picks the way into the plug-in and updates the shown name; the plug-in's current file
 * changes only once a save or load has succeeded.
 */
#include "gui/pluginmenus/PluginPresetMenu.h"

#include "gui/appkit/InputDialogs.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/pluginmenus/TemporaryPresetMenu.h"

#include "engine/master/TPluginPreset.h"
#include "engine/plugins/host/PluginStateConfig.h"
#include "engine/plugins/presets/PluginPresetFolders.h"
#include "engine/processing/TOpcodes.h"
#include "engine/processing/TPlugin.h"
#include "foundation/core/TConfig.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/pluginwindow/TPluginEditorHost.h"
#include "gui/pluginwindow/TPluginWindow.h"

#include <QAction>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>

namespace {

constexpr int kQbx3Type = 5;

// The preset files of a folder, by name.
QFileInfoList PresetFiles(const QString& folder)
{
  // An empty path would make QDir list the current directory, so it must be caught first.
  if (folder.isEmpty())
    return {};
  return QDir(folder).entryInfoList(QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
}

void AddPresetItems(QMenu& menu, const QFileInfoList& files, int firstNumber)
{
  // Each entry carries its position in the list plus the first number. The code that handles the
  // choice subtracts the same offset, so it must index the same list in the same order: the third
  // factory file gets 100002 and is found again at index 2.
  int number = firstNumber;
  for (const QFileInfo& file : files) {
    // Only the last suffix is cut off: a file "Warm.v2.abc" is listed as "Warm.v2".
    QAction* action = menu.addAction(file.completeBaseName());
    action->setObjectName(QStringLiteral("ActPluginPreset"));
    action->setData(number++);
  }
}

QString VendorOf(TPlugin* plugin)
{
  // The vendor is known only through an editor of this host type; with another editor, or none,
  // the name stays empty and the folders are looked up without it.
  if (auto* host = qobject_cast<TPluginEditorHost*>(plugin->GetEditor()))
    return host->GetVendorName();
  return {};
}

// Shows the loaded preset's name where the caller keeps it.
void ShowPresetName(TPlugin* plugin, TLineEdit* nameBox, int slotIndex, const QString& name)
{
  TPluginUi* editor = plugin->GetEditor();
  // The slot index takes precedence over the name box. With a slot index but no editor the name
  // still goes to the box, if there is one.
  if (slotIndex >= 0 && editor) {
    editor->StorePresetName(name);
    TPluginWindow::UpdateMasterSectionTitle(plugin, slotIndex);
  } else if (nameBox) {
    nameBox->SetText5(name);
  }
}

// Puts a loaded preset's state into the plug-in: into the montage slot the
// window shows, else into the running element and its editor.
bool ApplyPreset(QWidget* parent, TPlugin* plugin, const MasterSection::TPluginPreset& preset,
                 const QString& name, TLineEdit* nameBox, int slotIndex)
{
  // Without a running element there is nothing to set parameters on, so the window takes the raw
  // preset data. A refusal returns before the names change.
  if (auto* window = qobject_cast<TPluginWindow*>(parent); window && !plugin->element) {
    if (!window->SetPluginState(preset.Data(), name))
      return false;
    if (TPluginUi* editor = plugin->GetEditor())
      editor->StorePresetName(name);
    if (nameBox)
      nameBox->SetText5(name);
    return true;
  }
  // The set is a view of the plug-in's own parameters, so loading into it below changes them in
  // place.
  TOpcodes* set = TOpcodes::From(plugin->parameters);
  if (!set)
    return false;
  // Version 3 presets go to the plug-in through its own preset form,
  // which the slot's editor reads; a parameter set takes the others.
  if (!preset.Opcodes())
    return false;
  // The order matters: the set is filled first, then handed to the plug-in, and only then does the
  // editor show it. Otherwise either would work with the values from before the load.
  LoadPluginStateFromConfig(preset.Opcodes()->Root(), *set);
  plugin->SetParameter(plugin->parameters, TOpcodes::kSelectDefault);
  if (TPluginUi* editor = plugin->GetEditor())
    editor->ApplyState(plugin->parameters);
  ShowPresetName(plugin, nameBox, slotIndex, name);
  return true;
}

} // namespace

void ShowPluginPresetMenu(QWidget* parent, TPlugin* plugin, TLineEdit* nameBox, int slotIndex,
                          const QRect& buttonRect, const TPluginPresetMenuChoices& choices)
{
  // An editor that has run its own menu answers true, and nothing below is built. Otherwise the
  // general menu follows.
  if (plugin)
    if (auto* host = qobject_cast<TPluginEditorHost*>(plugin->GetEditor()))
      if (host->ExecPresetMenu(slotIndex, parent, &buttonRect))
        return;

  QMenu menu(QObject::tr("Presets"), parent);
  QAction* save = menu.addAction(Icon(QStringLiteral("save 16")), QObject::tr("Save Preset"));
  QAction* saveAs = menu.addAction(Icon(QStringLiteral("save_as 16")), QObject::tr("Save Preset As..."));
  menu.addSeparator();
  QAction* organize = menu.addAction(Icon(QStringLiteral("explore 16")), QObject::tr("Organize Presets..."));
  // "Save Preset" overwrites the current file, so it needs one that still exists on disk. Until
  // then only "Save Preset As..." can be used.
  save->setEnabled(plugin && !plugin->fileName.isEmpty() && QFileInfo::exists(plugin->fileName));

  // The menu is captured by reference, so entries added after this point are shown too. The button
  // rectangle is in screen coordinates: its corner is mapped into the name box, while the size
  // stays. Without a name box the menu opens at the mouse's x, just below the button.
  auto run = [&]() -> QAction* {
    if (choices.run)
      return choices.run(menu);
    const QPoint at = nameBox ? nameBox->MenuPosFromButtonRect(
                                    QRect(nameBox->mapFromGlobal(buttonRect.topLeft()), buttonRect.size()))
                              : QPoint(QCursor::pos().x(), buttonRect.bottom());
    return RunPopupMenu(menu, at);
  };

  // An empty slot still shows the menu, with its commands disabled. Nothing below may run then, as
  // it reads the plug-in.
  if (!plugin) {
    save->setEnabled(false);
    saveAs->setEnabled(false);
    organize->setEnabled(false);
    run();
    return;
  }

  const QString name = plugin->ref.GetName();
  const int type = plugin->ref.GetType();
  const QString vendor = VendorOf(plugin);
  const QString userFolder = PluginPresets::Folder(name, vendor, false, type);
  const QString factoryFolder = PluginPresets::Folder(name, vendor, true, type);
  MasterSection::TPluginPreset preset(name, userFolder, QString(), type == kQbx3Type);
  preset.SetPlugin(plugin);
  menu.addSeparator();
  AddTempPresetSubMenu(menu, userFolder);
  menu.addSeparator();

  QFileInfoList factoryFiles;
  if (!factoryFolder.isEmpty() && QFileInfo(factoryFolder).isDir()) {
    factoryFiles = PresetFiles(factoryFolder);
    if (!factoryFiles.isEmpty()) {
      QMenu* factory =
          menu.addMenu(Icon(QStringLiteral("preset_factory 16")), QObject::tr("Factory Presets"));
      AddPresetItems(*factory, factoryFiles, kFactoryPresetEntries);
    }
  }
  // Listed once, before the menu opens, and kept until the choice is handled. The entry's number
  // thus still fits if files come or go in the folder meanwhile.
  const QFileInfoList userFiles = PresetFiles(userFolder);
  AddPresetItems(menu, userFiles, 0);

  QAction* chosen = run();
  if (!chosen)
    return;
  if (chosen == organize) {
    // The folder may not exist before the first save, so it is created before it is opened.
    QDir().mkpath(userFolder);
    if (choices.explore)
      choices.explore(userFolder);
    else
      QDesktopServices::openUrl(QUrl::fromLocalFile(userFolder));
    return;
  }
  if (chosen == save || chosen == saveAs) {
    // "Save Preset" keeps this path; "Save Preset As..." replaces it with the answer of the
    // dialog, where an empty one means cancelled.
    QString file = plugin->fileName;
    if (chosen == saveAs) {
      QDir().mkpath(userFolder);
      file = choices.askSaveFile ? choices.askSaveFile(userFolder)
                                 : AskForSaveFile(parent, QObject::tr("Save Preset As"), userFolder);
      if (file.isEmpty())
        return;
    }
    // A failed save changes neither the current file nor the name.
    if (!preset.TakeCurrentState(parent) || !preset.SaveWithName(file))
      return;
    // Taken from the preset object after the save, not from the path that was asked for.
    plugin->fileName = preset.FileName();
    if (chosen == saveAs)
      ShowPresetName(plugin, nameBox, slotIndex, QFileInfo(file).completeBaseName());
    return;
  }
  if (TTemporaryPresetChoice temporary; TemporaryPresetChoiceOf(chosen, &temporary)) {
    const QString file = TemporaryPresetFile(userFolder, temporary.number);
    if (temporary.store) {
      // A state kept for a moment: it does not become the current file.
      QDir().mkpath(QFileInfo(file).absolutePath());
      if (preset.TakeCurrentState(parent))
        // A state that could not be kept is simply not offered later.
        (void)preset.SaveWithName(file);
      return;
    }
    // Loading a temporary preset leaves the current file alone as well, so "Save Preset" keeps
    // writing to the file it had.
    if (preset.Load(file))
      ApplyPreset(parent, plugin, preset, TemporaryPresetName(temporary.number), nameBox, slotIndex);
    return;
  }
  // An entry without data converts to 0, which would be the first user preset. The flag tells the
  // two apart.
  bool isNumber = false;
  const int number = chosen->data().toInt(&isNumber);
  if (!isNumber)
    return;
  // The offset splits the numbers: 3 is the fourth user file, 100003 the fourth factory file. This
  // holds as long as there are fewer than 100000 user files.
  const bool factory = number >= kFactoryPresetEntries;
  const QFileInfoList& files = factory ? factoryFiles : userFiles;
  const int index = factory ? number - kFactoryPresetEntries : number;
  if (index < 0 || index >= files.size())
    return;
  const QFileInfo file = files[index];
  // A preset that cannot be loaded leaves the plug-in and the names alone.
  if (!preset.Load(file.absoluteFilePath()))
    return;
  if (!ApplyPreset(parent, plugin, preset, file.completeBaseName(), nameBox, slotIndex))
    return;
  // A factory preset does not become the file "Save Preset" writes to.
  if (!factory)
    plugin->fileName = file.absoluteFilePath();
}
