#pragma once

// Handing the audio device to other applications: while the program is not
// active (when the audio connection settings ask for it), and on request of
// the audio connection dialog; and the device's own control panel.

// Called by the application object when it becomes active or inactive.
void OptionallyReleaseAudioDevice(bool applicationActive);
void ReleaseAudioDeviceIfAny();
void OpenAudioControlPanel(int loadedDevice);
