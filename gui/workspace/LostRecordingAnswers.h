#pragma once
// The start-up offer of recordings that a crash or a kill cut off: the
// question, the opening of an accepted take as a document, and the step of
// the main window's start-up that runs the offer.
void InstallLostRecordingAnswers();
void RemoveLostRecordingAnswers();
