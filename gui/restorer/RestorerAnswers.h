#pragma once
// The audio-file editor's restoration commands: the dialog
// ("ActWaveformRestorer") and the corrections by method id
// ("ActApplySpecificCorrection2", "ActCorrectSamples"); every other
// request goes on to the answer installed before.
void InstallRestorerAnswers();
void RemoveRestorerAnswers();
