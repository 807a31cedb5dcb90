/*
 * Asks whoever listens for a replay scope when an edit starts: each entry point fills a request on
 * its own stack, emits its address through the one signaler and returns the scope a receiver left
 * there, or null.
 */
#include "gui/viewbase/TAutoReplaySignaler.h"

namespace {

std::unique_ptr<IAutoReplayScope> Ask(TAutoReplayRequest& request)
{
  // Receivers must fill the request before the emit returns, because the pointer dies with the
  // caller's stack frame.
  emit TAutoReplaySignaler::Instance().SignalBeginAutoReplay(&request);
  return std::move(request.scope);
}

} // namespace

TAutoReplaySignaler& TAutoReplaySignaler::Instance()
{
  static TAutoReplaySignaler signaler;
  return signaler;
}

std::unique_ptr<IAutoReplayScope> BeginAutoReplay(TReplayAnchors anchorKinds, TReplayRanges rangeKinds,
                                                  TReplayRanges extraRangeKinds)
{
  TAutoReplayRequest request;
  request.anchorKinds = anchorKinds;
  request.rangeKinds = rangeKinds;
  request.extraRangeKinds = extraRangeKinds;
  return Ask(request);
}

std::unique_ptr<IAutoReplayScope> BeginMarkerAutoReplay(TReplayAnchors anchorKinds,
                                                        const TAudioObject& document, const TMarker& marker)
{
  TAutoReplayRequest request;
  request.anchorKinds = anchorKinds;
  request.document = &document;
  request.marker = &marker;
  return Ask(request);
}
