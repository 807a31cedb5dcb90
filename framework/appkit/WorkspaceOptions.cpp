/*
 * Holds the workspace settings and shows a path in a file manager. The settings live in one object
 * made on first use; a static registration connects it to the settings stream, and reading ends by
 * resizing the file history. Revealing a path tries the configured alternative browser first and
 * falls back to the desktop's own.
 */
#include "framework/appkit/WorkspaceOptions.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "framework/appkit/TFileHistorian.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <algorithm>

int g_behaviorAfterClosingTab = kActivateRightTab;
int g_toolWindowTransparency = 20;
bool g_useAltFileBrowser = false;
TFileName g_altFileBrowser;
QString g_altFileBrowserTitle;
QString g_altFileBrowserCmdLine = QStringLiteral("%1");

namespace {

// The callbacks go through the accessor, so the options object exists whenever they run, whatever
// the order of static initialization.
const TAutoSetting kWorkspaceOptions(
    "WorkspaceOptions", [](TTaggedInputStream& stream) { WorkspaceOptions().Read(stream); },
    [](TTaggedOutputStream& stream) { WorkspaceOptions().Write(stream); });

// A value out of range is replaced, not clamped: with limits 4 and 40, a stored 100 gives the
// fallback rather than 40, while 4 and 40 themselves pass.
int Bounded(int value, int lowest, int highest, int fallback)
{
  return value >= lowest && value <= highest ? value : fallback;
}

} // namespace

TWorkspaceOptions& WorkspaceOptions()
{
  static TWorkspaceOptions options;
  return options;
}

void TWorkspaceOptions::Read(TTaggedInputStream& stream)
{
  // A fresh object supplies the fallbacks, so an option missing from the stream returns to its
  // default instead of keeping its current value.
  const TWorkspaceOptions defaults;
  maxHistoryMenu =
      Bounded(stream.GetValue(defaults.maxHistoryMenu, "MaxHistoryMenu"), 4, 40, defaults.maxHistoryMenu);
  maxHistoryWindow = Bounded(stream.GetValue(defaults.maxHistoryWindow, "MaxHistoryWindow"), 4, 200,
                             defaults.maxHistoryWindow);
  maxRecentFolders = Bounded(stream.GetValue(defaults.maxRecentFolders, "MaxRecentFolders"), 4, 40,
                             defaults.maxRecentFolders);
  showTips = stream.GetValue(defaults.showTips, "ShowTips");
  filePathInTitleBar = stream.GetValue(defaults.filePathInTitleBar, "FilePathInTitleBar");
  showFileTabBarIfOneWindow =
      stream.GetValue(defaults.showFileTabBarIfOneWindow, "ShowFileTabBarIfOneWindow");
  showTabOfIsolatedToolWindows =
      stream.GetValue(defaults.showTabOfIsolatedToolWindows, "ShowTabOfIsolatedToolWindows");
  animateAutoHideWindows = stream.GetValue(defaults.animateAutoHideWindows, "AnimateAutoHideWindows");
  hideTopLevelWhenInactive = stream.GetValue(defaults.hideTopLevelWhenInactive, "HideTopLevelWhenInactive");
  showStartupScreen = stream.GetValue(defaults.showStartupScreen, "ShowStartupScreen");
  autoHideRibbonTabs = stream.GetValue(defaults.autoHideRibbonTabs, "AutoHideRibbonTabs");
  autoTaskMonitor = stream.GetValue(defaults.autoTaskMonitor, "AutoTaskMonitor");
  // Has to follow the reading of both history limits, or the historian would be sized by the old
  // ones.
  ApplyHistorySize();
}

// With 10 files for the window and 30 for the menu the history keeps 30, so the longer list is not
// cut short.
void TWorkspaceOptions::ApplyHistorySize() const
{
  // The history keeps as many files as the recent-files window shows; the
  // menus show the first of them.
  TFileHistorian::Instance().SetMaxCount(std::max(maxHistoryWindow, maxHistoryMenu));
}

void TWorkspaceOptions::Write(TTaggedOutputStream& stream) const
{
  // The keys must stay the same as in Read, or a stored option falls back to its default.
  stream.SetValue(maxHistoryMenu, "MaxHistoryMenu");
  stream.SetValue(maxHistoryWindow, "MaxHistoryWindow");
  stream.SetValue(maxRecentFolders, "MaxRecentFolders");
  stream.SetValue(showTips, "ShowTips");
  stream.SetValue(filePathInTitleBar, "FilePathInTitleBar");
  stream.SetValue(showFileTabBarIfOneWindow, "ShowFileTabBarIfOneWindow");
  stream.SetValue(showTabOfIsolatedToolWindows, "ShowTabOfIsolatedToolWindows");
  stream.SetValue(animateAutoHideWindows, "AnimateAutoHideWindows");
  stream.SetValue(hideTopLevelWhenInactive, "HideTopLevelWhenInactive");
  stream.SetValue(showStartupScreen, "ShowStartupScreen");
  stream.SetValue(autoHideRibbonTabs, "AutoHideRibbonTabs");
  stream.SetValue(autoTaskMonitor, "AutoTaskMonitor");
}

QString ProgramTitle(const QString& program)
{
  return QFileInfo(program).completeBaseName();
}

TRevealCommand AltFileBrowserCommand(const QString& path)
{
  TRevealCommand command;
  command.program = g_altFileBrowser.qString();
  bool placed = false;
  // The line is split before the path goes in, so a path with spaces stays one argument: "-s %1"
  // with "/a b" gives "-s" and "/a b".
  for (QString argument : QProcess::splitCommand(g_altFileBrowserCmdLine)) {
    if (argument.contains(QLatin1String("%1"))) {
      argument.replace(QLatin1String("%1"), path);
      placed = true;
    }
    command.arguments << argument;
  }
  // A command line without the placeholder, even an empty one, still gets the path as its last
  // argument.
  if (!placed)
    command.arguments << path;
  return command;
}

bool RevealInExplorer(const QString& path)
{
  if (path.isEmpty())
    return false;
  // If the program is not executable or does not start, control falls through to the desktop's
  // file manager.
  if (g_useAltFileBrowser && QFileInfo(g_altFileBrowser.qString()).isExecutable()) {
    const TRevealCommand command = AltFileBrowserCommand(path);
    if (QProcess::startDetached(command.program, command.arguments))
      return true;
  }
  const QFileInfo info(path);
  // For a file its containing folder is opened, not the file; a path that does not exist is
  // treated the same way.
  const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
  return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
