#pragma once

// The preferences' answers to the layers below: the editor's defaults the
// documents read, and the long-task sound of the application shell.
void InstallPreferencesAnswers();
void RemovePreferencesAnswers();
