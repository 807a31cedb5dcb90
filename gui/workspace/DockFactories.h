#pragma once

struct TDockSystemFactory;
class QWidget;
class TAbstractEditArea;

// Fills the main window's record with its five dock factories and gives
// the window manager a copy: tool windows by name, file tab groups inside
// the edit area, the edit area as the centre.
void InstallDockFactories(TDockSystemFactory& record, TAbstractEditArea* editArea, QWidget* mainWindow);
