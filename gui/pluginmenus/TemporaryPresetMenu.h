#pragma once

#include <QString>

class QAction;
class QMenu;

// The submenu of temporary presets in a plug-in's preset menu: a few
// numbered states the user keeps for a moment to compare, stored beside
// the plug-in's presets but not listed among them.

inline constexpr int kTemporaryPresetCount = 5;

// What a chosen entry of the submenu asks for.
struct TTemporaryPresetChoice
{
  bool store = false; // store the current state, else restore it
  int number = 0;     // 0 ... kTemporaryPresetCount - 1
};

// The file that holds temporary state `number` of the presets in the folder.
QString TemporaryPresetFile(const QString& presetFolder, int number);
// Adds the submenu: an entry that stores each state and one that restores
// it, the latter off while nothing is stored under that number.
QMenu* AddTempPresetSubMenu(QMenu& menu, const QString& presetFolder);
// False when the action is no entry of the submenu.
bool TemporaryPresetChoiceOf(const QAction* action, TTemporaryPresetChoice* choice);
// "Temporary #n", counted from one.
QString TemporaryPresetName(int number);
