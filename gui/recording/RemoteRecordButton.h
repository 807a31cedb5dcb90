#pragma once

class TRemoteControlManager;

// Makes the record window the owner of the remote-control parameter
// "Record": a controller's record button starts the take in the open
// window or stops the one running, whichever window has the focus (the
// user is at the controller, not at the keyboard), opens the window when
// it is not shown, and its light is on while a take runs.
void AttachRemoteRecordButton(TRemoteControlManager& manager);
