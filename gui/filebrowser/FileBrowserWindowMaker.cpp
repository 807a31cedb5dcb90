/*
 * Creates the file browser control without a parent, so the caller has to take ownership.
 */
#include "gui/filebrowser/FileBrowserWindowMaker.h"

#include "gui/filebrowser/TFileBrowser.h"
#include "gui/filebrowser/TFileBrowserControl.h"

TAbstractTabPanel* CreateFileBrowserWindow(QObject* wantedFilesReceiver)
{
  return new TFileBrowserControl(nullptr, wantedFilesReceiver);
}
