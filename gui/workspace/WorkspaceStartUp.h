#pragma once

#include <functional>

// The steps of the main window's start-up that belong to the engines and
// services beside the window (meters, playback, audio device, sequencer
// link, remote control, master section, the offer of lost recordings). Each
// subsystem sets its step in its install function and clears it in its
// removal; a step not set does nothing. The main window runs them in its
// fixed order. Main thread.
struct TWorkspaceStartUpSteps
{
  // Before the layout restore.
  std::function<void()> switchMetersToPlayback;
  std::function<void()> createPlaybackCommandThread;
  // After it.
  std::function<void()> initZeltranoService;
  std::function<void()> recoverLostRecordings;
  std::function<void()> startAudioDeviceEngine;
  std::function<void()> ensureAudioDevice;
  std::function<void()> bringRemoteDevicesOnline;
  std::function<void()> loadLastMasterSectionPreset;
};

// The program's one set.
TWorkspaceStartUpSteps& WorkspaceStartUpSteps();
// Runs the step when it is set.
void RunStartUpStep(const std::function<void()>& step);
