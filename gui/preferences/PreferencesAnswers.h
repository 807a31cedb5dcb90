#pragma once

// The preferences' answers to the layers below: the RMS convention of the
// level texts, and the long-task sound of the application shell.
void InstallPreferencesAnswers();
void RemovePreferencesAnswers();
