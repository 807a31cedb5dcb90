#include "gui/filebrowser/FileBrowserWindowMaker.h"

#include "framework/appkit/TContent.h"
#include "gui/filebrowser/TFileBrowserControl.h"
#include "gui/filebrowser/TWantedFilesReceiver.h"

TAbstractTabPanel* TFileBrowserWindowMaker::CreateToolWindow(const TContent& content, QWidget* mainWindow)
{
  if (content.name == "FileBrowserWindow")
    return new TFileBrowserControl(nullptr, TWantedFilesReceiver::ReceiverFor(mainWindow));
  return m_others ? m_others->CreateToolWindow(content, mainWindow)
                  : IToolWindowMaker::CreateToolWindow(content, mainWindow);
}
