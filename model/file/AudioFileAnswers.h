#pragma once

// The audio-file log hears the core layer's file operations; the peak-file
// system becomes a global object.
void InstallAudioFileAnswers();
// Puts every hook that InstallAudioFileAnswers() answered back to its
// neutral answer; registrations stay, their owners end them.
void RemoveAudioFileAnswers();
