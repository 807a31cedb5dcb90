#pragma once

// The montage's answers to the main window's montage requests: the files of
// the selected tabs go into the montage shown last.
void InstallWorkspaceMontageAnswers();
void RemoveWorkspaceMontageAnswers();
