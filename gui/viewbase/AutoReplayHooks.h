#pragma once

#include "foundation/base/THook.h"

#include <memory>

class TAudioObject;
class TMarker;

// An edit in progress in a view (a selection or marker drag) during which
// the transport may replay what it plays ("Auto Replay While Editing") and
// choose its anchor and range automatically. The view makes one when the
// mouse press begins the edit and drops it when the edit ends.
class IAutoReplayScope
{
public:
  virtual ~IAutoReplayScope() = default;
  // A single click ended the edit: a replay that runs stops.
  virtual void Stop() = 0;
  // Whether the transport's playback range is the selection.
  virtual bool PlaysSelectionRange() const = 0;
};

// The transport's answer; none until the transport bar exists (no scope).
class IAutoReplayHook
{
public:
  virtual ~IAutoReplayHook() = default;
  // Anchor kinds the edit touches (12 the selection's edges, 16 a marker)
  // and the range kinds it may replay (2 the selection, 4 a marker region).
  virtual std::unique_ptr<IAutoReplayScope> BeginAutoReplay(int anchorKinds, int rangeKinds)
  {
    return nullptr;
  }
  // The range kinds a drag of the marker may replay (4 for the edge of a
  // region it bounds; 0 none).
  virtual int MarkerRangeKinds(const TAudioObject& document, const TMarker& marker) const { return 0; }
};

// Installed from framework/shell/wiring. Main thread.
extern THook<IAutoReplayHook> g_autoReplayHook;
