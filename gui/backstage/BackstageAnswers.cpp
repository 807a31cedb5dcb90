/*
 * Plugs the recent-files dialog into the shell's service hook through one static object, and later
 * unplugs it with a null pointer.
 */
#include "gui/backstage/BackstageAnswers.h"

#include "framework/shell/AppHooks.h"
#include "gui/backstage/TRecentFilesDialog.h"

namespace {

class TShellRecentFiles : public IShellRecentFilesServices
{
public:
  QList<TFileName> RunRecentFilesDialog(QWidget* parent, EFileHistory kind, int docType,
                                        int checkMode) override
  {
    // The leading :: picks the free function; without it this method would call itself endlessly.
    return ::RunRecentFilesDialog(parent, kind, docType, checkMode);
  }
};

} // namespace

void InstallBackstageAnswers()
{
  static TShellRecentFiles recentFiles;
  g_shellRecentFilesServices.Install(&recentFiles);
}

void RemoveBackstageAnswers()
{
  g_shellRecentFilesServices.Install(nullptr);
}
