#pragma once

class TInteractionAnswer;

// The dialogs of the audio-file document: the headerless-file question, the
// save and template dialogs.
void InstallDocumentDialogAnswers();
// Puts every hook that InstallDocumentDialogAnswers() answered back to its
// neutral answer and takes its dialogs off the interaction service;
// registrations stay, their owners end them.
void RemoveDocumentDialogAnswers();

// Registers the save and template dialogs for their requests.
void AddDocumentDialogEditors(TInteractionAnswer& answer);
