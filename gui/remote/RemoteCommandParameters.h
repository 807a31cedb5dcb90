#pragma once

class TRemoteControlManager;

// The transport's parameters of the remote control carried out by the main
// window's commands ("StartPlayback" by "ActStartPlayback" and so on), with
// the loop's command answering the loop's state for the feedback.
void AttachRemoteCommandParameters(TRemoteControlManager& manager);

// The start-up step after the main window's layout: the devices come online
// with the commands attached.
void StartRemoteControlUi();
