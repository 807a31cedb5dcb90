/*
 * Connects the shell to the file browser by installing an object that forwards cache saving and
 * the browser's destruction.
 */
#include "gui/filebrowser/FileBrowserAnswers.h"

#include "framework/shell/AppHooks.h"
#include "gui/filebrowser/TFileBrowser.h"
#include "gui/filebrowser/TFileInfoCache.h"

namespace {

class TShellFileBrowser : public IShellFileBrowserServices
{
public:
  // The leading :: reaches the free function; without it the method would call itself.
  bool SaveFileInfoCaches(bool force) override { return ::SaveFileInfoCaches(force); }
  void DestroyFileBrowser() override { TFileBrowser::DestroyInstance(); }
};

} // namespace

void InstallFileBrowserAnswers()
{
  static TShellFileBrowser shellFileBrowser;
  g_shellFileBrowserServices.Install(&shellFileBrowser);
}

void RemoveFileBrowserAnswers()
{
  g_shellFileBrowserServices.Install(nullptr);
}
