/*
 * Measures the time between calls with a running timer and logs it in milliseconds.
 */
#include "foundation/core/TBenchMark.h"

#include "foundation/core/Logging.h"

TBenchMark::TBenchMark(const QString& label) : TBenchMark(BenchDocActivation(), label) {}

TBenchMark::TBenchMark(const QLoggingCategory& category, const QString& label)
    : m_category(category), m_label(label)
{
  m_timer.start();
}

double TBenchMark::ShowElapsedTime(const QString& step)
{
  const double ms = double(m_timer.nsecsElapsed()) / 1e6;
  // Restarted before the text is built, so the cost of logging counts towards the next interval.
  m_timer.restart();
  const QString name = step.isEmpty() ? m_label : m_label + QLatin1Char(' ') + step;
  qCDebug(m_category).noquote() << QStringLiteral("%1: %2 ms").arg(name).arg(ms, 0, 'f', 3);
  return ms;
}
