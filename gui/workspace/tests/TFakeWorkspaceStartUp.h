#pragma once
// The one fake of the main window's start-up steps: none of them starts a
// device or a thread; each is noted by name, in order. Installed for its
// lifetime.
#include "gui/workspace/WorkspaceStartUp.h"

#include <QStringList>

class TFakeWorkspaceStartUp : public IWorkspaceStartUp
{
public:
  void SwitchMetersToPlayback() override { steps << "meters"; }
  void CreatePlaybackCommandThread() override { steps << "playback thread"; }
  void InitZeltranoService() override { steps << "sequencer link"; }
  void RecoverLostRecordings() override { steps << "recover"; }
  void StartAudioDeviceEngine() override { steps << "device engine"; }
  void EnsureAudioDevice() override { steps << "device"; }
  void BringRemoteDevicesOnline() override { steps << "remote"; }
  void LoadLastMasterSectionPreset() override { steps << "master preset"; }

  QStringList steps;

private:
  TScopedHook<THook<IWorkspaceStartUp>> m_installed{g_workspaceStartUp, this};
};
