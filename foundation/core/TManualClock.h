#pragma once
// The clock timers' clock for the tests of every layer: time moves only
// when the test advances it, and every timer due on the way runs out in time
// order. Installed for its lifetime, for the timers started meanwhile. Main
// thread.
#include "foundation/core/TClockTimer.h"

#include <QtGlobal>

#include <vector>

class TManualClock final : public ITimerClock
{
public:
  TManualClock();
  ~TManualClock() override;
  TManualClock(const TManualClock&) = delete;
  TManualClock& operator=(const TManualClock&) = delete;

  // Moves the time on by `ms`; a repeating timer runs out once per interval.
  void Advance(int ms);
  qint64 Now() const { return m_now; }

  void Start(TClockTimer& timer) override;
  void Stop(TClockTimer& timer) override;
  bool IsActive(const TClockTimer& timer) const override;

private:
  struct TDue
  {
    TClockTimer* timer;
    qint64 at;
    quint64 order; // of timers due at the same time, the one started first runs out first
  };
  std::vector<TDue> m_due;
  qint64 m_now = 0;
  quint64 m_started = 0;
};
