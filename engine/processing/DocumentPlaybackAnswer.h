#pragma once

// What the playback engine answers the document base: whether and where it
// plays a document, and stopping, moving and restarting that playback.
// Installed from framework/shell/wiring.

#include "model/audio/AudioObjectHooks.h"

class TDocumentPlaybackAnswer final : public IAudioPlaybackHook
{
public:
  bool IsPlayingDocument(const TAudioObject& document) const override;
  bool UsesDocument(const TAudioObject& document) const override;
  frame_t GetPlaybackPosition(const TAudioObject& document, int flags) const override;
  void StopPlayback(TAudioObject& document) override;
  bool MovePlaybackTo(TAudioObject& document, frame_t position) override;
  bool NudgePlayback(TAudioObject& document, frame_t frames) override;
  bool RestartWithDefaultRange(TAudioObject& document) override;
  void UpdatePlayRange(TAudioObject& document, const TPlayRange* range) override;
  void ResyncToRange(TAudioObject& document, frame_t start, frame_t end) override;
  // A playback that depends on the markers builds its ranges again.
  void MarkersChanged(TAudioObject& document, qint32 type) override;
};
