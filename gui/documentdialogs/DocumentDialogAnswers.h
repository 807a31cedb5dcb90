#pragma once

class TInteractionAnswer;

// The dialogs of the audio-file document: the headerless-file question, the
// save and template dialogs.
void InstallDocumentDialogAnswers();
// Takes its dialogs off the interaction service and stops showing the
// notices; registrations stay, their owners end them.
void RemoveDocumentDialogAnswers();

// Registers the save, template and headerless-file dialogs for their
// requests.
void AddDocumentDialogEditors(TInteractionAnswer& answer);
