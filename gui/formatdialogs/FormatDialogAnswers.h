#pragma once

class TInteractionAnswer;

// The interaction service of the layers below (questions, file choices,
// progress) with the dialogs of the audio file formats: the encoder
// settings of FLAC, Ogg Vorbis, WavPack and MPEG-1 Layer 2 and the generic
// tag editor; the tag summary of the Vorbis comments.
void InstallFormatDialogAnswers();
// Puts every hook that InstallFormatDialogAnswers() answered back to its
// neutral answer; registrations stay, their owners end them.
void RemoveFormatDialogAnswers();

// Registers the format dialogs for their settings requests.
void AddFormatDialogEditors(TInteractionAnswer& answer);
