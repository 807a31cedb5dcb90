#pragma once

// The missing-files dialog answers the montage reader's question for
// replacements of the media files it could not find.
void InstallMissingFilesAnswers();
// Puts the question back to its neutral answer.
void RemoveMissingFilesAnswers();
