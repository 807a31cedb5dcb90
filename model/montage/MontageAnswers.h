#pragma once

// The montage subsystem's part of the program's start-up and shutdown: its
// relay of the active montage joins the document signalers, and montage
// files tell the file lists their sample pattern.
void InstallMontageAnswers();
void RemoveMontageAnswers();
