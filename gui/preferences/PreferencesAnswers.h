#pragma once

// The preferences' answers to the layers below: the editor's defaults the
// documents read.
void InstallPreferencesAnswers();
void RemovePreferencesAnswers();
