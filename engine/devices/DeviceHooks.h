#pragma once

// The calls of the device side into subsystems it cannot reach directly:
// the sequencer link. Its answer waits for the sequencer.

#include "foundation/base/THook.h"

#include <QString>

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
