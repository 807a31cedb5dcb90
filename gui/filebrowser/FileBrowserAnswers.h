#pragma once

// The file browser answers the shell: its caches, its end.
void InstallFileBrowserAnswers();
// Puts every hook that InstallFileBrowserAnswers() answered back to its
// neutral answer; registrations stay, their owners end them.
void RemoveFileBrowserAnswers();
