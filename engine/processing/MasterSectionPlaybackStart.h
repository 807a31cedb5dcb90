#pragma once

// Playback's queue road: a playback that uses the master section starts the
// playback queue that the master section registered with the audio engine
// (TAudioEngine::StartMasterSectionQueue); the queue's playback nodes then
// read the source and write the stream.

// The flag "MSPlay" of the audio streaming settings, which read and write
// it: playback passes through the master section. On by default.
bool& MasterSectionForPlayback();

// Starts the master section's playback queue; false when playback through
// the master section is off, when no queue is registered or when its
// elements refused the start: the engine then plays from its own loop.
// Command thread, or the caller's thread off the main thread.
bool StartMasterSectionPlaybackQueue();
