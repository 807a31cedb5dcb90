#pragma once

#include <QElapsedTimer>

// A stopwatch that can be paused: the time spent paused does not count.
// Elapsed time is given in units of unitMs milliseconds (1: milliseconds).
class TTimer
{
public:
  explicit TTimer(int unitMs = 1, bool startNow = true, float initialElapsed = 0, bool paused = false);

  void Start();  // from zero
  void Pause();  // nothing when already paused
  void Resume(); // nothing when running
  bool IsPaused() const { return m_paused; }
  float Elapsed() const;

private:
  qint64 RunningMs() const;

  int m_unitMs;
  float m_initial;
  bool m_paused;
  qint64 m_accumulatedMs = 0; // run time before the last pause
  QElapsedTimer m_clock;      // the current run
};
