#pragma once

// The dialogs of the audio-file document: the headerless-file question, the
// save and template dialogs.
void InstallDocumentDialogAnswers();
// Puts every hook that InstallDocumentDialogAnswers() answered back to its
// neutral answer; registrations stay, their owners end them.
void RemoveDocumentDialogAnswers();
