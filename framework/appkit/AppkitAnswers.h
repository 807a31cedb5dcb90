#pragma once

// The Qt extension layer answers the core layer: whether an existing file
// may be replaced is the platform's question box.
void InstallAppkitAnswers();
// Puts every hook that InstallAppkitAnswers() answered back to its neutral
// answer.
void RemoveAppkitAnswers();
