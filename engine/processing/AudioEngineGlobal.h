#pragma once

// Registers the audio engine "AAudioEngineGlobal" as one of the
// application's global objects: made with them at start and deleted with
// them at the end. Called by the program's wiring before the global objects
// are created; once per process.
void RegisterAudioEngineGlobal();
