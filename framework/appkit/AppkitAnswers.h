#pragma once

// The Qt extension layer answers the core layer: whether an existing file
// may be replaced is the platform's question box; the document views come
// from the makers the view subsystems register.
void InstallAppkitAnswers();
// Puts every hook that InstallAppkitAnswers() answered back to its neutral
// answer; registrations stay, their owners end them.
void RemoveAppkitAnswers();
