#pragma once

// The thread "Playback Commands" that carries out the main thread's
// playback commands one at a time, so that the main thread never touches
// the engine itself.

#include "foundation/core/TCommandThread.h"

#include <functional>

class TPlaybackEngine;

class TMainCommandThread : public TCommandThread
{
  Q_OBJECT

public:
  TMainCommandThread();
  ~TMainCommandThread() override;

  // The command runs on this thread on the playback engine, while the
  // sender waits at most timeOutMs; what it refers to stays the sender's
  // (a send never returns while its command runs). False when it was not
  // carried out in time; without an engine there is nothing to do.
  bool Run(const QString& name, const std::function<void(TPlaybackEngine&)>& command, int timeOutMs);
};
