#pragma once

// The main window follows the active audio file (the relay TWaveSignaler):
// its rulers switch to the file's time format, the transport bar's
// connections to the file end when its view stops being the active one, and
// the panels hear of metadata a save read back. Stopping ends that.
void FollowActiveWaveInMainWindow();
void StopFollowingActiveWaveInMainWindow();

// Rendered and generated audio is shown in the project's edit area at its
// placement (TRenderedAudioNotices), and the main window comes to the front
// when the user waited for it; a document that may not be shown is deleted.
// Montages that would take it are not built yet: the document is then shown
// instead. Stopping ends that.
void ShowRenderedAudioInMainWindow();
void StopShowingRenderedAudioInMainWindow();
