#pragma once

// The thread "Playback Commands" that carries out the main thread's
// playback commands one at a time, so that the main thread never touches
// the engine itself.

#include "foundation/core/TCommandThread.h"

class TMainCommandThread : public TCommandThread
{
  Q_OBJECT

public:
  static constexpr uint kMessage = 273;
  enum ECode : quintptr
  {
    kStart = 1032, // argument: the TPlaybackRequest*, still the sender's
    kStop = 1033,
    kMove = 1034,            // argument: the position
    kRequestStop = 1035,     // argument: a bool* for the was-stopped answer
    kChangePlayRange = 1036, // argument: the TPlayRange* or 0
    kRefuseAndStop = 1038
  };

  TMainCommandThread();
  ~TMainCommandThread() override;

protected:
  qintptr HandleMessage(uint message, quintptr code, qintptr argument) override;
};
