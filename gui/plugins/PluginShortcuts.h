#pragma once

#include <QByteArray>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>

class QObject;
class QWidget;
class TAction;
class TActionRegistry;

// The command that places a plug-in into the master section, one per plug-in
// key ("ActMsInsertPlugin>key"); the master-section window serves it.
inline constexpr char kInsertPluginCommand[] = "ActMsInsertPlugin";
QByteArray PluginCommandKey(const QByteArray& pluginKey);

// The master-section window's registry and the window that serves its
// commands; both null while there is no such window. The window puts its
// answer in place (it lives in a folder after this one).
struct TPluginCommandHost
{
  TActionRegistry* registry = nullptr;
  QObject* receiver = nullptr;
};
void SetPluginCommandHost(std::function<TPluginCommandHost()> host);
TPluginCommandHost PluginCommandHost();

// The key bindings of the plug-in commands, kept in the settings record
// "PluginShortcuts" (entries "key" and "shortcuts" in portable text).
QList<QKeySequence> ReadPluginShortcuts(const QByteArray& pluginKey);
// False when the settings cannot be written.
bool SaveShortcuts(const QByteArray& pluginKey, const QList<QKeySequence>& shortcuts);
// All bindings of a plug-in in one text, for the tree's Shortcut column.
QString PluginShortcutsText(const QByteArray& pluginKey);

// Registers (or finds) the plug-in's command in the registry with its stored
// bindings; the command is titled with the plug-in's name.
TAction* RegisterPluginCommand(TActionRegistry& registry, const QByteArray& pluginKey, const QString& name);
// Every plug-in command that has stored bindings, as the window starts.
int RegisterStoredPluginCommands(TActionRegistry& registry);

// The shortcut editor of one command: lets the user set or clear its key
// binding, titled with the command's subject; true when the binding changed
// (the new one is in shortcuts).
bool EditShortcuts(QWidget* parent, const QString& title, QList<QKeySequence>& shortcuts);
