#pragma once

// The transport bar hears the documents (the markers they pick, the anchor
// steps their remote controllers ask for) and shows the failures that
// playback and recording meet on their own threads.
void InstallTransportAnswers();
// Ends what InstallTransportAnswers() connected.
void RemoveTransportAnswers();
