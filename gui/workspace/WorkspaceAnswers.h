#pragma once

// The main window answers the documents: its commands, the active documents,
// the editing modes and the placement of rendered audio.
void InstallWorkspaceAnswers();
// Puts every hook that InstallWorkspaceAnswers() answered back to its
// neutral answer; registrations stay, their owners end them.
void RemoveWorkspaceAnswers();
