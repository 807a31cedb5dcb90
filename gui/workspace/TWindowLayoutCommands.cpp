/*
 * Serves the layout and tool window commands by passing them to the main window or the window
 * manager. The slots that apply a layout ask the registry themselves and go on only when it
 * answers true or is null. The tool window toggles leave that to ToggleToolWindow, handing it the
 * registry along with the window's name. _ActShowHideMasterSection is the exception: it asks the
 * registry and then works on the registered panel directly.
 */
#include "gui/workspace/TWindowLayoutCommands.h"

#include "gui/appkit/TAbstractTabPanel.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/workspace/FactoryLayouts.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TMainWorkspace.h"

// Restores through ResetWindowLayout, not by a layout name as the next three slots do.
void TWindowLayoutCommands::_ActLayoutDefault(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  Window().ResetWindowLayout();
}

// The text is the key by which ApplyFactoryLayout finds the arrangement, so it has to change
// together with the layouts' own names.
void TWindowLayoutCommands::_ActLayoutComplete(const TActionRegistry* registry)
{
  if (!registry || registry->IsExecuteContext(true))
    Window().ApplyFactoryLayout("complete");
}

void TWindowLayoutCommands::_ActLayoutSmallLaptop(const TActionRegistry* registry)
{
  if (!registry || registry->IsExecuteContext(true))
    Window().ApplyFactoryLayout("laptop");
}

void TWindowLayoutCommands::_ActLayoutMiniLaptop(const TActionRegistry* registry)
{
  if (!registry || registry->IsExecuteContext(true))
    Window().ApplyFactoryLayout("mini_laptop");
}

// Works on the dock site and edit area directly instead of by layout name; the dock site is
// dereferenced, so it must exist by the time the command runs.
void TWindowLayoutCommands::_ActLayoutNoToolWindow(const TActionRegistry* registry)
{
  if (!registry || registry->IsExecuteContext(true))
    ApplyMinimalLayout(*Window().DockSite(), Window().EditArea());
}

// The registry is passed on unasked, even when null. The name must match TTabPanelFactory's list
// letter for letter, or the factory makes no window for it; this holds for the other toggles too.
void TWindowLayoutCommands::_ActShowMarkerControl(const TActionRegistry* r)
{
  Window().ToggleToolWindow(r, "MarkersWindow");
}

void TWindowLayoutCommands::_ActShowClipList(const TActionRegistry* r)
{
  Window().ToggleToolWindow(r, "ClipListWindow");
}

void TWindowLayoutCommands::_ActShowMontageEffects(const TActionRegistry* r)
{
  Window().ToggleToolWindow(r, "MontageEffectsWindow");
}

void TWindowLayoutCommands::_ActShowNotes(const TActionRegistry* r)
{
  Window().ToggleToolWindow(r, "NotesWindow");
}

void TWindowLayoutCommands::_ActShowSampleAttributes(const TActionRegistry* r)
{
  Window().ToggleToolWindow(r, "SampleAttributesWindow");
}

void TWindowLayoutCommands::_ActShowFileBrowser(const TActionRegistry* r)
{
  Window().ToggleToolWindow(r, "FileBrowserWindow");
}

void TWindowLayoutCommands::_ActShowMetaData(const TActionRegistry* r)
{
  Window().ToggleToolWindow(r, "MetaDataWindow");
}

// Takes the common toggle path, while _ActShowHideMasterSection handles the same window through
// the window manager.
void TWindowLayoutCommands::_ActShowMasterSection(const TActionRegistry* r)
{
  Window().ToggleToolWindow(r, "MasterSectionWindow");
}

// "MontageFilesWindow" is not among the names TTabPanelFactory makes, so the factory returns a
// panel for it only if one is already registered.
void TWindowLayoutCommands::_ActShowMontageFiles(const TActionRegistry* r)
{
  Window().ToggleToolWindow(r, "MontageFilesWindow");
}

