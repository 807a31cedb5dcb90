#pragma once

#include "framework/appkit/TAbstractPreset.h"
#include "model/audio/AudioTypes.h"

class TAudioObject;
class TDocument;
class IMontage;
class TTransportBar;

// The work behind the transport bar's buttons and notifications: playing a
// range or from an anchor, stopping, recording, navigation between anchors,
// the playback hints sent to the focused view, automatic replay and presets
// that start playback. The bar calls the commands it was made with: the
// transport's own (TTransportCommands), or a test's double. These methods do
// nothing, so that a double overrides only what it watches.
class ITransportCommands
{
public:
  virtual ~ITransportCommands() = default;

  // The bar made its controls.
  virtual void SetUp(TTransportBar& bar) {}

  // Playback range and anchor hints for the focused view.
  virtual void BroadcastPlaybackRange(TTransportBar& bar) {}
  virtual void BroadcastPlaybackAnchor(TTransportBar& bar) {}
  virtual void ResetAnchorCache(TTransportBar& bar) {}

  virtual void PlayRange(TTransportBar& bar, bool clicked) {}
  virtual void PlayFromAnchor(TTransportBar& bar, bool clicked) {}
  virtual void PlayUntilAnchor(TTransportBar& bar, bool clicked) {}
  virtual void Play(TTransportBar& bar) {}
  virtual void Stop(TTransportBar& bar) {}
  virtual void Record(TTransportBar& bar) {}

  virtual void GotoStart(TTransportBar& bar) {}
  virtual void GotoEnd(TTransportBar& bar) {}
  virtual void PrevAnchor(TTransportBar& bar) {}
  virtual void NextAnchor(TTransportBar& bar) {}
  virtual void StartRewind(TTransportBar& bar) {}
  virtual void StartForward(TTransportBar& bar) {}
  virtual void AfterRewindOrForward(TTransportBar& bar) {}

  // Notifications the bar receives.
  virtual void OnNewFocusedDocument(TTransportBar& bar, TDocument* oldDocument, TDocument* document) {}
  virtual void ActiveClip(TTransportBar& bar, IMontage* montage) {}
  virtual void NewCursorPosition(TTransportBar& bar, const TAudioObject* document, BUserAction user) {}
  virtual void PlayStopEvent(TTransportBar& bar, bool rearrangeContext) {}
  virtual void AboutToLoadPreset(TTransportBar& bar) {}
  virtual void PresetUpdated(TTransportBar& bar, TAbstractPreset::EType type, int context) {}

  // The active document's running playback takes the new loop or skip options.
  virtual void RestartWithDefaultRange(TTransportBar& bar) {}
  // Remote-control devices learn the loop state.
  virtual void UpdateLoopFeedback(TTransportBar& bar) {}

  // The automatic-replay scope in force: its range kinds and extra range
  // kinds; false when there is none.
  virtual bool CurrentReplayScope(const TTransportBar& bar, int* rangeKinds, int* extraRangeKinds) const
  {
    return false;
  }
  virtual void ClearReplayScopeExtraRangeKinds(TTransportBar& bar) {}
  // A montage with a focused clip.
  virtual bool HasFocusedClip(const TAudioObject* document) const { return false; }
};
