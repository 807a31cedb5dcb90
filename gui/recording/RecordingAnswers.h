#pragma once

// The failures the recorder meets on its thread, after the command that
// started it returned, are shown on the main thread.
void InstallRecordingAnswers();
// Ends what InstallRecordingAnswers() connected.
void RemoveRecordingAnswers();
