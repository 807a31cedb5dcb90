#pragma once

#include "foundation/core/TFileName.h"

#include <QString>

class TTaggedInputStream;
class TTaggedOutputStream;

// Options of the window framework that the user changes in the global
// preferences and the framework reads where it acts: which tab becomes
// active after a close, the look of tool windows, the title bar, tool tips,
// the recent-file menus and the external file browser. The framework keeps
// its own options in the settings group "WorkspaceOptions"; the
// alternative-browser values and the two tab and transparency values are
// stored with the general preferences, which own their keys. Main thread.

// Which file tab becomes active when the active one is closed.
enum EAfterClosingTab
{
  kActivatePreviousTab = 0,
  kActivateLeftTab = 1,
  kActivateRightTab = 2
};

extern int g_behaviorAfterClosingTab;   // an EAfterClosingTab
extern int g_toolWindowTransparency;    // percent, 10 to 90
extern bool g_useAltFileBrowser;        // reveal in the browser below, not the system's
extern TFileName g_altFileBrowser;      // that browser's program
extern QString g_altFileBrowserTitle;   // its name without folder and extension
extern QString g_altFileBrowserCmdLine; // its arguments; "%1" stands for the file or folder

// The framework's own options, kept in "WorkspaceOptions".
struct TWorkspaceOptions
{
  int maxHistoryMenu = 10;               // "MaxHistoryMenu": entries of the recent-file menus, 4 to 40
  int maxHistoryWindow = 20;             // "MaxHistoryWindow": entries of the recent-files window, 4 to 200
  int maxRecentFolders = 10;             // "MaxRecentFolders": entries of the recent-folders menu, 4 to 40
  bool showTips = true;                  // "ShowTips"
  bool filePathInTitleBar = false;       // "FilePathInTitleBar"
  bool showFileTabBarIfOneWindow = true; // "ShowFileTabBarIfOneWindow"
  bool showTabOfIsolatedToolWindows = true; // "ShowTabOfIsolatedToolWindows"
  bool animateAutoHideWindows = true;       // "AnimateAutoHideWindows"
  bool hideTopLevelWhenInactive = false;    // "HideTopLevelWhenInactive"
  bool showStartupScreen = true;            // "ShowStartupScreen"
  bool autoHideRibbonTabs = false;          // "AutoHideRibbonTabs"
  bool autoTaskMonitor = false;             // "AutoTaskMonitor"

  void Read(TTaggedInputStream& stream);
  void Write(TTaggedOutputStream& stream) const;
  // Gives the file history the size the recent-files window asks for.
  void ApplyHistorySize() const;
};
TWorkspaceOptions& WorkspaceOptions();

// The name of the program without folder and extension ("/usr/bin/nemo" gives "nemo").
QString ProgramTitle(const QString& program);

// The program and arguments that reveal the path in the alternative browser:
// the command line is split into arguments first and "%1" is replaced
// inside them, so a path with blanks, quotes or ";" stays one argument and
// never reaches a shell. Without "%1" the path is the last argument.
struct TRevealCommand
{
  QString program;
  QStringList arguments;
};
TRevealCommand AltFileBrowserCommand(const QString& path);

// Shows the file or folder in the file manager: the alternative browser
// when the user chose one, otherwise the desktop's file manager on the
// folder (of a file: its folder). False when nothing could be started.
bool RevealInExplorer(const QString& path);
