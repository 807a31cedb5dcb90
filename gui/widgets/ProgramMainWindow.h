#pragma once

class QWidget;
class TActionRegistry;

// The program's main window, set once the program made it: the parent of
// native plug-in editors and of the windows that follow it, and the owner
// of the command registry that views and tool windows outside it trigger.
// Null before, after it is gone and in a program without one. Main thread.
void SetProgramMainWindow(QWidget* window);
QWidget* ProgramMainWindow();
// The main window's command registry, when it is a window with commands.
TActionRegistry* MainActionRegistry();
