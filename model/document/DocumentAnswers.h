#pragma once

// The audio-file document hears of peak-file builds and sends its changes
// through its signaler.
void InstallDocumentAnswers();
// Disconnects the documents from the peak-file notices; registrations stay,
// their owners end them.
void RemoveDocumentAnswers();

// Registers the audio-file document factories with the document manager,
// which keeps them until it is emptied at shutdown. Runs once the
// application object is initialised (the factories' names are translated
// texts).
void AddWaveDocumentFactories();
