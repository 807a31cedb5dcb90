#include "gui/transport/TAutoReplayScope.h"

#include "engine/processing/TPlaybackEngine.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportState.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/TTransportConfig.h"

bool IsAutoReplayOn(const TTransportBar& bar)
{
  return bar.CurrentOptions()->m_autoReplay;
}

namespace {

TTransportBar* BarOfMainWindow(QObject* mainWindow)
{
  auto* workspace = qobject_cast<TMainWorkspace*>(mainWindow);
  return workspace ? qobject_cast<TTransportBar*>(workspace->TransportBar()) : nullptr;
}

} // namespace

TAutoReplayScope::TAutoReplayScope(QObject* mainWindow, int anchorKinds, int rangeKinds, int extraRangeKinds)
    : TAutoReplayScope(BarOfMainWindow(mainWindow), anchorKinds, rangeKinds, extraRangeKinds)
{
}

TAutoReplayScope::TAutoReplayScope(TTransportBar* bar, int anchorKinds, int rangeKinds, int extraRangeKinds)
    : anchorKinds(anchorKinds), rangeKinds(rangeKinds), extraRangeKinds(extraRangeKinds), m_bar(bar)
{
  if (!m_bar)
    return;
  TTransportState& state = TTransportState::Of(*m_bar);
  if (IsAutoReplayOn(*m_bar))
    state.replayState = TTransportState::kReplayArmed;
  state.scope = this;
}

TAutoReplayScope::~TAutoReplayScope()
{
  if (!m_bar)
    return;
  TTransportState& state = TTransportState::Of(*m_bar);
  if (state.scope == this)
    state.scope = nullptr;
}

void TAutoReplayScope::Stop()
{
  if (!m_bar)
    return;
  TTransportState& state = TTransportState::Of(*m_bar);
  if (state.scope != this)
    return;
  if (state.replayState > 0)
    StopPlayback();
  state.replayState = TTransportState::kReplayIdle;
  state.scope = nullptr;
}
