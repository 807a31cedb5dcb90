#pragma once

// The calls of the device side into subsystems it cannot reach directly:
// the playback threads of the audio engine (until its playback part is
// built), the sequencer link, and the streaming engine of this subsystem
// (until it is built). The answers are installed from app/wiring; tests use
// TScopedHook.

#include "foundation/base/THook.h"

#include <QString>

class IQuiloBufferStreamer;

// Starts the playback command thread and the playback engine's thread on
// the first call; later calls do nothing. Called on the device thread.
class IPlaybackThreadsHook
{
public:
  virtual ~IPlaybackThreadsHook() = default;
  virtual void StartPlaybackThreads() {}
};
extern THook<IPlaybackThreadsHook> g_playbackThreadsHook;

// Asks a connected sequencer to hand over the audio driver of the device
// and waits for its reply: 0 when it did or no sequencer is connected.
// Called on the device thread.
class ISequencerDriverHook
{
public:
  virtual ~ISequencerDriverHook() = default;
  virtual int RequestKeduDriver(const QString& deviceName) { return 0; }
};
extern THook<ISequencerDriverHook> g_sequencerDriverHook;

// The process-wide streaming engine: the streamer of the real-time
// callback. The neutral answer has none, so buffers are only described.
class IStreamingEngineHook
{
public:
  virtual ~IStreamingEngineHook() = default;
  // Creates the engine on first use.
  virtual IQuiloBufferStreamer* GetStreamingEngine() { return nullptr; }
  virtual void DeleteStreamingEngine() {}
  // Lets the engine log its first buffer again.
  virtual void ResetStreamingLogFlag() {}
};
extern THook<IStreamingEngineHook> g_streamingEngineHook;
