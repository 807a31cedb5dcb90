#pragma once
// The record window's commands, which give its buttons keyboard shortcuts:
// the button "m_ActStartRecord" is worked by the command "ActStartRecord".
// The user's own keys for them are kept under the registry's name,
// "RecordingRegistry", as those of every other window.

class QObject;
class QWidget;
class TActionRegistry;

// A registry "RecordingRegistry", titled "Record Window" in the shortcut
// editor; with the commands, it holds one for each of the window's
// buttons (the editor lists them without a window being open).
TActionRegistry* CreateRecordWindowActions(QObject* parent, bool withCommands);
// Gives every button of the window named after a command that command of
// the registry: its keys click the button while the window is active.
void CreateButtonActionsByName(QWidget& window, TActionRegistry& registry);
// The commands' keys as the user set them last (in the shortcut editor,
// perhaps while the window was open), else their default keys.
void ApplyRecordWindowKeys(TActionRegistry& registry);
