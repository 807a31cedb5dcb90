/*
 * Answers a view's replay request with a scope the request then owns. Answer settles which ranges
 * may replay, and BeginOn wraps the bar's TAutoReplayScope in the interface the views know.
 */
#include "gui/transport/ViewAutoReplay.h"

#include "gui/transport/TAutoReplayScope.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportCommands.h"
#include "gui/transport/TTransportConfig.h"

#include <QPointer>

namespace {

class TViewScope final : public IAutoReplayScope
{
public:
  TViewScope(TTransportBar* bar, TReplayAnchors anchorKinds, TReplayRanges rangeKinds,
             TReplayRanges extraRangeKinds)
      : m_bar(bar), m_scope(bar, anchorKinds, rangeKinds, extraRangeKinds)
  {
  }
  void Stop() override { m_scope.Stop(); }
  bool PlaysSelectionRange() const override
  {
    return m_bar && m_bar->CurrentOptions() &&
           m_bar->CurrentOptions()->m_range == TTransportConfig::kRangeSelection;
  }

private:
  // The scope may outlive the bar; this pointer then turns null and PlaysSelectionRange returns
  // false.
  QPointer<TTransportBar> m_bar;
  TAutoReplayScope m_scope;
};

} // namespace

void TViewAutoReplay::Answer(TTransportBar& bar, TAutoReplayRequest& request)
{
  // The first answer stands, so a scope already begun is not replaced.
  if (request.scope)
    return;
  // A marker decides the range kinds itself and the request's own are ignored; the extra kinds
  // pass through either way.
  const TReplayRanges rangeKinds =
      request.marker ? TTransportCommands::GetMarkerPlayRangeMode(request.document, request.marker)
                     : request.rangeKinds;
  request.scope = BeginOn(&bar, request.anchorKinds, rangeKinds, request.extraRangeKinds);
}

std::unique_ptr<IAutoReplayScope> TViewAutoReplay::BeginOn(TTransportBar* bar, TReplayAnchors anchorKinds,
                                                           TReplayRanges rangeKinds,
                                                           TReplayRanges extraRangeKinds)
{
  if (!bar)
    return nullptr;
  return std::make_unique<TViewScope>(bar, anchorKinds, rangeKinds, extraRangeKinds);
}
