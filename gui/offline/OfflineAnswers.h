#pragma once
// The audio-file editor's tool commands that offline processing answers:
// the dialogs it has and the sample-rate conversion; every other request
// goes on to the answer installed before.
void InstallOfflineAnswers();
void RemoveOfflineAnswers();
