#pragma once

#include <QDateTime>

#include <climits>

class TRecordConfig;

// The record window's automatic rules by input level and by time: start on
// sound, stop or pause after silence, markers at silence points, start at a
// time of day and stop after a duration. It decides; the window carries the
// decision out on the recorder.
class TRecordingAutomation
{
public:
  // What a level hint asks for.
  enum EAction
  {
    kNothing,
    kResume,       // the sound reached the start threshold
    kStop,         // the silence lasted long enough to stop
    kPause,        // ... to pause
    kSilenceMarker // ... to mark the silence point
  };
  struct TDecision
  {
    EAction action = kNothing;
    // Before resuming: a generic marker where the recording goes on.
    bool pauseMarker = false;
  };
  // Where the recorder stands when a hint is handled.
  struct TRecorderState
  {
    bool recording = false; // a file is written (not only monitoring)
    bool paused = false;
    bool fileHasAudio = false;
  };

  // A new recording: no automatic start has happened, nothing is pending.
  void Reset();

  // One level hint: the linear level of a block lasting ms milliseconds.
  TDecision ProcessLevelHint(const TRecordConfig& config, const TRecorderState& state, int ms, float level);

  // What the 500 ms timer asks for at the time: kResume when a timed start
  // is due, kStop when a timed stop is due.
  EAction ProcessTime(const TRecordConfig& config, const TRecorderState& state, const QDateTime& now);

  // At every start: the stop time, then the start time, from now.
  void ComputeTimes(const TRecordConfig& config, const QDateTime& now);
  // Today (or tomorrow) at the preset's time of day.
  static QDateTime StartTimeFor(const TRecordConfig& config, const QDateTime& now);

  // The pause command took over: a pending automatic action is dropped.
  void ClearPending() { m_pending = false; }
  bool IsAutoStarted() const { return m_autoStarted; }
  int SilenceMs() const { return m_silenceMs; }
  const QDateTime& StartTime() const { return m_startTime; }
  const QDateTime& StopTime() const { return m_stopTime; }

private:
  // Adds the block to the silence; true once it lasted the required time.
  bool CountSilence(const TRecordConfig& config, int ms, float level);

  bool m_autoStarted = false;
  bool m_pending = false;
  // After a silence marker the counter lies far below 0, so that the same
  // silence is not marked twice.
  int m_silenceMs = 0;
  QDateTime m_startTime;
  QDateTime m_stopTime;
};
