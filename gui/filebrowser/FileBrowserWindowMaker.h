#pragma once

#include "gui/workspace/ToolWindowMaker.h"

// Makes the "File browser" tool windows (the id "FileBrowserWindow"), with
// the main window as the receiver of the files they accept; every other
// name is left to the answer before it (the stand-in panels by default).
class TFileBrowserWindowMaker : public IToolWindowMaker
{
public:
  explicit TFileBrowserWindowMaker(IToolWindowMaker* others = nullptr) : m_others(others) {}
  TAbstractTabPanel* CreateToolWindow(const TContent& content, QWidget* mainWindow) override;

private:
  IToolWindowMaker* m_others;
};
