#include "gui/filebrowser/FileBrowserAnswers.h"

#include "framework/shell/AppHooks.h"
#include "gui/filebrowser/FileBrowserWindowMaker.h"
#include "gui/filebrowser/TFileBrowser.h"
#include "gui/filebrowser/TFileInfoCache.h"
#include "gui/markers/MarkersWindowMaker.h"

namespace {

class TShellFileBrowser : public IShellFileBrowserServices
{
public:
  void SaveFileInfoCaches(bool force) override { ::SaveFileInfoCaches(force); }
  void DestroyFileBrowser() override { TFileBrowser::DestroyInstance(); }
};

} // namespace

void InstallFileBrowserAnswers()
{
  static TShellFileBrowser shellFileBrowser;
  g_shellFileBrowserServices.Install(&shellFileBrowser);
  // The main window's tool windows: the markers window and the file
  // browser; the other subsystems' windows are still stand-in panels.
  static TMarkersWindowMaker markersWindow;
  static TFileBrowserWindowMaker toolWindows(&markersWindow);
  g_toolWindowMaker.Install(&toolWindows);
}

void RemoveFileBrowserAnswers()
{
  g_toolWindowMaker.Install(nullptr);
  g_shellFileBrowserServices.Install(nullptr);
}
