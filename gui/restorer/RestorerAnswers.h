#pragma once
// The audio-file editor's restoration commands: the dialog
// ("ActWaveformRestorer") and the corrections by method id
// ("ActApplySpecificCorrection2", "ActCorrectSamples"), registered with the
// editor's services, and the correction methods of the ribbon's correction
// menu.
void InstallRestorerAnswers();
void RemoveRestorerAnswers();
