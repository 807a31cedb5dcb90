#pragma once

class IControllableParameterProxy;
class TRemoteControlManager;

// Remote control's answers to the layers below: what the application object
// and the views tell the remote-control devices (modifiers, parameter
// changes, the transport, the 10 ms tick, the shutdown) and what plug-in
// hosting asks (the studio EQ, the steps of a parameter's range). Install
// puts the program's MIDI ports on the ALSA sequencer.
void InstallRemoteControlAnswers();
void RemoveRemoteControlAnswers();

// The object that carries out the parameters of the views (scrolling and
// zooming; target kind 2), which the windows above provide; none by default.
void SetRemoteControlWorkspace(IControllableParameterProxy* workspace);

// The program's one manager; it exists from the install to the removal.
TRemoteControlManager* RemoteControlManager();
// Registers the built-in parameters and brings the devices of the active
// entries online (after the main window restored its layout).
void StartRemoteControlSupport();
