/*
 * Keeps a list of started timers with the time each is due and runs them out only while Advance
 * moves the time on. Construction installs the clock, and the timers then enter and leave the list
 * through Start and Stop.
 */
#include "foundation/core/TManualClock.h"

#include <algorithm>

TManualClock::TManualClock()
{
  TClockTimer::InstallClock(this);
}

TManualClock::~TManualClock()
{
  // Uninstalled first; the timers still listed are then told to forget this clock, as they would
  // otherwise refer to a destroyed one.
  TClockTimer::InstallClock(nullptr);
  for (const TDue& due : m_due)
    due.timer->ForgetClock();
}

void TManualClock::Advance(int ms)
{
  const qint64 end = m_now + ms;
  for (;;) {
    // Searched afresh on every pass, because RunOut may change m_due and leave iterators invalid.
    const auto next = std::min_element(m_due.begin(), m_due.end(), [](const TDue& a, const TDue& b) {
      return a.at != b.at ? a.at < b.at : a.order < b.order;
    });
    if (next == m_due.end() || next->at > end)
      break;
    // Time stands at the due moment while the receivers run, so a timer they start counts from
    // there and not from the end of the advance.
    m_now = next->at;
    TClockTimer* timer = next->timer;
    if (timer->IsSingleShot()) {
      // Over: the timer no longer needs this clock, which may go first.
      m_due.erase(next);
      timer->ForgetClock();
    } else {
      // Rescheduled before RunOut, so a receiver can still stop it. The step is at least 1, or an
      // interval of 0 would keep this loop going forever. With interval 30, Advance(100) from 0
      // runs it out at 30, 60 and 90 and leaves it due at 120.
      next->at += std::max(1, timer->Interval());
      next->order = ++m_started;
    }
    // The timer's receivers may start or stop timers, this one included.
    timer->RunOut();
  }
  m_now = end;
}

void TManualClock::Start(TClockTimer& timer)
{
  // A restart replaces the earlier entry, so a timer is listed at most once.
  Stop(timer);
  m_due.push_back({&timer, m_now + std::max(0, timer.Interval()), ++m_started});
}

void TManualClock::Stop(TClockTimer& timer)
{
  m_due.erase(
      std::remove_if(m_due.begin(), m_due.end(), [&timer](const TDue& due) { return due.timer == &timer; }),
      m_due.end());
}

bool TManualClock::IsActive(const TClockTimer& timer) const
{
  return std::any_of(m_due.begin(), m_due.end(), [&timer](const TDue& due) { return due.timer == &timer; });
}
