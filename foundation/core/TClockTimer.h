#pragma once
// A timer like QTimer (an interval, single shot or repeating, a signal when
// it runs out) whose time comes from a clock that can be replaced: Qt's
// timers normally, a clock the test advances itself in tests
// (foundation/core/TManualClock.h), so that a test of a 200 ms delay
// neither waits 200 ms nor races it. Main thread.
#include <QObject>
#include <QTimer>

class TClockTimer;

// The time source of the clock timers started while it is installed.
class ITimerClock
{
public:
  virtual ~ITimerClock() = default;
  // The timer starts (again) now, to run out after its interval.
  virtual void Start(TClockTimer& timer) = 0;
  virtual void Stop(TClockTimer& timer) = 0;
  virtual bool IsActive(const TClockTimer& timer) const = 0;
};

class TClockTimer : public QObject
{
  Q_OBJECT
public:
  explicit TClockTimer(QObject* parent = nullptr);
  ~TClockTimer() override;

  void SetInterval(int ms) { m_interval = ms; }
  int Interval() const { return m_interval; }
  void SetSingleShot(bool singleShot) { m_singleShot = singleShot; }
  bool IsSingleShot() const { return m_singleShot; }
  void SetTimerType(Qt::TimerType type) { m_qtTimer.setTimerType(type); }

  // Starts or restarts the timer on the installed clock.
  void Start();
  void Stop();
  bool IsActive() const;

  // The clock of the timers started from now on; null puts Qt's timers back.
  static void InstallClock(ITimerClock* clock);
  // The clock's call: the interval ran out (a single-shot timer is no longer
  // active by then).
  void RunOut() { emit SignalTimeout(); }
  // The clock's call when the timer is over on it (a single shot ran out)
  // or when the clock goes away while the timer is on it.
  void ForgetClock() { m_clock = nullptr; }

signals:
  void SignalTimeout();

private:
  QTimer m_qtTimer;
  ITimerClock* m_clock = nullptr; // the clock it was started on, none for Qt's
  int m_interval = 0;
  bool m_singleShot = false;
};
