// The commands of the file tab groups: splitting one, removing an empty one, new file groups.
#include "gui/workspace/TMainWorkspace.h"
#include "engine/meters/TAudioMeterManager.h"
#include "engine/processing/TPlaybackEngine.h"
#include "framework/appkit/CallSlotAsync.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TProject.h"
#include "framework/runtime/TAppNotices.h"
#include "framework/runtime/THiddenKeys.h"
#include "gui/appkit/ExternalPixmaps.h"
#include "gui/appkit/ScreenFit.h"
#include "gui/appkit/TAbstractTabPanel.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TApplication.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TDockSpace.h"
#include "gui/appkit/TFileTabGroup.h"
#include "gui/appkit/TGuiApplication.h"
#include "gui/appkit/TView.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/commands/MontageCommandTables.h"
#include "gui/commands/ShellCommandTables.h"
#include "gui/filebrowser/TFileBrowser.h"
#include "gui/masterwindow/TWindow.h"
#include "gui/ribbon/TRibbonControl.h"
#include "gui/transport/TDocumentTransportAnswer.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportCommands.h"
#include "gui/viewbase/TAudioObjectWidget.h"
#include "gui/widgets/ITimeRulerFormatSource.h"
#include "gui/workspace/DockFactories.h"
#include "gui/workspace/FactoryLayouts.h"
#include "gui/workspace/FileGroupMenu.h"
#include "gui/workspace/FocusedViews.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TWantedFilesReceiver.h"
#include "gui/workspace/ToolWindowCommands.h"
#include "gui/workspace/ToolWindowMaker.h"
#include "gui/workspace/ToolWindowTables.h"
#include "gui/workspace/WorkspaceCommandTables.h"
#include "gui/workspace/WorkspaceStartUp.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/audio/TAudioObject.h"
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimerEvent>

namespace {

// The file tab group that holds a widget; none for anything else.
TFileTabGroup* FileTabGroupOf(QObject* sender)
{
  for (auto* w = qobject_cast<QWidget*>(sender); w; w = w->parentWidget())
    if (auto* group = qobject_cast<TFileTabGroup*>(w))
      return group;
  return nullptr;
}

} // namespace

void TMainWorkspace::_RemoveTabGroup()
{
  TFileTabGroup* group = FileTabGroupOf(sender());
  if (!group)
    return;
  if (g_windowManager->IsAreaMaximized(group))
    g_windowManager->ToggleMaximizedState(group);
  m_editArea->RemoveTabGroupIfEmpty(group);
}

void TMainWorkspace::_ActSplitVertically(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  if (TFileTabGroup* group = FileTabGroupOf(sender()))
    m_editArea->_SplitVertically(group);
}

void TMainWorkspace::_ActSplitHorizontally(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  if (TFileTabGroup* group = FileTabGroupOf(sender()))
    m_editArea->_SplitHorizontally(group);
}

void TMainWorkspace::_ActNewFileGroupAsActiveFileGroup(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  m_editArea->_NewAsActiveFileGroup();
}

void TMainWorkspace::_ActNewFileGroupSingleTabGroup(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  m_editArea->_NewSingleTabGroup();
}

void TMainWorkspace::_ActNewFileGroupTwoTabGroupsHorz(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  m_editArea->_NewTwoTabGroupsHorz();
}

void TMainWorkspace::_ActNewFileGroupTwoTabGroupsVert(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  m_editArea->_NewTwoTabGroupsVert();
}

void TMainWorkspace::_ActNewFileGroupThreeTabGroupsHorz(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  m_editArea->_NewThreeTabGroupsHorz();
}

void TMainWorkspace::_ActNewFileGroupThreeTabGroupsVert(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  m_editArea->_NewThreeTabGroupsVert();
}

void TMainWorkspace::_ActNewFileGroupThreeTabGroupsExt(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  m_editArea->_NewThreeTabGroupsExt();
}
