#pragma once

// The shared widgets answer the shell's images and the formats' sample-rate
// menu.
void InstallWidgetAnswers();
// Puts every hook that InstallWidgetAnswers() answered back to its neutral
// answer; registrations stay, their owners end them.
void RemoveWidgetAnswers();
