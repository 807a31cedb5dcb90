/*
 * Registers an edit in progress with the transport bar's state and withdraws it when the edit
 * ends. The constructor enters the scope in the state's one slot; Stop ends a running replay,
 * returns the state to idle and empties the slot, while the destructor does no more than empty the
 * slot. A later scope replaces an earlier one there, so both ways out first check who holds it.
 */
#include "gui/transport/TAutoReplayScope.h"

#include "engine/processing/TPlaybackEngine.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportConfig.h"
#include "gui/transport/TTransportState.h"

// The sets name the transport's own anchor and range kinds.
static_assert(int(EReplayAnchor::kEnvelopePoint) == TTransportConfig::kAnchorEnvelopePoint &&
              int(EReplayAnchor::kSelectionStart) == TTransportConfig::kAnchorSelectionStart &&
              int(EReplayAnchor::kSelectionEnd) == TTransportConfig::kAnchorSelectionEnd &&
              int(EReplayAnchor::kAnyMarker) == TTransportConfig::kAnchorAnyMarker &&
              int(EReplayAnchor::kRegionStart) == TTransportConfig::kAnchorRegionStart &&
              int(EReplayAnchor::kRegionEnd) == TTransportConfig::kAnchorRegionEnd &&
              int(EReplayAnchor::kClipStart) == TTransportConfig::kAnchorClipStart &&
              int(EReplayAnchor::kClipEnd) == TTransportConfig::kAnchorClipEnd);
static_assert(int(EReplayRange::kSelection) == TTransportConfig::kRangeSelection &&
              int(EReplayRange::kMarkers) == TTransportConfig::kRangeMarkers &&
              int(EReplayRange::kClip) == TTransportConfig::kRangeClip &&
              int(EReplayRange::kCrossfade) == TTransportConfig::kRangeCrossfade &&
              int(EReplayRange::kFadeIn) == TTransportConfig::kRangeFadeIn &&
              int(EReplayRange::kFadeOut) == TTransportConfig::kRangeFadeOut);

bool IsAutoReplayOn(const TTransportBar& bar)
{
  return bar.CurrentOptions()->m_autoReplay;
}

TAutoReplayScope::TAutoReplayScope(TTransportBar* bar, TReplayAnchors anchorKinds, TReplayRanges rangeKinds,
                                   TReplayRanges extraRangeKinds)
    : anchorKinds(anchorKinds), rangeKinds(rangeKinds), extraRangeKinds(extraRangeKinds), m_bar(bar)
{
  if (!m_bar)
    return;
  TTransportState& state = TTransportState::Of(*m_bar);
  // Arming depends on the option, but the scope is registered in either case.
  if (IsAutoReplayOn(*m_bar))
    state.SetReplayState(TTransportState::kReplayArmed);
  state.scope = this;
}

TAutoReplayScope::~TAutoReplayScope()
{
  // The QPointer turns null when the bar is destroyed, so a scope may outlive its bar.
  if (!m_bar)
    return;
  TTransportState& state = TTransportState::Of(*m_bar);
  // A newer edit may hold the slot by now, and clearing it would cut that edit off.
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
  // Playback is stopped for a state above 0; the return to idle below happens regardless.
  if (state.replayState > 0)
    StopPlayback();
  state.SetReplayState(TTransportState::kReplayIdle);
  state.scope = nullptr;
}
