#pragma once
// The audio-file editor's loop commands ("ActXFadeLooper",
// "ActLoopToneEq") that the loop tools answer; every other request goes on
// to the answer installed before.
void InstallLoopAnswers();
void RemoveLoopAnswers();
