#pragma once
// The one fake of the main window's start-up steps: none of them starts a
// device or a thread; each is noted by name, in order. Set for its lifetime;
// the steps set before come back when it goes.
#include "gui/workspace/WorkspaceStartUp.h"

#include <QStringList>

class TFakeWorkspaceStartUp
{
public:
  TFakeWorkspaceStartUp()
  {
    TWorkspaceStartUpSteps& s = WorkspaceStartUpSteps();
    s.switchMetersToPlayback = Noting("meters");
    s.createPlaybackCommandThread = Noting("playback thread");
    s.initZeltranoService = Noting("sequencer link");
    s.recoverLostRecordings = Noting("recover");
    s.startAudioDeviceEngine = Noting("device engine");
    s.ensureAudioDevice = Noting("device");
    s.bringRemoteDevicesOnline = Noting("remote");
    s.loadLastMasterSectionPreset = Noting("master preset");
  }
  ~TFakeWorkspaceStartUp() { WorkspaceStartUpSteps() = m_saved; }
  TFakeWorkspaceStartUp(const TFakeWorkspaceStartUp&) = delete;
  TFakeWorkspaceStartUp& operator=(const TFakeWorkspaceStartUp&) = delete;

  QStringList steps;

private:
  std::function<void()> Noting(const char* name)
  {
    return [this, name] { steps << QString::fromLatin1(name); };
  }

  const TWorkspaceStartUpSteps m_saved = WorkspaceStartUpSteps();
};
