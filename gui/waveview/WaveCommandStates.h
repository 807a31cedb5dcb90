#pragma once
// The states of the main window's commands follow the audio file the user
// works on: while one of its views is the active one, the document's
// signals (and those of the view's main control and scene) re-ask the
// commands they affect in the main window's registry.

class TView;
class TWave;

// Connects the document's signals, and those of the view's main control and
// scene when it is an audio-file view, to the commands they re-ask;
// disconnecting drops those connections again.
void ConnectWaveCommandStates(TWave& document, TView* view);
void DisconnectWaveCommandStates(TWave& document, TView* view);

// From now on the command states follow the active audio-file view of the
// relay (TWaveSignaler), and a new visible range re-asks the scroll
// commands; stopping ends that. Main thread.
void FollowActiveWaveCommandStates();
void StopFollowingWaveCommandStates();
