#pragma once

#include "engine/processing/TPlaybackRequest.h"
#include "model/document/WavePlaybackStartHook.h"

// Turns an audio-file document's play command into a playback request and
// starts it: the playback layer's answer to the document.
class TWavePlaybackStarter final : public IWavePlaybackStartHook
{
public:
  enum EPreparation
  {
    kBlocked = -1,      // the document is blocking: refused
    kNothingToPlay = 0, // an empty file: nothing starts, which is no failure
    kReady = 1
  };
  // Applies the play kind to the document (cursor, play-start and resume
  // positions) and fills the request; what StartDocumentPlayback starts.
  static EPreparation PrepareRequest(TWave& document, bool masterSectionRequest, EPlayKind kind,
                                     frame_t startHint, frame_t length, QObject* view, void* callerData,
                                     const TPlayRange* range, TPlaybackRequest& request);

  // Prepares and starts the request: false when the document is blocking,
  // true (nothing plays) for an empty file. A refusal throws.
  static bool Start(TWave& document, bool masterSectionRequest, EPlayKind kind, frame_t startHint,
                    frame_t length, QObject* view, void* callerData, const TPlayRange* range);

  bool StartDocumentPlayback(TWave& document, bool masterSectionRequest, EPlayKind kind, frame_t startHint,
                             frame_t length, QObject* view, void* callerData,
                             const TPlayRange* range) override
  {
    return Start(document, masterSectionRequest, kind, startHint, length, view, callerData, range);
  }
  // The request is built here directly: the file from the position to its
  // end, in the channels given, past the master section; nothing plays from
  // a position at or past the end.
  bool StartChannelPlayback(TWave& document, frame_t position, quint64 channels) override;
};
