#pragma once

#include "framework/appkit/TDisplayNotifier.h"

#include "engine/meters/EModeMonitoring.h"
#include "engine/meters/TMeterChannelLabel.h"
#include "foundation/core/TMultithreadedObject.h"
#include "model/audio/TChannelBuffers.h"
#include "model/audio/TSamplePattern.h"

#include <QElapsedTimer>
#include <QMutexLocker>
#include <QObject>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class IMeterStreamSources;
class TAbstractAudioMeter;

// Receives copies of the audio that plays or is recorded and hands them to
// its meters: block meters (level meter, oscilloscope) get whole blocks of
// one twentieth of a second, direct meters (spectroscopes) the pushed audio
// as it comes. On the main thread its display tick moves the engines'
// results into their panes. The application-wide manager (kind 0) follows
// playback; each record dialog owns one of kind 1 for its input.
//
// The manager lock (recursive) covers pushing, resetting, source changes,
// freezing and registration; the display tick never takes it. The meter
// lists change only on the main thread, which is also the thread that walks
// them in the display tick.
class TAudioMeterManager : public TMultithreadedObject, public IDisplaySubscriber
{
public:
  static constexpr int kBlockDivisor = 20;

  // Subscribes to the display notifier unless subscribe is false (tests
  // drive OnDisplayTick themselves). Sources: the program's answer when none.
  explicit TAudioMeterManager(int kind, IMeterStreamSources* sources = nullptr, bool subscribe = true);
  ~TAudioMeterManager();

  // Main thread: what the meters follow (the dialog of the Part's form is
  // not used, so it is left out).
  void SetSource(EModeMonitoring source, bool keepFormat);
  // Audio thread: frames samples from offset on of each of channelCount
  // channels, the first at the stream position. A push with fewer channels
  // than the manager's format is dropped. No channels marks the end.
  void PushSamples(const float* const* channels, int channelCount, int offset, int frames, int position);
  // Any thread. Ignored unless source is the one followed; no pattern keeps
  // the format; a block size of 0 or less asks for the default one.
  void ResetMeters(const TSamplePattern* pattern, EModeMonitoring source, bool repaint, int blockSize);
  // Resets one meter as the manager's resets do, after `change` ran under
  // its display lock (a new preset, say). Main thread.
  void ResetMeter(TAbstractAudioMeter* meter, bool repaint, const std::function<void()>& change = {});
  void Freeze();

  void AddMeter(TAbstractAudioMeter* meter);
  void RemoveMeter(TAbstractAudioMeter* meter);
  void AddSpectroscope(TAbstractAudioMeter* meter);
  void RemoveSpectroscope(TAbstractAudioMeter* meter);

  // How many analysis results an engine keeps between analysis and display.
  int GetDisplayDelayBlocks() const;

  // Main thread: one display tick (codes other than 0 are ignored).
  void OnDisplayTick(int code);
  void OnDisplayNotification(int) override { OnDisplayTick(0); }
  // True when the meter asked its pane to repaint.
  bool RefreshMeter(TAbstractAudioMeter* meter, int elapsedMs);
  // A subscribed manager ticks only while something streams or a meter
  // still moves, so that an idle program does not wake; the samples of a
  // stream (pushed from any thread) and a new source start the ticks again.
  bool IsTicking() const { return TDisplayNotifier::Instance().IsSubscribed(this, TDisplayNotifier::kSlow); }
  // The clock of the display tick in milliseconds (tests step it by hand).
  void SetClock(std::function<qint64()> clock);

  int GetKind() const { return m_kind; }
  EModeMonitoring GetSource() const { return m_source; }
  // A copy taken under the lock: the recording thread resets the pattern
  // while new meters read it on the main thread.
  TSamplePattern GetPattern() const
  {
    QMutexLocker lock(GetMutex());
    return m_pattern;
  }
  const TMeterChannelLabels& GetLabels() const { return m_labels; }
  // The group of the last channel label (0 without labels), under the
  // manager's lock: the recorder thread rebuilds the labels as it starts.
  int LastLabelGroup() const;
  int GetBlockSize() const { return m_blockSize; }
  static int DefaultBlockSize(int sampleRate);

  // The stream state of the current display tick (main thread).
  bool IsActive() const { return m_active; }
  bool IsIdle() const { return m_idle; }
  bool HasPlaybackSync() const { return m_playbackSync; }
  qint64 GetDevicePosition() const { return m_devicePosition; }

private:
  // Main thread: no ticks until samples come or the source changes.
  void PauseTicks();
  void ResumeTicks();
  // Any thread: samples came.
  void WakeTicks();
  void CollectBlocks(const float* const* channels, int offset, int frames, int position);
  void ResetList(const std::vector<TAbstractAudioMeter*>& meters, bool formatChanged, bool repaint);

  // Plain vectors: no shared copy that a walk on another thread could detach.
  std::vector<TAbstractAudioMeter*> m_blockMeters;
  std::vector<TAbstractAudioMeter*> m_directMeters;
  TSamplePattern m_pattern;
  TMeterChannelLabels m_labels;
  // Written under the lock; playback asks for it without the lock.
  std::atomic<EModeMonitoring> m_source{EModeMonitoring::kNothing};
  int m_kind;
  IMeterStreamSources* m_sources;
  bool m_subscribed;
  // Main thread's object that the pushing threads wake the ticks through.
  std::unique_ptr<QObject> m_waker;
  std::atomic<bool> m_paused{false};
  std::atomic<bool> m_wakePosted{false};

  int m_collectorChannels = 0;
  int m_collectorCapacity = 0;
  int m_collectorFill = 0;
  TChannelBuffers m_collector;
  int m_blockSize = 0;
  int m_blockTag = 0;

  std::function<qint64()> m_clock;
  QElapsedTimer m_elapsed;
  qint64 m_lastTick = -1;
  bool m_active = false;
  bool m_idle = true;
  bool m_playbackSync = false;
  qint64 m_devicePosition = 0;
};

// The application-wide manager, from the creation of the global objects to
// their deletion; null outside.
TAudioMeterManager* GetAppMeterManager();
// Creates and deletes it (the meters' install functions and the tests).
void CreateAppMeterManager();
void DeleteAppMeterManager();
// Main thread: the application-wide manager follows playback.
void SwitchMetersToPlayback();
