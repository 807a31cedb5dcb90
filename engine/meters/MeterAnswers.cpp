/*
 * Connects playback with the application-wide meter manager in both directions. Playback calls the
 * installed hook, which forwards formats and audio to the manager; the manager asks
 * TPlaybackMeterSources for playback's state. Both sides share PlayedFormat, which is written when
 * playback announces a format and read when the meters switch to playback.
 */
#include "engine/meters/MeterAnswers.h"

#include "engine/meters/IMeterStreamSources.h"
#include "engine/meters/TAudioMeterManager.h"
#include "engine/processing/PlaybackHooks.h"
#include "engine/processing/TPlaybackEngine.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

// The format of the stream that plays now, as playback announced it.
struct TPlayedFormat
{
  QMutex mutex;
  TSamplePattern pattern;
};

TPlayedFormat& PlayedFormat()
{
  static TPlayedFormat format;
  return format;
}

class TPlaybackMeterSources : public IMeterStreamSources
{
public:
  bool IsPlaybackRunning() const override { return ::IsPlaybackRunning(); }
  int GetPlaybackLatency() const override { return ::GetPlaybackLatency(); }
  qint64 GetDevicePosition() const override
  {
    frame_t device = 0;
    // The shared pointer keeps the engine alive during the call; without an engine the position
    // stays 0.
    if (const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine())
      engine->GetPosition(nullptr, &device);
    return device;
  }
  TSamplePattern GetPlaybackPattern() const override
  {
    QMutexLocker lock(&PlayedFormat().mutex);
    return PlayedFormat().pattern;
  }
};

// Playback's writer thread feeds the application-wide manager here; this
// is the one place the master section's output can feed later too.
class TPlaybackMetersAnswer : public IPlaybackMeters
{
public:
  int GetMode() const override
  {
    const TAudioMeterManager* manager = GetAppMeterManager();
    return manager ? int(manager->GetSource()) : 0;
  }
  // Remembers the format even when the meters follow another source and ResetMeters ignores the
  // call, so a later SetSource can pick it up. The format's mutex is released before the manager's
  // lock is taken: SetSource takes them the other way round, and holding both here could deadlock.
  void SetPlaybackFormat(const TSamplePattern& pattern) override
  {
    {
      QMutexLocker lock(&PlayedFormat().mutex);
      PlayedFormat().pattern = pattern;
    }
    if (TAudioMeterManager* manager = GetAppMeterManager())
      manager->ResetMeters(&pattern, EModeMonitoring::kPlayback, true, 0);
  }
  void PushPlaybackSamples(const float* const* channels, int channelCount, int frames,
                           qint64 position) override
  {
    if (TAudioMeterManager* manager = GetAppMeterManager())
      manager->PushSamples(channels, channelCount, 0, frames, int(position));
  }
  // Null channels mark the end of the audio, which makes the manager measure its last partial
  // block.
  void EndPlaybackSamples() override
  {
    if (TAudioMeterManager* manager = GetAppMeterManager())
      manager->PushSamples(nullptr, 0, 0, 0, 0);
  }
  void ResetMeters() override
  {
    if (TAudioMeterManager* manager = GetAppMeterManager())
      manager->ResetMeters(nullptr, EModeMonitoring::kPlayback, true, 0);
  }
};

TPlaybackMetersAnswer s_playbackMeters;

} // namespace

IMeterStreamSources& PlaybackMeterSources()
{
  static TPlaybackMeterSources sources;
  return sources;
}

void InstallMeterAnswers()
{
  g_playbackMeters.Provide(&s_playbackMeters);
}

void RemoveMeterAnswers()
{
  g_playbackMeters.Provide(nullptr);
}
