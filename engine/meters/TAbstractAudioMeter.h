#pragma once

#include "engine/meters/EModeMonitoring.h"
#include "engine/meters/TMeterChannelLabel.h"
#include "model/audio/TSamplePattern.h"

#include <QRecursiveMutex>

#include <atomic>

class IMeterPane;
class TAudioMeterManager;

// The base of every meter engine (level meter, oscilloscope, spectroscope):
// it analyses audio handed to it by its manager on an audio thread and
// hands results over to the main thread's display tick, which its pane
// draws.
//
// Locks, always taken in this order: the manager's lock, the analysis lock
// (the manager's resets and a whole paint), the display lock (the hand-over
// from analysis to display). Every Reset runs under all three, so the
// format copies below may be read under any one of them.
class TAbstractAudioMeter
{
public:
  TAbstractAudioMeter(TAudioMeterManager* manager, bool alwaysRefresh);
  virtual ~TAbstractAudioMeter();
  TAbstractAudioMeter(const TAbstractAudioMeter&) = delete;
  TAbstractAudioMeter& operator=(const TAbstractAudioMeter&) = delete;

  // Clears the engine for the manager's current format; starts with
  // SyncFormat and asks the pane for a repaint when repaint is set. Called
  // through the manager, under its lock and the analysis lock.
  virtual void Reset(bool repaint) = 0;
  // Audio thread: frames samples of every channel from offset on (block
  // meters always get offset 0); no channels marks the end of the audio.
  virtual void AnalyseBlock(const float* const* channels, int offset, int frames, int position) = 0;
  // Main thread: what the engine shows now becomes its frozen display.
  virtual void TakeFreezeSnapshot() = 0;
  virtual int GetAnalysisSize() const { return 0; }
  // Main thread, under the display lock: the next pending result goes into
  // the display; the answer changes whenever the display changed.
  virtual double NextDisplayFrame(int elapsedMs) = 0;
  virtual void ClearPendingFrames() = 0;
  virtual void MarkFormatChange() { m_formatChanged = true; }

  // Copies the manager's pattern, source and labels and marks the pane's
  // layout dirty.
  void SyncFormat();

  TAudioMeterManager* Manager() const { return m_manager; }
  QRecursiveMutex& AnalysisLock() const { return m_analysisLock; }
  QRecursiveMutex& DisplayLock() const { return m_displayLock; }
  IMeterPane* Pane() const { return m_pane; }
  void SetPane(IMeterPane* pane) { m_pane = pane; }

  const TSamplePattern& Pattern() const { return m_pattern; }
  int ChannelCount() const { return m_pattern.GetChannelCount(); }
  EModeMonitoring Source() const { return m_source; }
  const TMeterChannelLabels& Labels() const { return m_labels; }
  bool IsFrozen() const { return m_source == EModeMonitoring::kFrozen; }

  bool AlwaysRefresh() const { return m_alwaysRefresh; }
  bool& FormatChangedMark() { return m_formatChanged; }
  std::atomic<int>& TicksSinceBlock() { return m_ticksSinceBlock; }
  double LastDisplayValue() const { return m_lastDisplayValue; }
  void SetLastDisplayValue(double value) { m_lastDisplayValue = value; }

protected:
  // AnalyseBlock's last step: the ticks since the block start again.
  int RestartTicks() { return m_ticksSinceBlock.exchange(0); }

private:
  TAudioMeterManager* m_manager;
  mutable QRecursiveMutex m_analysisLock;
  mutable QRecursiveMutex m_displayLock;
  TSamplePattern m_pattern;
  IMeterPane* m_pane = nullptr;
  bool m_formatChanged = false;
  bool m_alwaysRefresh;
  std::atomic<int> m_ticksSinceBlock{0};
  TMeterChannelLabels m_labels;
  double m_lastDisplayValue = 0.0;
  EModeMonitoring m_source = EModeMonitoring::kNothing;
};
