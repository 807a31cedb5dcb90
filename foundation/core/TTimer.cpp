/*
 * Counts run time in two parts: m_clock measures the current run, and Pause adds it to
 * m_accumulatedMs, so Resume can restart the clock without losing earlier runs.
 */
#include "foundation/core/TTimer.h"

TTimer::TTimer(int unitMs, bool startNow, float initialElapsed, bool paused)
    : m_unitMs(unitMs > 0 ? unitMs : 1), m_initial(initialElapsed), m_paused(paused || !startNow)
{
  if (!m_paused)
    m_clock.start();
}

void TTimer::Start()
{
  m_initial = 0;
  m_accumulatedMs = 0;
  m_paused = false;
  m_clock.start();
}

void TTimer::Pause()
{
  if (m_paused)
    return;
  m_accumulatedMs += m_clock.elapsed();
  m_paused = true;
}

void TTimer::Resume()
{
  if (!m_paused)
    return;
  m_paused = false;
  m_clock.start();
}

qint64 TTimer::RunningMs() const
{
  return m_accumulatedMs + (m_paused ? 0 : m_clock.elapsed());
}

float TTimer::Elapsed() const
{
  // m_initial is in units, not milliseconds: 2 plus 1500 ms at unitMs 1000 gives 3.5.
  return m_initial + static_cast<float>(RunningMs()) / static_cast<float>(m_unitMs);
}
