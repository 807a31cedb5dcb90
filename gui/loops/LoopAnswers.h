#pragma once
// The audio-file editor's loop commands ("ActXFadeLooper",
// "ActLoopToneEq"), which the loop tools register with the editor's
// services.
void InstallLoopAnswers();
void RemoveLoopAnswers();
