#pragma once

#include "gui/viewbase/ReplayKinds.h"

#include <QPointer>

class TTransportBar;

// An edit in progress in a view (a selection, marker or clip drag) during
// which the transport may choose its anchor and range automatically and
// replays a guided command each time playback ends, when "Auto Replay
// While Editing" is on. Made when the mouse press begins the edit; Stop
// when the action ends. Main thread.
class TAutoReplayScope
{
public:
  // The bar is the one the edit talks to; without one the scope does nothing.
  TAutoReplayScope(TTransportBar* bar, TReplayAnchors anchorKinds, TReplayRanges rangeKinds,
                   TReplayRanges extraRangeKinds);
  ~TAutoReplayScope();
  TAutoReplayScope(const TAutoReplayScope&) = delete;
  TAutoReplayScope& operator=(const TAutoReplayScope&) = delete;

  // The edit ended: a replay that runs stops.
  void Stop();

  TReplayAnchors anchorKinds;
  TReplayRanges rangeKinds;
  TReplayRanges extraRangeKinds; // cleared once one of the range kinds was chosen

private:
  QPointer<TTransportBar> m_bar;
};

// "Auto Replay While Editing" of the bar's current options.
bool IsAutoReplayOn(const TTransportBar& bar);
