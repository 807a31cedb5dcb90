#pragma once

#include "gui/viewbase/ReplayKinds.h"

#include <QObject>

#include <memory>

class TAudioObject;
class TMarker;

// An edit in progress in a view (a selection or marker drag) during which
// the transport may replay what it plays ("Auto Replay While Editing") and
// choose its anchor and range automatically. The view opens one when the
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

// What a view asks when an edit begins: the anchors the edit touches and
// the ranges it may replay (gui/viewbase/ReplayKinds.h); for a marker drag,
// the marker and its document instead of the ranges, which the transport
// derives from the marker. The transport bar that answers puts its scope in.
struct TAutoReplayRequest
{
  TReplayAnchors anchorKinds;
  TReplayRanges rangeKinds;
  // Further ranges the transport may choose until one of the range kinds
  // was chosen.
  TReplayRanges extraRangeKinds;
  const TAudioObject* document = nullptr;
  const TMarker* marker = nullptr;
  std::unique_ptr<IAutoReplayScope> scope;
};

// The views announce their edits here; the transport bar, which stands above
// the views, connects to the signal and answers the request. Without a bar
// an edit has no scope. Main thread.
class TAutoReplaySignaler : public QObject
{
  Q_OBJECT
public:
  static TAutoReplaySignaler& Instance();

signals:
  // Connected receivers answer at once (a direct connection); the first to
  // put in a scope wins.
  void SignalBeginAutoReplay(TAutoReplayRequest* request);
};

// The scope of an edit over selection ranges; null when nobody answers.
std::unique_ptr<IAutoReplayScope> BeginAutoReplay(TReplayAnchors anchorKinds, TReplayRanges rangeKinds,
                                                  TReplayRanges extraRangeKinds = {});
// The scope of a marker drag; null when nobody answers.
std::unique_ptr<IAutoReplayScope> BeginMarkerAutoReplay(TReplayAnchors anchorKinds,
                                                        const TAudioObject& document, const TMarker& marker);
