#pragma once

// The metadata inside WAVE files: the markers read when a document opens,
// the metadata written on save, the sequencer projects known by their iXML
// chunk.
void InstallRiffMetadataAnswers();
// Puts every hook that InstallRiffMetadataAnswers() answered back to its
// neutral answer; registrations stay, their owners end them.
void RemoveRiffMetadataAnswers();
