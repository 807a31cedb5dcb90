#pragma once

// The calls of the device side into subsystems it cannot reach directly:
// the sequencer link, and the streaming engine of this subsystem (a seam the
// device tests fill with their own streamer). The answers are installed by
// the devices' own install function; tests use TScopedHook.

#include "foundation/base/THook.h"

#include <QString>

class IQuiloBufferStreamer;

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
