#pragma once

#include <QByteArray>

class TDockSite;

// The tool windows of the main window: which exist, for which document
// kinds, how they sort and which command shows each.

// A tool-window command and the window it toggles.
struct TToolWindowCommand
{
  const char* command;
  const char* window;
};
// The commands in the main window's slot order; only the first eight
// windows are registered, the others have no window and stay disabled.
extern const TToolWindowCommand kToolWindowCommands[22];

// The categories the main window's dock site takes, in order, and whether control windows take them too.
void AddDockCategories(TDockSite& site);
// The registry entries and sort priorities of the eleven tool windows.
void RegisterToolWindowContents();
