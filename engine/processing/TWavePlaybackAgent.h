#pragma once

#include "engine/processing/TPlaybackRequest.h"

// The playback agent of audio-file documents: it reads the document through
// a sample collector over the request's play range.
class TWavePlaybackAgent : public TPlaybackAgent
{
public:
  using TPlaybackAgent::TPlaybackAgent;

  std::unique_ptr<TPlaybackAgent> Clone() const override;
  // A channel transform plays both channels whatever mask was asked, and
  // becomes the collector's default transform. Null for other documents.
  std::unique_ptr<TSampleCollector> CreateSampleCollector(TAudioObject* document, quint64 channelMask,
                                                          int transformMode, const TPlayRange& range,
                                                          frame_t reference, frame_t playFrom, frame_t seekIn,
                                                          frame_t* seekOut, bool wasPlaying,
                                                          void* callerValue, int trackIndex) override;
};
