#pragma once
// The audio-file editor's tool commands that offline processing answers,
// registered with the editor's services: the dialogs it has and the
// sample-rate conversion.
void InstallOfflineAnswers();
void RemoveOfflineAnswers();
