#pragma once

// The transport bar answers the documents and the views: its commands, the
// options the views draw, the auto-replay of edits, the document transport.
void InstallTransportAnswers();
// Puts every hook that InstallTransportAnswers() answered back to its
// neutral answer; registrations stay, their owners end them.
void RemoveTransportAnswers();
