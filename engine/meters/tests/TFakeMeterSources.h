#pragma once

#include "engine/meters/IMeterPane.h"
#include "engine/meters/IMeterStreamSources.h"
#include "engine/meters/TAbstractAudioMeter.h"
#include "engine/meters/TAudioMeterManager.h"

#include <QVector>

#include <atomic>

// Playback and recording state as the tests set it.
class TFakeMeterSources : public IMeterStreamSources
{
public:
  bool IsPlaybackRunning() const override { return playing; }
  int GetPlaybackLatency() const override { return latency; }
  qint64 GetDevicePosition() const override { return devicePosition; }
  int GetPlaybackStartMode() const override { return startMode; }
  TSamplePattern GetPlaybackPattern() const override { return playbackPattern; }
  bool IsRecordInputRunning() const override { return recording; }

  bool playing = false;
  bool recording = false;
  int latency = 0;
  qint64 devicePosition = 0;
  int startMode = 0;
  TSamplePattern playbackPattern;
};

// A pane that only counts what it is asked.
class TCountingPane : public IMeterPane
{
public:
  void RequestRepaint() override { ++repaints; }
  void ThreadSafeUpdate() override { ++updates; }
  bool IsReady() const override { return true; }
  void SetLayoutDirty() override { layoutDirty = true; }
  void TrackFloatingGeometry(bool&) override {}
  int repaints = 0;
  std::atomic<int> updates{0};
  std::atomic<bool> layoutDirty{false};
};

// A float pattern of that rate and channel count.
inline TSamplePattern FloatPattern(int rate, int channels)
{
  return TSamplePattern(0x40111, channels, false, rate);
}
