#pragma once

// What a measuring stream of a montage asks and tells of each clip it
// mixes: the gain the clip plays with (a gain about to be applied is heard
// before it is), and the clip's block after its own processing (envelopes,
// effects, pan and gain), before its track; and every block it delivers,
// after the montage's output processing and gain. On the stream's thread,
// under the montage lock.

#include "engine/processing/IRenderSource.h"

class TClip;

class IClipStreamObserver : public IRenderReadingObserver
{
public:
  virtual ~IClipStreamObserver() = default;
  virtual float ClipGain(const TClip& clip) const = 0;
  virtual void ClipBlock(const TClip& clip, const float* const* channels, int channelCount, int frames) = 0;
  virtual void OutputBlock(const float* const* channels, int channelCount, int frames) {}
};
