#pragma once

// The calls of playback into the meter manager, a later folder of the
// engine that provides its object from its install function. Tests use
// TScopedService; the neutral object describes a program without meters. The master section's queue is
// started directly (MasterSectionPlaybackStart.h). The device itself is no hook: the playback engine is made
// with it (IPlaybackDevice.h).

#include "foundation/base/TProvidedService.h"

#include <QtGlobal>

class TSamplePattern;

// The meter manager, as playback feeds it. Called on the writer's thread.
class IPlaybackMeters
{
public:
  virtual ~IPlaybackMeters() = default;
  // 1 when the meters take their audio from playback.
  virtual int GetMode() const { return 0; }
  virtual void SetPlaybackFormat(const TSamplePattern& pattern) {}
  virtual void PushPlaybackSamples(const float* const* channels, int channelCount, int frames,
                                   qint64 position)
  {
  }
  // The source has ended: the meters measure what they still collect.
  virtual void EndPlaybackSamples() {}
  virtual void ResetMeters() {}
};
extern TProvidedService<IPlaybackMeters> g_playbackMeters;
