#pragma once

// The ribbon answers the main window and the documents: the bars of the edit
// area, the names of new markers, the clip envelope presets.
void InstallRibbonAnswers();
// Puts every hook that InstallRibbonAnswers() answered back to its neutral
// answer; registrations stay, their owners end them.
void RemoveRibbonAnswers();
