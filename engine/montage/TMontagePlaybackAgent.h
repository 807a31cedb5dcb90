#pragma once

// The montage's strategy for the playback engine: the sample source of a
// montage playback is a montage streamer over the engine's play range, with
// every clip up to the end of the audible clips' tails allowed to play.

#include "engine/processing/TPlaybackRequest.h"

class TMontagePlaybackAgent : public TPlaybackAgent
{
public:
  TMontagePlaybackAgent() : TPlaybackAgent(EPlaybackSourceKind::kMontage) {}

  std::unique_ptr<TPlaybackAgent> Clone() const override;
  // Null for a document that is no montage. trackIndex filters the clips
  // to one track (-1 all); callerValue, when given, is the clip to play
  // alone.
  std::unique_ptr<TSampleCollector> CreateSampleCollector(TAudioObject* document, quint64 channelMask,
                                                          int transformMode, const TPlayRange& range,
                                                          frame_t reference, frame_t playFrom, frame_t seekIn,
                                                          frame_t* seekOut, bool wasPlaying,
                                                          void* callerValue, int trackIndex) override;
};
