#pragma once

// The sequencer link's answers to the ribbon, the audio editor and the main
// window's start-up; its end goes with the application's quitting.
void InstallSequencerLinkAnswers();
void RemoveSequencerLinkAnswers();
