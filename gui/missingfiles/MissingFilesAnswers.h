#pragma once

class TInteractionAnswer;

// The missing-files dialog answers the montage reader's request for
// replacements of the media files it could not find.
void InstallMissingFilesAnswers();
// Takes the dialog off the interaction service again.
void RemoveMissingFilesAnswers();

// Registers the missing-files dialog for the montage reader's request.
void AddMissingFilesEditor(TInteractionAnswer& answer);
