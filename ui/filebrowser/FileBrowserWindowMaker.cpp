/*
 * Builds the panel for content named "FileBrowserWindow" and passes other names to the maker in
 * m_others, or to the base class when there is none.
 */
#include "ui/filebrowser/FileBrowserWindowMaker.h"

#include "platform/zid/TContent.h"
#include "ui/filebrowser/TFileBrowserControl.h"
#include "ui/filebrowser/TWantedFilesReceiver.h"

TAbstractTabPanel* TFileBrowserWindowMaker::CreateToolWindow(const TContent& content, QWidget* mainWindow)
{
  if (content.name == "FileBrowserWindow")
    return new TFileBrowserControl(nullptr, TWantedFilesReceiver::ReceiverFor(mainWindow));
  return m_others ? m_others->CreateToolWindow(content, mainWindow)
                  : IToolWindowMaker::CreateToolWindow(content, mainWindow);
}
