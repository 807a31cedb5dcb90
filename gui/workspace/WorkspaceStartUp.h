#pragma once

#include "foundation/base/THook.h"

// The steps of the main window's start-up that belong to the engines and
// services above the workspace (meters, playback, audio device, sequencer
// link, remote control, master section). Each does nothing until its
// subsystem answers; the main window calls them in its fixed order.
class IWorkspaceStartUp
{
public:
  virtual ~IWorkspaceStartUp() = default;
  // Before the layout restore.
  virtual void SwitchMetersToPlayback() {}
  virtual void CreatePlaybackCommandThread() {}
  // After it.
  virtual void InitZeltranoService() {}
  virtual void RecoverLostRecordings() {}
  virtual void StartAudioDeviceEngine() {}
  virtual void EnsureAudioDevice() {}
  virtual void BringRemoteDevicesOnline() {}
  virtual void LoadLastMasterSectionPreset() {}
};

extern THook<IWorkspaceStartUp> g_workspaceStartUp;
