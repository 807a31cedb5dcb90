#pragma once

#include "foundation/core/TResult.h"

#include <QString>

#include <functional>
#include <mutex>

class QAction;
class QMenu;
class QWidget;
struct AEffect;

// What the editors of version 2 plug-ins do after their preset menu.
enum EQbx2PresetMenuResult
{
  kQbx2PresetNothing = -3,  // nothing to do
  kQbx2PresetEditName = -2, // the user wants to edit the current program's name
  kQbx2PresetLoaded = -1,   // a bank or a program was loaded
};

// The preset menu of a version 2 plug-in's window: banks and programs to
// and from files, the plug-in's default bank, the name of the current
// program, and one entry per program. Answers an EQbx2PresetMenuResult or
// the index of the chosen program; a failed command answers its error for
// the caller to show. The lock is the instance's, held for every call into
// the plug-in and released while a menu or dialog is open. `run` shows the
// menu and answers the chosen entry (by default at the mouse position).
TResult<int> ExecQbx2PresetMenu(QWidget* parent, const QString& pluginFile, AEffect* effect,
                                std::recursive_mutex& lock, const std::function<QAction*(QMenu&)>& run = {});
