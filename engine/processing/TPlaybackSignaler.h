#pragma once
// The failures of playback that no command waits for: a stream that could
// not be opened on the playback thread, a position move the command thread
// never took. The gui connects to them in its install function and shows
// them.
#include "foundation/core/TFailureSignaler.h"

class TPlaybackSignaler : public TFailureSignaler
{
  Q_OBJECT
public:
  static TPlaybackSignaler& Instance();
};
