#pragma once

// The dialogs of the audio file formats: the Layer 2 encoding settings and
// the generic tag editor; the questions that model code asks the user.
void InstallFormatDialogAnswers();
// Puts every hook that InstallFormatDialogAnswers() answered back to its
// neutral answer; registrations stay, their owners end them.
void RemoveFormatDialogAnswers();
