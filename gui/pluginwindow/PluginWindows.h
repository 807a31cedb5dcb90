#pragma once

#include <QByteArray>
#include <QPoint>

class TPluginEditorHost;
class TPluginWindow;

// Look-ups over every plug-in window of the program: the master section's,
// the active one, the last one whose title bar was pressed, the editor of a
// plug-in. Main thread.
namespace PluginWindows {

// The master section's window in chain mode registers itself when it is made.
void SetMasterSectionPluginWindow(TPluginWindow* window);
TPluginWindow* GetMasterSectionPluginWindow(bool flushDeletes);
TPluginWindow* ActivePluginWindowWithTabs();
TPluginWindow* FindPluginWindow();
TPluginEditorHost* FindEditorOfPlugin(const QByteArray& pluginKey);
// The window whose title bar was pressed last (for screen captures).
void SetLastClickedWindow(TPluginWindow* window);
TPluginWindow* GetLastClickedWindow();
// The window point a window made from a plug-in menu of another lands at
// (null when none is running).
QPoint& PlacementPoint();

} // namespace PluginWindows
