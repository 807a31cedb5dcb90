#pragma once

// The meters take the audio that playback writes: the playback stream's
// meter hook is answered by the application-wide meter manager.
void InstallMeterAnswers();
// Puts the hook back to its neutral answer.
void RemoveMeterAnswers();
