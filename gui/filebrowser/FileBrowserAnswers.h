#pragma once

// The file browser answers the shell (its caches, its end) and the main
// window's tool windows, the markers window among them.
void InstallFileBrowserAnswers();
// Puts every hook that InstallFileBrowserAnswers() answered back to its
// neutral answer; registrations stay, their owners end them.
void RemoveFileBrowserAnswers();
