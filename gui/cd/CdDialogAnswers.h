#pragma once

// The CD dialogs that answer the questions of the layers below: how a cue
// sheet is imported as a montage.
void InstallCdDialogAnswers();
void RemoveCdDialogAnswers();
