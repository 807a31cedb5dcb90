// The commands that lay the main window out and show or hide its tool windows.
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

void TMainWorkspace::_ActLayoutDefault(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  ResetWindowLayout();
}

void TMainWorkspace::_ActLayoutComplete(const TActionRegistry* registry)
{
  if (!registry || registry->IsExecuteContext(true))
    ApplyFactoryLayout("complete");
}

void TMainWorkspace::_ActLayoutSmallLaptop(const TActionRegistry* registry)
{
  if (!registry || registry->IsExecuteContext(true))
    ApplyFactoryLayout("laptop");
}

void TMainWorkspace::_ActLayoutMiniLaptop(const TActionRegistry* registry)
{
  if (!registry || registry->IsExecuteContext(true))
    ApplyFactoryLayout("mini_laptop");
}

void TMainWorkspace::_ActLayoutNoToolWindow(const TActionRegistry* registry)
{
  if (!registry || registry->IsExecuteContext(true))
    ApplyMinimalLayout(*DockSite(), m_editArea);
}

void TMainWorkspace::_ActShowMarkerControl(const TActionRegistry* r)
{
  ToggleToolWindow(r, "MarkersWindow");
}

void TMainWorkspace::_ActShowClipList(const TActionRegistry* r)
{
  ToggleToolWindow(r, "ClipListWindow");
}

void TMainWorkspace::_ActShowMontageEffects(const TActionRegistry* r)
{
  ToggleToolWindow(r, "MontageEffectsWindow");
}

void TMainWorkspace::_ActShowNotes(const TActionRegistry* r)
{
  ToggleToolWindow(r, "NotesWindow");
}

void TMainWorkspace::_ActShowSampleAttributes(const TActionRegistry* r)
{
  ToggleToolWindow(r, "SampleAttributesWindow");
}

void TMainWorkspace::_ActShowFileBrowser(const TActionRegistry* r)
{
  ToggleToolWindow(r, "FileBrowserWindow");
}

void TMainWorkspace::_ActShowMetaData(const TActionRegistry* r)
{
  ToggleToolWindow(r, "MetaDataWindow");
}

void TMainWorkspace::_ActShowMasterSection(const TActionRegistry* r)
{
  ToggleToolWindow(r, "MasterSectionWindow");
}

void TMainWorkspace::_ActShowMontageFiles(const TActionRegistry* r)
{
  ToggleToolWindow(r, "MontageFilesWindow");
}

void TMainWorkspace::_ActShowHistory(const TActionRegistry* r)
{
  ToggleToolWindow(r, "HistoryWindow");
}

void TMainWorkspace::_ActShowClipEditor(const TActionRegistry* r)
{
  ToggleToolWindow(r, "ClipEditorWindow");
}

void TMainWorkspace::_ActShowNavigator(const TActionRegistry* r)
{
  ToggleToolWindow(r, "NavigatorWindow");
}

void TMainWorkspace::_ActShowMontageWaveMatchingControl(const TActionRegistry* r)
{
  ToggleToolWindow(r, "XFadeWindow");
}

void TMainWorkspace::_ActShowCdTracks(const TActionRegistry* r)
{
  ToggleToolWindow(r, "CdTracksWindow");
}

void TMainWorkspace::_ActShowGroups(const TActionRegistry* r)
{
  ToggleToolWindow(r, "MontageGroupWindow");
}

void TMainWorkspace::_ActShowErrorCorrection(const TActionRegistry* r)
{
  ToggleToolWindow(r, "ErrorCorrectionWindow");
}

void TMainWorkspace::_ActShowSpectrumEditor(const TActionRegistry* r)
{
  ToggleToolWindow(r, "SpectrumEditorWindow");
}

void TMainWorkspace::_ActShowLog(const TActionRegistry* r)
{
  ToggleToolWindow(r, "LogWindow");
}

void TMainWorkspace::_ActShowBackgroundTasks(const TActionRegistry* r)
{
  ToggleToolWindow(r, "BackgroundTaskWindow");
}

void TMainWorkspace::_ActShowProject(const TActionRegistry* r)
{
  ToggleToolWindow(r, "ProjectWindow");
}

void TMainWorkspace::_ActShowWatchFolders(const TActionRegistry* r)
{
  ToggleToolWindow(r, "WatchFoldersWindow");
}

void TMainWorkspace::_ActShowBatchPlugins(const TActionRegistry* r)
{
  ToggleToolWindow(r, "PluginsWindow");
}

void TMainWorkspace::_ActAudioLevelMeter(const TActionRegistry* r)
{
  ToggleToolWindow(r, "LevelMeterWindow");
}

void TMainWorkspace::_ActAudioSpectroscope(const TActionRegistry* r)
{
  ToggleToolWindow(r, "SpectroscopeWindow");
}

void TMainWorkspace::_ActAudioOscilloscope(const TActionRegistry* r)
{
  ToggleToolWindow(r, "OscilloscopeWindow");
}

void TMainWorkspace::NoLayout(const TActionRegistry* r)
{
  if (r)
    r->IsExecuteContext(true);
}

void TMainWorkspace::_ActShowHideMasterSection(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  TAbstractTabPanel* panel = g_windowManager->RegisteredTabPanel("MasterSectionWindow");
  if (!panel)
    return;
  if (panel->isVisible())
    g_windowManager->ClosePanel("MasterSectionWindow");
  else
    g_windowManager->RevealToolPanel("MasterSectionWindow", 0);
}
