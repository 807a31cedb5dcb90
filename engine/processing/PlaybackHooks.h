#pragma once

// The calls of playback into the layers above the audio engine: the meter
// manager and the master section's playback queue. Tests use TScopedHook;
// the neutral answers describe a program without either. The device itself
// is no hook: the playback engine is made with it (IPlaybackDevice.h).

#include "foundation/base/THook.h"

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
extern THook<IPlaybackMeters> g_playbackMeters;

// The master section's playback queue (the queue road). Main or command thread.
class IMasterSectionPlayback
{
public:
  virtual ~IMasterSectionPlayback() = default;
  // Starts the playback queue for a playback of that source kind when
  // playback through the master section ("MSPlay") is on; false otherwise,
  // and the engine plays from its own loop.
  virtual bool StartPlaybackQueue(qint32 kind, bool notMono, bool signalFlag) { return false; }
};
extern THook<IMasterSectionPlayback> g_masterSectionPlayback;
