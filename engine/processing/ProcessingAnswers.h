#pragma once

// Playback answers the documents and the audio files: the audio engine
// becomes a global object, documents and files play through the playback
// engine.
void InstallProcessingAnswers();
// Puts every hook that InstallProcessingAnswers() answered back to its
// neutral answer; registrations stay, their owners end them.
void RemoveProcessingAnswers();
