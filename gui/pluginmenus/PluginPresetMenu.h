#pragma once

#include <QRect>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QWidget;
class TLineEdit;
class TPlugin;

// What the preset menu asks of the user; tests answer without dialogs.
struct TPluginPresetMenuChoices
{
  // Shows the menu and answers the chosen entry (null: none).
  std::function<QAction*(QMenu&)> run;
  // The file to save a new preset to (empty: cancelled).
  std::function<QString(const QString& folder)> askSaveFile;
  // Opens a folder in the file manager.
  std::function<void(const QString& folder)> explore;
};

// Entry numbers of the preset entries: user presets from 0, factory ones
// from this on.
inline constexpr int kFactoryPresetEntries = 100000;

// The preset menu of a plug-in slot: save the plug-in's state as a preset
// file or under a new name, open the preset folder, and load one of the
// user's or the factory's presets into the plug-in. An editor that runs a
// menu of its own (the program menu of version 2 plug-ins) runs that one
// instead. With a name box (the plug-in window's) the loaded preset's name
// goes there; with a slot index of 0 or more it becomes the editor's
// preset name. The plug-in's current preset file is `TPlugin::fileName`.
void ShowPluginPresetMenu(QWidget* parent, TPlugin* plugin, TLineEdit* nameBox, int slotIndex,
                          const QRect& buttonRect, const TPluginPresetMenuChoices& choices = {});
