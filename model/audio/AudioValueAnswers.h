#pragma once

// The audio value types answer their own refusals of marker edits with stop
// boxes of the Qt extension layer.
void InstallAudioValueAnswers();
// Puts every hook that InstallAudioValueAnswers() answered back to its
// neutral answer; registrations stay, their owners end them.
void RemoveAudioValueAnswers();
