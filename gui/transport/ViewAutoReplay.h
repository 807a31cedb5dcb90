#pragma once

#include "gui/viewbase/AutoReplayHooks.h"

// The views' edits open the transport's auto-replay scopes on the main
// window's transport bar. Installed from framework/shell/wiring. Main thread.
class TTransportBar;

class TViewAutoReplay final : public IAutoReplayHook
{
public:
  std::unique_ptr<IAutoReplayScope> BeginAutoReplay(int anchorKinds, int rangeKinds) override;
  int MarkerRangeKinds(const TAudioObject& document, const TMarker& marker) const override;
  // A scope of the given bar; none without one.
  static std::unique_ptr<IAutoReplayScope> BeginOn(TTransportBar* bar, int anchorKinds, int rangeKinds);
};
