#pragma once

// The devices answer playback and the shell: the streaming engine between
// playback and the device, the recorder.
void InstallDeviceAnswers();
// Puts every hook that InstallDeviceAnswers() answered back to its neutral
// answer; registrations stay, their owners end them.
void RemoveDeviceAnswers();

class IStreamingEngineSource;
// The process-wide streaming engine, which the program hands the device
// thread when it starts it.
IStreamingEngineSource* ProgramStreamingEngine();
