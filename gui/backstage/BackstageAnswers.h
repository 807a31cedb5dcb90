#pragma once

// The backstage view with its pages, in the main window.
void InstallBackstageAnswers();
// Puts every hook that InstallBackstageAnswers() answered back to its
// neutral answer; registrations stay, their owners end them.
void RemoveBackstageAnswers();
