/*
 * Runs a timer on the clock installed at its start, or on a QTimer without one.
 */
#include "foundation/core/TClockTimer.h"

namespace {

ITimerClock* g_installedClock = nullptr;

} // namespace

TClockTimer::TClockTimer(QObject* parent) : QObject(parent)
{
  connect(&m_qtTimer, &QTimer::timeout, this, &TClockTimer::SignalTimeout);
}

TClockTimer::~TClockTimer()
{
  if (m_clock)
    m_clock->Stop(*this);
}

void TClockTimer::Start()
{
  // Leaves the previous clock first, because another may have been installed since and the old one
  // would still hold this timer.
  Stop();
  m_clock = g_installedClock;
  if (m_clock) {
    m_clock->Start(*this);
    return;
  }
  m_qtTimer.setSingleShot(m_singleShot);
  m_qtTimer.start(m_interval);
}

void TClockTimer::Stop()
{
  if (m_clock)
    m_clock->Stop(*this);
  m_clock = nullptr;
  m_qtTimer.stop();
}

bool TClockTimer::IsActive() const
{
  return m_clock ? m_clock->IsActive(*this) : m_qtTimer.isActive();
}

void TClockTimer::InstallClock(ITimerClock* clock)
{
  g_installedClock = clock;
}
