#pragma once

// The four built-in nodes of the master section's playback queue (the queue
// road of playback): input, post-reader, pre-playback and output. They reach
// the single playback engine through its process-wide instance.

#include "model/audio/TPluginRef.h"

#include <atomic>

class TAudioEngine;

// Their identities ("File Real-time Reader", "PostReaderPlugin",
// "PrePlaybackPlugin", "Playback Output") and where the queue places them.
const TPluginRef& PlaybackInputRef();
const TPluginRef& PostReaderRef();
const TPluginRef& PrePlaybackRef();
const TPluginRef& PlaybackOutputRef();
constexpr int kPlaybackInputLocation = 0;
constexpr int kPostReaderLocation = 0;
constexpr int kPrePlaybackLocation = 6;
constexpr int kPlaybackOutputLocation = 6;

// Makes the four known to the engine, so that queues can create them.
void RegisterPlaybackChainNodes(TAudioEngine& engine);

// The frames the output node waits for after the source ended, shared by
// the input and output nodes of the one playback queue; 0 while unknown.
std::atomic<qint64>& PlaybackExpectedOutput();

// Sets the one-shot end request of the registered input node: its next
// block ends the pass. Any thread.
void SetPlaybackInputEndRequest(bool request);
