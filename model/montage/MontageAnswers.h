#pragma once

// The montage subsystem's part of the program's start-up and shutdown: its
// relay of the active montage joins the document signalers, montage files
// tell the file lists their sample pattern, and rendered or recorded audio
// whose insert target is a montage becomes a clip of it.
void InstallMontageAnswers();
void RemoveMontageAnswers();