void TWindowLayoutCommands::_ActShowHistory(const TActionRegistry* r)
{
  Window().ToggleToolWindow(r, "HistoryWindow");
}

void TWindowLayoutCommands::_ActShowClipEditor(const TActionRegistry* r)
{
  Window().ToggleToolWindow(r, "ClipEditorWindow");
}

void TWindowLayoutCommands::_ActShowNavigator(const TActionRegistry* r)
{
  Window().ToggleToolWindow(r, "NavigatorWindow");
}

// The window's name, "XFadeWindow", does not follow from the slot's name, so search for the string
// when tracing this command.
void TWindowLayoutCommands::_ActShowMontageWaveMatchingControl(const TActionRegistry* r)
{
  Window().ToggleToolWindow(r, "XFadeWindow");
}

void TWindowLayoutCommands::_ActShowCdTracks(const TActionRegistry* r)
{
  Window().ToggleToolWindow(r, "CdTracksWindow");
}

void TWindowLayoutCommands::_ActShowGroups(const TActionRegistry* r)
{
  Window().ToggleToolWindow(r, "MontageGroupWindow");
}

void TWindowLayoutCommands::_ActShowErrorCorrection(const TActionRegistry* r)
{
  Window().ToggleToolWindow(r, "ErrorCorrectionWindow");
}

void TWindowLayoutCommands::_ActShowSpectrumEditor(const TActionRegistry* r)
{
  Window().ToggleToolWindow(r, "SpectrumEditorWindow");
}

void TWindowLayoutCommands::_ActShowLog(const TActionRegistry* r)
{
  Window().ToggleToolWindow(r, "LogWindow");
}

// Unlike the windows of the slots just before and after it, this one is in TTabPanelFactory's list
// and can be made on request.
void TWindowLayoutCommands::_ActShowBackgroundTasks(const TActionRegistry* r)
{
  Window().ToggleToolWindow(r, "BackgroundTaskWindow");
}

void TWindowLayoutCommands::_ActShowProject(const TActionRegistry* r)
{
  Window().ToggleToolWindow(r, "ProjectWindow");
}

void TWindowLayoutCommands::_ActShowWatchFolders(const TActionRegistry* r)
{
  Window().ToggleToolWindow(r, "WatchFoldersWindow");
}

void TWindowLayoutCommands::_ActShowBatchPlugins(const TActionRegistry* r)
{
  Window().ToggleToolWindow(r, "PluginsWindow");
}

// The level meter, spectroscope and oscilloscope windows are all in TTabPanelFactory's list.
void TWindowLayoutCommands::_ActAudioLevelMeter(const TActionRegistry* r)
{
  Window().ToggleToolWindow(r, "LevelMeterWindow");
}

void TWindowLayoutCommands::_ActAudioSpectroscope(const TActionRegistry* r)
{
  Window().ToggleToolWindow(r, "SpectroscopeWindow");
}

void TWindowLayoutCommands::_ActAudioOscilloscope(const TActionRegistry* r)
{
  Window().ToggleToolWindow(r, "OscilloscopeWindow");
}

// The registry is still asked, as for other commands, but its answer is dropped: whether true or
// false, the layout stays as it is.
void TWindowLayoutCommands::NoLayout(const TActionRegistry* r)
{
  if (r)
    r->IsExecuteContext(true);
}

void TWindowLayoutCommands::_ActShowHideMasterSection(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  TAbstractTabPanel* panel = g_windowManager->RegisteredTabPanel("MasterSectionWindow");
  // This command never makes the window; while no panel is registered under the name it does
  // nothing.
  if (!panel)
    return;
  // isVisible is also false when a parent widget is hidden, so a panel inside a hidden parent is
  // revealed, not closed.
  if (panel->isVisible())
    g_windowManager->ClosePanel("MasterSectionWindow");
  else
    g_windowManager->RevealToolPanel("MasterSectionWindow", 0);
}
