#pragma once

// The backstage answers the shell: the recent-files dialog.
void InstallBackstageAnswers();
// Puts every hook that InstallBackstageAnswers() answered back to its
// neutral answer.
void RemoveBackstageAnswers();
