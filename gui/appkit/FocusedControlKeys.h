#pragma once
// Which keys belong to the control that has the keyboard focus, ahead of
// the window's shortcuts. The program binds plain keys to window commands
// (Return and Enter start playback, Space toggles it, digits stop it), and
// a tool window shares its main window's shortcuts: without this rule, a
// number typed into a dialog and confirmed with Return would start playback
// instead of applying.
#include <QEvent>

class QKeyEvent;
class QWidget;

// True when the key (a shortcut override event) is the focused widget's own:
// the typing and moving keys and the editing keys (select all, copy, paste,
// undo, word moves) of a text field; the navigation keys, Return, Enter, letters and
// select all of a list or tree; Return and Enter of any control of a
// dialog, which confirm the dialog, and Space of its buttons and boxes.
bool IsKeyOfFocusedControl(const QWidget& focus, const QKeyEvent& key);
