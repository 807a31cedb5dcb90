#pragma once

// The metadata inside WAVE files answers the audio files below it: the
// sequencer projects are known by their iXML chunk.
void InstallRiffMetadataAnswers();
// Puts every hook that InstallRiffMetadataAnswers() answered back to its
// neutral answer; registrations stay, their owners end them.
void RemoveRiffMetadataAnswers();
