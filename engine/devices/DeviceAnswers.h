#pragma once

// The devices answer the audio-file document (its recording).
void InstallDeviceAnswers();
// Puts every hook that InstallDeviceAnswers() answered back to its neutral
// answer; registrations stay, their owners end them.
void RemoveDeviceAnswers();

class TPlaybackDevice;
// The program's playback device, which it hands the device thread when it
// starts it: the source the thread streams through and the device the
// playback engine plays to.
TPlaybackDevice& ProgramPlaybackDevice();
