#pragma once

// The ribbon answers the documents: the names of new markers and the clip
// envelope presets.
void InstallRibbonAnswers();
// Puts every hook that InstallRibbonAnswers() answered back to its neutral
// answer; registrations stay, their owners end them.
void RemoveRibbonAnswers();
