#pragma once

// The markers window makes markers in the focused audio-file view.
void InstallMarkersAnswers();
// Puts every hook that InstallMarkersAnswers() answered back to its neutral
// answer; registrations stay, their owners end them.
void RemoveMarkersAnswers();
