#pragma once

// The master section's part in playback: its creation with the playback
// queue of the four playback nodes, the start of that queue for every
// playback that goes through the master section, and the answers it gives
// the audio engine and playback.

// Installs the answers of the master section (playback's queue road, the
// master level's factories) and registers its settings. Main thread, once
// at start, before the global objects are made.
void InstallMasterSectionAnswers();
void RemoveMasterSectionAnswers();
