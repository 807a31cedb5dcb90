#pragma once

#include "gui/workspace/TWorkspaceCommandFamily.h"

// The main window's commands that open the preferences, each on the page of its setting.
class TPreferenceCommands : public TWorkspaceCommandFamily
{
  Q_OBJECT
public:
  using TWorkspaceCommandFamily::TWorkspaceCommandFamily;

public slots:
  // The Preferences page of the backstage view, on the page of each setting.
  void _ActEditPreferences(const TActionRegistry* r);
  void _ActEditGlobalPreferences(const TActionRegistry* r);
  void _ActAudioStreamingSettings(const TActionRegistry* r);
  void _ActEditShortcuts(const TActionRegistry* r);
  void _ActAudioPluginSettings(const TActionRegistry* r);
  void _ActRemoteControlDevices(const TActionRegistry* r);
  void _ActVariablesAndSnippets(const TActionRegistry* r);
  void _ActEditWavePreferences(const TActionRegistry* r);
  void _ActMontagePrefs(const TActionRegistry* r);
};
