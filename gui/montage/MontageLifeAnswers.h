#pragma once

// The dialogs of the montage's life: the rate of a new montage, and the
// audio-file editor's "Create Audio Montage from Audio File", whose
// montage is shown in the edit area.
void InstallMontageLifeAnswers();
void RemoveMontageLifeAnswers();
