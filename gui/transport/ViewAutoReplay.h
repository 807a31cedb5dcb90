#pragma once

#include "gui/viewbase/TAutoReplaySignaler.h"

class TTransportBar;

// The views' edits open auto-replay scopes on the main window's transport
// bar, which answers the views' requests (TAutoReplaySignaler). Main thread.
class TViewAutoReplay final
{
public:
  // Puts the bar's scope into a request nobody answered yet; a marker drag
  // may replay the region the marker bounds.
  static void Answer(TTransportBar& bar, TAutoReplayRequest& request);
  // A scope of the given bar; none without one.
  static std::unique_ptr<IAutoReplayScope> BeginOn(TTransportBar* bar, TReplayAnchors anchorKinds,
                                                   TReplayRanges rangeKinds,
                                                   TReplayRanges extraRangeKinds = {});
};
