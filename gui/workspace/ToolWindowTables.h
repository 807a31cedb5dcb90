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
// The commands in the main window's slot order; the first eight windows
// and the tasks monitor ("BackgroundTaskWindow") are registered, the others
// have no window and stay disabled.
extern const TToolWindowCommand kToolWindowCommands[22];

// The categories the main window's dock site takes, in order, and whether control windows take them too.
void AddDockCategories(TDockSite& site);
// The registry entries and sort priorities of the twelve tool windows.
void RegisterToolWindowContents();
// Whether the tool window is made at start-up, hidden or not: the master
// section (its preset loads at start), the level meter (its colours are the
// master section's meters'), the markers window (its list answers marker
// commands), the montage effects (hidden or not, it starts the plug-ins of
// each montage focused, and of one restored with the layout) and the file
// browser. The program makes those a layout does not show right after its
// first picture instead. The others are made when first shown or asked for.
bool IsToolWindowMadeAtStart(const QByteArray& name);
// Whether the tool window is the master section's or the level meter, which
// the main window makes first of those made at start (or later, when asked).
bool IsMasterToolWindow(const QByteArray& name);
