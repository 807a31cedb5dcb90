#pragma once

// The recorder's process-wide state, read by playback, the record dialog,
// the device release and the audio-file document factory.

#include <atomic>

// A recording or monitoring session runs.
std::atomic<bool>& RecordingActive();
// The running session only monitors: no file is written.
std::atomic<bool>& MonitorOnlySession();
