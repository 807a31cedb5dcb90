#pragma once

// The transport bar answers the documents: the document transport; it shows
// the failures that playback and recording meet on their own threads.
void InstallTransportAnswers();
// Puts every hook that InstallTransportAnswers() answered back to its
// neutral answer; registrations stay, their owners end them.
void RemoveTransportAnswers();
