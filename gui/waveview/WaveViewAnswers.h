#pragma once

// The audio-file view answers the document: its views, the system clipboard
// side of the edit clipboard, the kinds of zero crossing to snap to; the
// snapshot buttons' icons become a global object.
void InstallWaveViewAnswers();
// Puts every hook that InstallWaveViewAnswers() answered back to its neutral
// answer and ends what it connected; registrations stay, their owners end
// them.
void RemoveWaveViewAnswers();
