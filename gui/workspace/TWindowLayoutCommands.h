/*
 * Declares the slots behind the layout and tool window commands. Commands find their slot by its
 * name through Qt's meta-object, so a slot's name and its single registry parameter are part of
 * the contract: renaming one cuts its command off without a compile error. Some slots apply a
 * layout, some toggle one window by name, and the inline ones at the end leave the layout alone.
 */
#pragma once

#include "gui/workspace/TWorkspaceCommandFamily.h"

// The main window's commands that lay it out and show or hide its tool windows.
class TWindowLayoutCommands : public TWorkspaceCommandFamily
{
  Q_OBJECT
public:
  using TWorkspaceCommandFamily::TWorkspaceCommandFamily;

public slots:
  void _ActLayoutDefault(const TActionRegistry* registry);
  void _ActLayoutComplete(const TActionRegistry* registry);
  void _ActLayoutSmallLaptop(const TActionRegistry* registry);
  void _ActLayoutMiniLaptop(const TActionRegistry* registry);
  // Takes no layout name: it applies the minimal layout to the window's dock site and edit area.
  void _ActLayoutNoToolWindow(const TActionRegistry* registry);
  void _ActShowMarkerControl(const TActionRegistry* registry);
  void _ActShowClipList(const TActionRegistry* registry);
  void _ActShowMontageEffects(const TActionRegistry* registry);
  void _ActShowNotes(const TActionRegistry* registry);
  void _ActShowSampleAttributes(const TActionRegistry* registry);
  void _ActShowFileBrowser(const TActionRegistry* registry);
  void _ActShowMetaData(const TActionRegistry* registry);
  void _ActShowMasterSection(const TActionRegistry* registry);
  // The tool windows that do not exist (yet): their commands stay disabled.
  void _ActShowMontageFiles(const TActionRegistry* r);
  void _ActShowHistory(const TActionRegistry* r);
  void _ActShowClipEditor(const TActionRegistry* r);
  void _ActShowNavigator(const TActionRegistry* r);
  // Toggles "XFadeWindow".
  void _ActShowMontageWaveMatchingControl(const TActionRegistry* r);
  void _ActShowCdTracks(const TActionRegistry* r);
  void _ActShowGroups(const TActionRegistry* r);
  void _ActShowErrorCorrection(const TActionRegistry* r);
  void _ActShowSpectrumEditor(const TActionRegistry* r);
  void _ActShowLog(const TActionRegistry* r);
  // TTabPanelFactory does make this window, as it does those of the three _ActAudio slots below.
  void _ActShowBackgroundTasks(const TActionRegistry* r);
  void _ActShowProject(const TActionRegistry* r);
  void _ActShowWatchFolders(const TActionRegistry* r);
  void _ActShowBatchPlugins(const TActionRegistry* r);
  void _ActAudioLevelMeter(const TActionRegistry* r);
  void _ActAudioSpectroscope(const TActionRegistry* r);
  void _ActAudioOscilloscope(const TActionRegistry* r);
  // Closes or reveals an already registered master section panel, and does nothing when there is
  // none; _ActShowMasterSection goes through ToggleToolWindow instead.
  void _ActShowHideMasterSection(const TActionRegistry* r);
  // Layouts that have no arrangement of their own: they change nothing.
  void _ActLayoutCd(const TActionRegistry* r) { NoLayout(r); }
  void _ActLayoutAudioEditing(const TActionRegistry* r) { NoLayout(r); }
  void _ActLayoutAudioAnalysis(const TActionRegistry* r) { NoLayout(r); }
  void _ActLayoutRadioWorks(const TActionRegistry* r) { NoLayout(r); }
  void _ActLayoutHugeSceen(const TActionRegistry* r) { NoLayout(r); }
  void _ActLayout2Screens(const TActionRegistry* r) { NoLayout(r); }
  void _ActLayout3Screens(const TActionRegistry* r) { NoLayout(r); }

private:
  // Static because it needs only the registry, not Window().
  static void NoLayout(const TActionRegistry* r);
};
