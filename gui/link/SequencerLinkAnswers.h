#pragma once

// The sequencer link's answers to the ribbon, the audio editor, the device
// thread's driver request and the main window's start-up; its end goes with the application's quitting.
void InstallSequencerLinkAnswers();
void RemoveSequencerLinkAnswers();
