#pragma once

class TRemoteControlManager;

// The parameters that carry out their own changes (target kind 1) are
// carried out by the main window's command named "Act" and the parameter's
// name ("StartPlayback" by "ActStartPlayback"), when there is one: a
// control's press runs it, and a checkable command answers its state for
// the feedback. The AI knob's parameters and its lock act at the mouse, and the views'
// parameters (target kind 2) go to the main window's active view.
void AttachRemoteCommandParameters(TRemoteControlManager& manager);

// The start-up step after the main window's layout: the devices come online
// with the commands attached.
void StartRemoteControlUi();
