#pragma once
// The failures of playback that no command waits for: a stream that could
// not be opened on the playback thread, a position move the command thread
// never took. The gui connects to them in its install function and shows
// them. It also tells when the playback engine is made, which happens after
// the main window at start-up, so what follows the engine's reports can
// connect to it then.
#include "foundation/core/TFailureSignaler.h"

class TPlaybackSignaler : public TFailureSignaler
{
  Q_OBJECT
public:
  static TPlaybackSignaler& Instance();

signals:
  void SignalPlaybackEngineMade();
};
